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
    void commit();

private:
    void add(const std::string& name, zip_source_t* source);

    QString path_;
    zip_t* zip_ = nullptr;
    std::vector<std::unique_ptr<std::string>> texts_;
};

} // namespace zepu::reports
