#pragma once

// What the benchmarks that generate a book share: statements straight on SQLite and the install files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <stdexcept>
#include <string>

namespace zepu::bench {

inline void exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string text = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(text);
    }
}
inline void exec(sqlite3* db, const QByteArray& sql) { exec(db, sql.constData()); }

// The database a benchmark runs on: the path its command line gives second, else ZEPU_DB of an install
// root made in `dir`, which ZEPU_ROOT then names.
inline QString benchDatabase(const QTemporaryDir& dir, int argc, char** argv) {
    QDir(dir.path()).mkpath(QStringLiteral("@ZEPU/@OBJ"));
    qputenv("ZEPU_ROOT", dir.path().toUtf8());
    return argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.path() + QStringLiteral("/@ZEPU/ZEPU_DB");
}

// A file of install/, such as schema.sql.
inline QByteArray readSource(const char* name) {
    QFile f(QStringLiteral(ZEPU_SOURCE_DIR "/install/") + QLatin1String(name));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error(std::string("cannot read ") + name);
    return f.readAll();
}

// A new database at `path` from the installed schema and seed (a file there is replaced), open.
inline sqlite3* createInstalledDatabase(const QString& path) {
    QFile::remove(path);
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) throw std::runtime_error("cannot create the database");
    exec(db, readSource("schema.sql"));
    exec(db, readSource("seed.sql"));
    return db;
}

// Resident memory of the process now, and its peak so far, in MB.
inline double residentMegabytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}
inline double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace zepu::bench
