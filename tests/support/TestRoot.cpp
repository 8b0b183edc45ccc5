/*
 * Builds a throwaway install root for each test: a temporary folder tree holding a copy of a
 * database built once from the schema and seed scripts, plus the installed settings and notice
 * files. ZEPU_ROOT points at it while the object lives. Tests write rows through a short-lived
 * SQLite connection of their own before opening a data module on the copy. They read back either
 * through such a connection or through the program's own.
 */
#include "support/TestRoot.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <sqlite3.h>
#include <stdexcept>

namespace zepu::test {

namespace {

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A missing file throws, which also stops the template database from being built.
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void runScript(sqlite3* db, const QByteArray& sql) {
    char* err = nullptr;
    // sqlite3_exec runs each statement of the text in order and stops at the first error; the
    // message is freed before the throw.
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string text = err ? err : "sqlite error";
        sqlite3_free(err);
        throw std::runtime_error(text);
    }
}

// The database built once per test program; each root gets a copy.
QString templateDatabase() {
    static QTemporaryDir dir;
    static QString path;
    // Built on the first call and reused, schema before seed; the directory is static so the
    // template lasts as long as the program.
    if (path.isEmpty()) {
        const QString p = dir.filePath(QStringLiteral("ZEPU_DB"));
        sqlite3* db = nullptr;
        sqlite3_open(p.toUtf8().constData(), &db);
        runScript(db, readFile(TestRoot::sourceDir() + QStringLiteral("/install/schema.sql")));
        runScript(db, readFile(TestRoot::sourceDir() + QStringLiteral("/install/seed.sql")));
        sqlite3_close(db);
        path = p;
    }
    return path;
}

struct Db {
    sqlite3* handle = nullptr;
    explicit Db(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open test database");
        // Waits up to five seconds on a lock held by another connection, such as an open data
        // module, before a statement fails as busy.
        sqlite3_busy_timeout(handle, 5000);
    }
    // Closes the connection on every exit, thrown ones included.
    ~Db() { sqlite3_close(handle); }
};

} // namespace

QString TestRoot::sourceDir() {
    return QStringLiteral(ZEPU_SOURCE_DIR);
}

TestRoot::TestRoot() {
    // Kept apart from the value so the destructor can tell unset from empty and restore exactly
    // what was there.
    hadRoot_ = qEnvironmentVariableIsSet("ZEPU_ROOT");
    previousRoot_ = qgetenv("ZEPU_ROOT");
    QDir(dir_.path()).mkpath(QStringLiteral("@ZEPU/@OBJ"));
    QDir(dir_.path()).mkpath(QStringLiteral("@ZEPU/@XLS"));
    QFile::copy(templateDatabase(), databasePath());
    // The copy is made readable and writable for its owner.
    QFile(databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QFile::copy(sourceDir() + QStringLiteral("/install/USER.ini"), objFolder() + QStringLiteral("/USER.ini"));
    QFile::copy(sourceDir() + QStringLiteral("/install/おしらせ.txt"),
                objFolder() + QStringLiteral("/おしらせ.txt"));
    // The variable is set last, once the folders and files are in place.
    qputenv("ZEPU_ROOT", dir_.path().toUtf8());
}

TestRoot::~TestRoot() {
    if (hadRoot_)
        qputenv("ZEPU_ROOT", previousRoot_);
    else
        qunsetenv("ZEPU_ROOT");
}

QString TestRoot::root() const {
    return dir_.path();
}
QString TestRoot::databasePath() const {
    return dir_.path() + QStringLiteral("/@ZEPU/ZEPU_DB");
}
QString TestRoot::objFolder() const {
    return dir_.path() + QStringLiteral("/@ZEPU/@OBJ");
}

void TestRoot::writeSettings(const QByteArray& bytes) const {
    QFile f(objFolder() + QStringLiteral("/USER.ini"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write USER.ini");
    f.write(bytes);
}

void TestRoot::removeSettings() const {
    QFile::remove(objFolder() + QStringLiteral("/USER.ini"));
}

void TestRoot::exec(const TableRows& rows) const {
    Db db(databasePath());
    for (const TableRows::Statement& s : rows.statements()) {
        if (s.table.isEmpty()) {
            // Runs as a script, so one string may hold several statements.
            runScript(db.handle, s.sql.toUtf8());
            continue;
        }
        QStringList marks;
        // One placeholder per value. The insert names no columns, so the values must match the
        // table's columns in count and order.
        for (qsizetype i = 0; i < s.values.size(); ++i)
            marks << QStringLiteral("?");
        const QByteArray sql =
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(s.table, marks.join(QLatin1Char(','))).toUtf8();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db.handle, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db.handle));
        for (int i = 0; i < s.values.size(); ++i) {
            const QVariant& v = s.values.at(i);
            // Strings bind as text; every other variant binds as a 64-bit integer through
            // toLongLong, so a null variant binds as 0.
            if (v.typeId() == QMetaType::QString) {
                const QByteArray text = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the bytes, since `text` is gone at the end of
                // each pass.
                sqlite3_bind_text(st, i + 1, text.constData(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_int64(st, i + 1, v.toLongLong());
            }
        }
        const bool done = sqlite3_step(st) == SQLITE_DONE;
        // The message is read before finalize, while the connection still holds this statement's
        // error.
        const std::string error = done ? std::string() : sqlite3_errmsg(db.handle);
        sqlite3_finalize(st);
        // Statements before a failing one stay written, since no transaction wraps them.
        if (!done) throw std::runtime_error(error);
    }
}

QList<QVariantList> TestRoot::rows(const QString& sql) const {
    Db db(databasePath());
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db.handle, text.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db.handle));
    QList<QVariantList> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
            // Each cell maps from its SQLite storage class: integers to qlonglong, NULL to an
            // invalid variant, and text or anything else to a UTF-8 string.
            switch (sqlite3_column_type(st, i)) {
            case SQLITE_INTEGER:
                row << QVariant(static_cast<qlonglong>(sqlite3_column_int64(st, i)));
                break;
            case SQLITE_FLOAT:
                row << QVariant(sqlite3_column_double(st, i));
                break;
            case SQLITE_NULL:
                row << QVariant();
                break;
            default:
                row << QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
            }
        }
        out << row;
    }
    sqlite3_finalize(st);
    return out;
}

namespace {
QVariant firstValue(const QList<QVariantList>& rows) {
    // Gives an invalid variant when there is no row, or when the first row has no columns.
    return rows.isEmpty() || rows.first().isEmpty() ? QVariant() : rows.first().first();
}
} // namespace

QVariant TestRoot::value(const QString& sql) const {
    return firstValue(rows(sql));
}

QList<QVariantList> TestRoot::programRows(const QString& sql) {
    // Goes through DataModule::instance(), so a data module must be open and this reads through
    // the program's connection.
    QSqlQuery q = data::DataModule::instance().execForward(sql);
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

QVariant TestRoot::programValue(const QString& sql) {
    return firstValue(programRows(sql));
}

std::unique_ptr<data::DataModule> TestRoot::openDataModule() const {
    // Opens a module on this root's database copy; the caller owns it and must let it go before
    // the root is destroyed.
    return std::make_unique<data::DataModule>(databasePath());
}

} // namespace zepu::test
