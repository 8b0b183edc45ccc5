#include "data/DataModule.h"

#include "data/Settings.h"
#include "platform/AppError.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <QUuid>

namespace zepu::data {

namespace {
DataModule* current = nullptr;

QString errorText(const QSqlError& e) {
    QString t = e.databaseText();
    if (t.isEmpty()) t = e.text();
    return t;
}
} // namespace

DataModule::DataModule(const QString& databasePath) : path_(databasePath) {
    connectionName_ = QStringLiteral("zepu-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // mode=rw: a missing file is an error, never a new empty database.
    QUrl url = QUrl::fromLocalFile(QFileInfo(databasePath).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        const QString text = QStringLiteral("データベース %1 を開けません: %2")
                                 .arg(QFileInfo(databasePath).absoluteFilePath(), errorText(db.lastError()));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw AppError(text);
    }
    try {
        // Normal locking holds the file's lock only while a statement runs; the rollback journal
        // keeps the database one file. Each query goes out of scope at once: an unfinished SELECT
        // would keep the file's read lock.
        exec(QStringLiteral("PRAGMA locking_mode=NORMAL"));
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        exec(QStringLiteral("SELECT AATAN, AAJTC, AATNM, AABRC FROM AKTNA ORDER BY AATAN"));
    } catch (...) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
    current = this;
    Settings::shared().read(SettingsSet::A);
}

DataModule::~DataModule() {
    if (current == this) current = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

DataModule& DataModule::instance() {
    if (!current) throw AppError(QStringLiteral("データモジュールがありません"));
    return *current;
}

QSqlDatabase DataModule::database() const { return QSqlDatabase::database(connectionName_, false); }

namespace {
QSqlQuery prepared(const QSqlDatabase& db, bool forwardOnly, const QString& sql) {
    QSqlQuery q(db);
    q.setForwardOnly(forwardOnly);
    if (!q.prepare(sql)) throw AppError(errorText(q.lastError()));
    return q;
}

QSqlQuery prepared(const QSqlDatabase& db, bool forwardOnly, const QString& sql, const QVariantList& values) {
    QSqlQuery q = prepared(db, forwardOnly, sql);
    DataModule::run(q, values);
    return q;
}
} // namespace

QSqlQuery DataModule::prepare(const QString& sql) const { return prepared(database(), true, sql); }

void DataModule::run(QSqlQuery& statement, const QVariantList& values) {
    for (qsizetype i = 0; i < values.size(); ++i) statement.bindValue(static_cast<int>(i), values.at(i));
    if (!statement.exec()) throw AppError(errorText(statement.lastError()));
}

QSqlQuery DataModule::exec(const QString& sql, const QVariantList& values) const {
    return prepared(database(), false, sql, values);
}

QSqlQuery DataModule::execForward(const QString& sql, const QVariantList& values) const {
    return prepared(database(), true, sql, values);
}

} // namespace zepu::data
