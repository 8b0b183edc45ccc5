#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <array>

namespace zepu::data {

// The data module: the program's one database connection and the shared queries every screen
// rewrites before each use. Statement texts are constants; every value is bound.
class MasterDML {
public:
    enum class Query { SQLQRY1, SQLQRY2, FL1QRY, MD1QRY, AKTNQRY, AKMKQRY, AKMZQRY, AKAIQRY, WFL1QRY };

    // Opens the existing database file (never creates one), sets the connection's fixed parameters,
    // opens AKTNQRY and reads the settings file with set A. Throws AppError with the error's text.
    explicit MasterDML(const QString& databasePath);
    ~MasterDML();
    MasterDML(const MasterDML&) = delete;
    MasterDML& operator=(const MasterDML&) = delete;

    // The module created at start-up. Only one exists at a time.
    static MasterDML& instance();

    QSqlDatabase database() const;
    QString databasePath() const { return path_; }

    // A statement on a query of its own on the one connection: prepared, `values` bound in order, run.
    // A nested read never swaps the rows of an outer loop. Throws AppError with the database's text.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {}) const;
    // The same, forward only: for a single pass over many rows.
    QSqlQuery execForward(const QString& sql, const QVariantList& values = {}) const;

    QSqlQuery& query(Query which);
    // Closes the query, replaces its statement, binds `values` in order and runs it.
    // Throws AppError carrying the database's error text.
    QSqlQuery& run(Query which, const QString& sql, const QVariantList& values = {});

private:
    QString connectionName_;
    QString path_;
    std::array<QSqlQuery*, 9> queries_{};
};

} // namespace zepu::data
