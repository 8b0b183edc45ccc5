#include "data/DataModule.h"

#include "data/DatabaseError.h"
#include "data/Settings.h"
#include "platform/AppError.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>
#include <QUuid>
#include <utility>

namespace zepu::data {

namespace {
// The modules open on this thread, the latest last: a connection is used only by the thread that
// opened it.
thread_local QList<DataModule*> openModules;

// A new connection named `name` on the existing file; mode=rw never creates a new empty database.
void openConnection(const QString& name, const QString& databasePath, bool readOnly) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    QUrl url = QUrl::fromLocalFile(QFileInfo(databasePath).absoluteFilePath());
    url.setQuery(readOnly ? QStringLiteral("mode=ro") : QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(
        readOnly ? QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                 : QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        // A read connection opens beside the program's own, which has the file open already: a file
        // gone by now went under the running program.
        const QString text =
            readOnly && fileGoneUnder(error, databasePath)
                ? fileGoneText()
                : QStringLiteral("データベース %1 を開けません: %2")
                      .arg(QFileInfo(databasePath).absoluteFilePath(), databaseErrorText(error));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw AppError(text);
    }
}

void closeConnection(const QString& name) {
    {
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QString newConnectionName() {
    return QStringLiteral("zepu-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

DataModule::DataModule(const QString& databasePath) : path_(databasePath) {
    connectionName_ = newConnectionName();
    openConnection(connectionName_, databasePath, false);
    try {
        // Normal locking holds the file's lock only while a statement runs; the rollback journal
        // keeps the database one file. Each query goes out of scope at once: an unfinished SELECT
        // would keep the file's read lock.
        exec(QStringLiteral("PRAGMA locking_mode=NORMAL"));
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(QStringLiteral("SELECT AATAN, AAJTC, AATNM, AABRC FROM AKTNA ORDER BY AATAN"));
        makeWorkTablesLocal();
    } catch (...) {
        closeConnection(connectionName_);
        throw;
    }
    openModules.append(this);
    Settings::shared().read(SettingsSet::A);
}

DataModule::~DataModule() {
    openModules.removeOne(this);
    kept_.clear();
    closeConnection(connectionName_);
}

DataModule& DataModule::instance() {
    if (openModules.isEmpty()) throw AppError(QStringLiteral("データモジュールがありません"));
    return *openModules.constLast();
}

QSqlDatabase DataModule::database() const {
    return QSqlDatabase::database(connectionName_, false);
}

const QStringList& workTables() {
    static const QStringList names{QStringLiteral("WAI1010A"), QStringLiteral("WAX3010A"),
                                   QStringLiteral("WAZ1010A")};
    return names;
}

// Two programs on one file would otherwise share the work tables: opening or clearing one screen
// empties the other's lines, and a save stores whatever the table holds. Each connection gets
// copies of its own in its temp schema, made from the file's own statements with the same names and
// indexes; unqualified names find the temp schema first, so every statement on this connection reads
// and writes its copies. The file's tables stay as they are and nothing here writes the file. A
// work table the file lacks gets no copy, so a statement on it fails as it would have. Names are
// matched as SQLite matches them, without case: a file that stores `waz1010a` is served by it too.
void DataModule::makeWorkTablesLocal() const {
    static const QRegularExpression createTable(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression createIndex(
        QStringLiteral("^(\\s*CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+(?:IF\\s+NOT\\s+EXISTS\\s+)?)"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    {
        QSqlQuery q = execForward(
            QStringLiteral("SELECT type, sql FROM main.sqlite_master WHERE upper(tbl_name) IN (?,?,?) "
                           "AND type IN ('table','index') AND sql IS NOT NULL "
                           "ORDER BY type='index', name"),
            {workTables().at(0), workTables().at(1), workTables().at(2)});
        while (q.next()) {
            QString sql = q.value(1).toString();
            const bool table = q.value(0).toString() == QLatin1String("table");
            const QRegularExpressionMatch m = (table ? createTable : createIndex).match(sql);
            if (!m.hasMatch()) throw AppError(QStringLiteral("作業ファイルの定義が読めません: ") + sql);
            // A table goes into the temp schema by TEMP; an index by its schema-qualified name, which
            // puts it on the temp copy of its table.
            sql = table ? QStringLiteral("CREATE TEMP TABLE ") + sql.mid(m.capturedEnd())
                        : m.captured(1) + QStringLiteral("temp.") + sql.mid(m.capturedEnd());
            statements << sql;
        }
    } // the read ends before the creates
    for (const QString& sql : std::as_const(statements))
        exec(sql);
    // Never share the file's table: a work table the file has must now have its copy.
    for (const QString& table : workTables()) {
        const QString count =
            QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type='table' AND upper(name)=?");
        QSqlQuery inFile = execForward(count.arg(QStringLiteral("main")), {table});
        QSqlQuery copied = execForward(count.arg(QStringLiteral("temp")), {table});
        if (inFile.next() && copied.next() && inFile.value(0).toInt() > copied.value(0).toInt())
            throw AppError(QStringLiteral("作業ファイル%1の写しを作成できません").arg(table));
    }
}

namespace {
QSqlQuery prepared(const QSqlDatabase& db, bool forwardOnly, const QString& sql) {
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(sql)) throw AppError(databaseErrorText(q.lastError()));
    return q;
}

QSqlQuery prepared(const QSqlDatabase& db, bool forwardOnly, const QString& sql, const QVariantList& values) {
    QSqlQuery q = prepared(db, forwardOnly, sql);
    DataModule::run(q, values);
    return q;
}
} // namespace

QSqlQuery DataModule::prepare(const QString& sql) const {
    return prepared(database(), true, sql);
}

void DataModule::run(QSqlQuery& statement, const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.bindValue(static_cast<int>(i), values.at(i));
    if (statement.exec()) return;
    // Whether the statement's connection held the file's write lock tells who kept the file busy;
    // its file tells whether that went from under it.
    for (const DataModule* module : std::as_const(openModules))
        if (module->database().driver() == statement.driver())
            throw AppError(databaseErrorText(statement.lastError(),
                                             module->transactionDepth_ > 0 && module->transactionWritesFile_,
                                             module->path_));
    throw AppError(databaseErrorText(statement.lastError()));
}

QSqlQuery DataModule::exec(const QString& sql, const QVariantList& values) const {
    return prepared(database(), false, sql, values);
}

QSqlQuery DataModule::execForward(const QString& sql, const QVariantList& values) const {
    return prepared(database(), true, sql, values);
}

KeptStatement DataModule::execKept(const QString& sql, const QVariantList& values) const {
    QList<QSqlQuery>& free = kept_[sql];
    QSqlQuery q = free.isEmpty() ? prepared(database(), true, sql) : free.takeLast();
    run(q, values);
    return KeptStatement(this, sql, std::move(q));
}

KeptStatement::KeptStatement(const DataModule* owner, const QString& sql, QSqlQuery query)
    : owner_(owner), sql_(sql), query_(std::move(query)) {}

KeptStatement::KeptStatement(KeptStatement&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), sql_(std::move(other.sql_)),
      query_(std::move(other.query_)) {}

KeptStatement::~KeptStatement() {
    if (!owner_) return;
    query_.finish();
    owner_->kept_[sql_].append(std::move(query_));
}

ReadConnection::ReadConnection(const QString& databasePath) : connectionName_(newConnectionName()) {
    openConnection(connectionName_, databasePath, true);
}

ReadConnection::~ReadConnection() {
    closeConnection(connectionName_);
}

QSqlQuery ReadConnection::execForward(const QString& sql, const QVariantList& values) const {
    return prepared(QSqlDatabase::database(connectionName_, false), true, sql, values);
}

} // namespace zepu::data
