/*
 * Buffers XML output in memory and hands it to a file or a sink in blocks of about a megabyte. It
 * also escapes texts in both directions between plain UTF-8 and the XML of workbook parts.
 * Escaping writes entities for markup characters and the _xHHHH_ form for control characters. It
 * protects a literal text of that form by escaping its underscore, and unescapeWorkbookText turns
 * _xHHHH_ back into UTF-8. Numbers are written with to_chars, which gives the shortest text that
 * reads back as the same double.
 */
#include "workbook/XmlOut.h"

#include <charconv>

namespace zepu::workbook {

namespace {
bool isHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool looksEscaped(std::string_view s, std::size_t i) {
    // Needs seven characters starting at i: an underscore, x, four hex digits and an underscore,
    // as in "_x000D_".
    if (i + 7 > s.size() || s[i] != '_' || s[i + 1] != 'x' || s[i + 6] != '_') return false;
    for (std::size_t k = i + 2; k < i + 6; ++k)
        if (!isHex(s[k])) return false;
    return true;
}

void appendHexEscape(std::string& out, unsigned value) {
    static const char digits[] = "0123456789ABCDEF";
    out += "_x";
    // Always four digits, most significant first: 0x1B gives "_x001B_".
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
    out += '_';
}
} // namespace

XmlOut& XmlOut::number(long long n) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    buffer_.append(buf, r.ptr);
    return *this;
}

XmlOut& XmlOut::number(double d) {
    appendNumber(buffer_, d);
    return *this;
}

XmlOut& XmlOut::text(std::string_view s) {
    appendEscaped(buffer_, s);
    // The check comes only after appending, and operator<<(char) never flushes, so the buffer may
    // pass capacity by one text before it goes out.
    if (buffer_.size() >= capacity) flush();
    return *this;
}

bool XmlOut::flush() {
    // Once a write fails, failed_ stays set and later buffers are dropped, but the buffer is still
    // cleared so memory does not grow.
    if (!buffer_.empty() && !failed_) {
        if (sink_ ? !sink_(buffer_) : std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size())
            failed_ = true;
    }
    buffer_.clear();
    return !failed_;
}

void appendEscaped(std::string& out, std::string_view s) {
    std::size_t plain = 0;
    // Copies the unchanged span before position i and skips the character at i, which the caller
    // then replaces.
    auto pending = [&](std::size_t i) {
        out.append(s.substr(plain, i - plain));
        plain = i + 1;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // Bytes of 0x80 and above pass untouched, so multibyte UTF-8 goes out as it came.
        if (c >= 0x20 && c != '&' && c != '<' && c != '>' && c != '"' && c != '_') continue;
        switch (c) {
        case '&':
            pending(i);
            out += "&amp;";
            break;
        case '<':
            pending(i);
            out += "&lt;";
            break;
        case '>':
            pending(i);
            out += "&gt;";
            break;
        case '"':
            pending(i);
            out += "&quot;";
            break;
        case '_':
            if (looksEscaped(s, i)) {
                pending(i);
                // Only the underscore is replaced; the rest of the look-alike stays, so "_x0041_"
                // becomes "_x005F_x0041_", which reads back as the original.
                out += "_x005F_";
            }
            break;
        case '\n':
        case '\t':
            break;
        case '\r':
            pending(i);
            // In a CR LF pair the CR is dropped and the LF kept; a lone CR becomes LF.
            if (i + 1 >= s.size() || s[i + 1] != '\n') out += '\n';
            break;
        default:
            pending(i);
            appendHexEscape(out, c);
        }
    }
    out.append(s.substr(plain));
}

std::string unescapeWorkbookText(std::string_view s) {
    // With no "_x" there is nothing to undo, and the text is copied as it stands.
    if (s.find("_x") == std::string_view::npos) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (looksEscaped(s, i)) {
            unsigned v = 0;
            std::from_chars(s.data() + i + 2, s.data() + i + 6, v, 16);
            // Four hex digits give at most 0xFFFF, so one to three UTF-8 bytes: 0x000D gives one
            // byte, 0x00E9 gives 0xC3 0xA9.
            if (v < 0x80) {
                out += static_cast<char>(v);
            } else if (v < 0x800) {
                out += static_cast<char>(0xC0 | (v >> 6));
                out += static_cast<char>(0x80 | (v & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | (v >> 12));
                out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (v & 0x3F));
            }
            i += 7;
        } else {
            out += s[i++];
        }
    }
    return out;
}

void appendNumber(std::string& out, double value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void appendInteger(std::string& out, std::int64_t value) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

} // namespace zepu::workbook
