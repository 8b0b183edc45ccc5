#pragma once

#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

typedef struct zip zip_t;
typedef struct zip_source zip_source_t;

namespace zepu::reports {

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

} // namespace zepu::reports
