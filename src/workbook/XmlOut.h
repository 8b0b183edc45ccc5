#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace zepu::workbook {

// Writes a part of the package to a file (or a sink) as it is produced, so that a sheet of any length never
// stands in memory as a whole.
class XmlOut {
public:
    explicit XmlOut(std::FILE* file) : file_(file) { buffer_.reserve(capacity + 4096); }
    // Into a sink that takes each full buffer; false from it is a failure, as of a file.
    explicit XmlOut(std::function<bool(std::string_view)> sink) : file_(nullptr), sink_(std::move(sink)) {
        buffer_.reserve(capacity + 4096);
    }

    XmlOut& operator<<(std::string_view s) {
        buffer_.append(s);
        if (buffer_.size() >= capacity) flush();
        return *this;
    }
    XmlOut& operator<<(char c) {
        buffer_ += c;
        return *this;
    }
    XmlOut& number(long long n);
    XmlOut& number(double d);
    // Element text or attribute value, escaped.
    XmlOut& text(std::string_view s);
    // For writers that append to the buffer themselves, one element at a time.
    std::string& buffer() { return buffer_; }
    void flushWhenFull() {
        if (buffer_.size() >= capacity) flush();
    }
    bool flush(); // false when the file could not take the data

private:
    static constexpr std::size_t capacity = 1 << 20;
    std::FILE* file_;
    std::function<bool(std::string_view)> sink_;
    std::string buffer_;
    bool failed_ = false;
};

// Appends the text escaped for XML. Line breaks are written as LF (a CR LF pair and a lone CR
// alike); other control characters, which XML cannot carry, and a text that looks like such an
// escape, take the workbook's _xHHHH_ form.
void appendEscaped(std::string& out, std::string_view text);
// The reverse of the _xHHHH_ form, for texts read from a template.
std::string unescapeWorkbookText(std::string_view text);
// Shortest text that reads back as the same number.
void appendNumber(std::string& out, double value);
// All the digits of a whole number, however large: an amount is written exactly.
void appendInteger(std::string& out, std::int64_t value);

} // namespace zepu::workbook
