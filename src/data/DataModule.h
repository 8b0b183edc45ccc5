#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zepu::data {

class DataModule;

// A statement the data module prepared once and keeps, lent for one run: stores run the same
// statements on every save and load. Forward only; on return it is reset, so it holds no lock.
class KeptStatement {
public:
    KeptStatement(KeptStatement&& other) noexcept;
    ~KeptStatement();
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;
    KeptStatement& operator=(KeptStatement&&) = delete;

    QSqlQuery& operator*() { return query_; }
    QSqlQuery* operator->() { return &query_; }

private:
    friend class DataModule;
    KeptStatement(const DataModule* owner, const QString& sql, QSqlQuery query);

    const DataModule* owner_;
    QString sql_;
    QSqlQuery query_;
};

// The data module (MasterDML): the program's one database connection with its fixed parameters. Every
// statement runs on a query of its own on it; statement texts are constants or built from column names, and
// every value is bound.
class DataModule {
public:
    // Opens the existing database file (never creates one), sets the connection's fixed parameters,
    // reads the accounting units once (a missing table ends the start), gives the connection its own
    // copies of the work tables and reads the settings file with set A. Throws AppError with the
    // error's text.
    explicit DataModule(const QString& databasePath);
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    // The module the calling thread opened last of those still open: the program's one, created at
    // start-up. A connection is used only by the thread that opened it, so another thread finds none
    // and throws.
    static DataModule& instance();

    QSqlDatabase database() const;
    QString databasePath() const { return path_; }

    // A statement on a query of its own on the one connection: prepared, `values` bound in order, run.
    // A nested read never swaps the rows of an outer loop. Throws AppError with the database's text.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;
    // The same, forward only: for a single pass over many rows.
    QSqlQuery execForward(const QString& sql, const QVariantList& values = {}) const;
    // A statement prepared once for a loop that runs it many times with `run`.
    QSqlQuery prepare(const QString& sql) const;
    static void run(QSqlQuery& statement, const QVariantList& values);
    // A statement run forward only on a query prepared at its first run and kept for the next. One lent
    // while another run of the same text is still being read gets a query of its own, so a nested read
    // never swaps the rows of an outer loop. Throws AppError with the database's text.
    KeptStatement execKept(const QString& sql, const QVariantList& values = {}) const;

private:
    friend class KeptStatement;
    friend class Transaction;
    void makeWorkTablesLocal() const;

    QString connectionName_;
    QString path_;
    mutable QHash<QString, QList<QSqlQuery>> kept_; // statement text -> prepared queries not lent
    int transactionDepth_ = 0;                      // nested Transaction objects open on the connection
    bool transactionDoomed_ = false;                // a nested one went out of scope uncommitted
    bool transactionWritesFile_ = false;            // the outermost one holds the file's write lock
};

// The work tables: the lines of journal entry (WAI1010A) and of the journal dictionary (WAX3010A)
// while they are entered, and the report range (WAZ1010A). Each connection works on copies of its
// own (see DataModule), so two programs on one file never see each other's lines.
const QStringList& workTables();

// A read-only connection on the data module's file for the thread that opens it, closed with the
// object: a background read of many rows runs on it so the program's own connection stays free.
// Open, use and destroy it in one thread. It sees the file's tables only: the program's work lines
// live on the program's connection, so nothing reads a work table here.
class ReadConnection {
public:
    // Throws AppError with the database's text when the file cannot be opened.
    explicit ReadConnection(const QString& databasePath);
    ~ReadConnection();
    ReadConnection(const ReadConnection&) = delete;
    ReadConnection& operator=(const ReadConnection&) = delete;

    // The statement run forward only on this connection, `values` bound in order.
    QSqlQuery execForward(const QString& sql, const QVariantList& values = {}) const;

private:
    QString connectionName_;
};

} // namespace zepu::data
