#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct zip zip_t;
typedef struct zip_source zip_source_t;

namespace zepu::workbook {

// The parts of a package read from a .xlsx file, by name. Throws AppError when the file is no
// readable package.
std::map<std::string, std::string> readPackage(const QString& path);

// Writes a new package at a path. Nothing is written until commit(); an uncommitted writer leaves
// no file behind.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void addText(const std::string& name, std::string data);
    // A part produced into a file beforehand; the file must stay until commit().
    void addFile(const std::string& name, const QString& file);
    // The one part of a package made by packOne(), taken over as it is compressed; the package must
    // stay until commit().
    void addPacked(const std::string& name, const QString& package);
    void commit();

    // Writes a package holding the file as its one part, compressed as commit() compresses. Safe to
    // run on several threads at once, each for its own package: the slow compression of large parts
    // then runs side by side and addPacked() only copies the result.
    static void packOne(const QString& package, const std::string& name, const QString& file);

private:
    void add(const std::string& name, zip_source_t* source);

    QString path_;
    zip_t* zip_ = nullptr;
    std::vector<std::unique_ptr<std::string>> texts_;
    std::vector<zip_t*> sources_; // packages addPacked() reads from, closed after commit()
};

} // namespace zepu::workbook

namespace zepu::workbook {

// A run of deflated data that ends on a byte boundary without closing the stream, so that further
// runs may follow it: a part is compressed in pieces, on several threads or long before it is saved.
struct DeflatedRun {
    std::string bytes;
    std::uint32_t crc = 0; // of the plain data
    std::uint64_t plainSize = 0;
};
DeflatedRun deflateRun(std::string_view plain);

// Deflated runs kept in a file in the order they were added, each compressed on a thread of its
// own while the caller goes on: the finished rows of a long sheet, out of memory. Throws AppError
// when the file cannot be written.
class DeflatedSpool {
public:
    explicit DeflatedSpool(const QString& file);
    ~DeflatedSpool();
    DeflatedSpool(const DeflatedSpool&) = delete;
    DeflatedSpool& operator=(const DeflatedSpool&) = delete;

    // The run `produce` gives, made and compressed on a thread of its own.
    void add(std::function<std::string()> produce);
    void drain(); // every run added is in the file
    std::uint32_t crc() const { return crc_; }
    std::uint64_t plainSize() const { return plainSize_; }
    std::uint64_t size() const { return size_; }
    const QString& file() const { return path_; }

private:
    void writeFront();
    QString path_;
    std::FILE* file_ = nullptr;
    std::deque<std::future<DeflatedRun>> running_;
    std::uint32_t crc_ = 0;
    std::uint64_t plainSize_ = 0;
    std::uint64_t size_ = 0;
};

// A package holding one deflated part, written as the part is produced, for ZipWriter::addPacked.
// Throws AppError when the file cannot be written or a part outgrows 4 GB.
class PackedPart {
public:
    PackedPart(const QString& package, const std::string& name);
    ~PackedPart();
    PackedPart(const PackedPart&) = delete;
    PackedPart& operator=(const PackedPart&) = delete;

    bool write(std::string_view plain); // false when the file could not take it
    // The spool's runs follow what was written so far.
    void append(DeflatedSpool& spool);
    void finish();

private:
    void deflateSome(std::string_view plain, int flush);
    void put(const void* data, std::size_t size);
    QString path_;
    std::string name_;
    std::FILE* file_ = nullptr;
    struct Stream;
    std::unique_ptr<Stream> stream_;
    std::uint32_t crc_ = 0;
    std::uint64_t plainSize_ = 0;
    std::uint64_t size_ = 0;
};

} // namespace zepu::workbook
