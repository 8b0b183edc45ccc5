#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace zepu::data {

// The data module (MasterDML): the program's one database connection with its fixed parameters. Every statement
// runs on a query of its own on it; statement texts are constants or built from column names, and
// every value is bound.
class DataModule {
public:
    // Opens the existing database file (never creates one), sets the connection's fixed parameters,
    // reads the accounting units once (a missing table ends the start) and reads the settings file
    // with set A. Throws AppError with the error's text.
    explicit DataModule(const QString& databasePath);
    ~DataModule();
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;

    // The module created at start-up. Only one exists at a time.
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

private:
    QString connectionName_;
    QString path_;
};

} // namespace zepu::data
