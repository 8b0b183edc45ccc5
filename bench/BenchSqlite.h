#pragma once

// What the benchmarks that generate a book share: statements straight on SQLite and the install files.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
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

// The command line of a benchmark that runs its cases each in a process of its own, so that the peak
// memory a case reports is its own: `bench [size] [database]` builds the book and runs itself again
// once per case as `bench size database --case NAME`, which runs that case on the book built.
struct BenchArgs {
    int size = 0;
    QString database;
    QString onlyCase; // empty in the process that builds the book
    bool isCase() const { return !onlyCase.isEmpty(); }
};

// Reads the command line; without a database path the book goes to ZEPU_DB of an install root made
// in `dir`, which ZEPU_ROOT then names.
inline BenchArgs benchArgs(const QTemporaryDir& dir, int argc, char** argv, int defaultSize) {
    BenchArgs a;
    QStringList rest;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--case" && i + 1 < argc)
            a.onlyCase = QString::fromLocal8Bit(argv[++i]);
        else
            rest << QString::fromLocal8Bit(argv[i]);
    }
    a.size = rest.size() > 0 ? rest.at(0).toInt() : defaultSize;
    if (a.size <= 0) a.size = defaultSize;
    QDir(dir.path()).mkpath(QStringLiteral("@ZEPU/@OBJ"));
    if (qEnvironmentVariableIsEmpty("ZEPU_ROOT") || !a.isCase()) qputenv("ZEPU_ROOT", dir.path().toUtf8());
    a.database = rest.size() > 1 ? rest.at(1) : dir.path() + QStringLiteral("/@ZEPU/ZEPU_DB");
    return a;
}

// Runs each case in a process of its own, one after the other, on the book built; their lines come
// out here. False when one failed.
inline bool runCases(const BenchArgs& a, const char* program, const QStringList& cases) {
    for (const QString& c : cases) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QString::fromLocal8Bit(program), {QString::number(a.size), a.database, QStringLiteral("--case"), c});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fprintf(stderr, "case %s failed\n", qPrintable(c));
            return false;
        }
    }
    return true;
}

// The journal settings a case runs under: ZEPU_BENCH_JOURNAL=wal measures write-ahead logging with
// full sync in place of the program's rollback journal.
inline QStringList journalPragmas() {
    if (qgetenv("ZEPU_BENCH_JOURNAL") == "wal")
        return {QStringLiteral("PRAGMA journal_mode=WAL"), QStringLiteral("PRAGMA synchronous=FULL")};
    return {};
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
