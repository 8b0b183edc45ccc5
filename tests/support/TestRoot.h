#pragma once

#include "data/DataModule.h"
#include "support/Rows.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>

namespace zepu::test {

// A fresh install root in a temporary folder, built from install/ as scripts/run builds one:
// @ZEPU/ZEPU_DB from schema.sql and seed.sql, @OBJ/USER.ini, the notice file. ZEPU_ROOT points at it
// for the object's life.
class TestRoot {
public:
    TestRoot();
    ~TestRoot();
    TestRoot(const TestRoot&) = delete;
    TestRoot& operator=(const TestRoot&) = delete;

    QString root() const;
    QString databasePath() const;
    QString objFolder() const;

    void writeSettings(const QByteArray& bytes) const;
    void removeSettings() const;

    // Statements and queries straight on the file, beside the program's connection.
    void exec(const TableRows& rows) const;
    QList<QVariantList> rows(const QString& sql) const;
    QVariant value(const QString& sql) const; // first column of the first row

    // Queries on the program's own connection (the data module of this thread): the work tables the
    // program fills are there, its copies, not in the file.
    static QList<QVariantList> programRows(const QString& sql);
    static QVariant programValue(const QString& sql); // first column of the first row

    // The data module on this root's database.
    std::unique_ptr<data::DataModule> openDataModule() const;

    static QString sourceDir();

private:
    QTemporaryDir dir_;
    QByteArray previousRoot_;
    bool hadRoot_ = false;
};

} // namespace zepu::test
