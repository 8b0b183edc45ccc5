#pragma once

#include "data/DataModule.h"
#include "maintenance/BatchScreen.h"
#include "support/ScriptedPrompter.h"
#include "support/TestRoot.h"

#include <QMap>
#include <QStringList>
#include <functional>
#include <memory>

namespace zepu::test {

// Every table of the schema.
QStringList allTables(const TestRoot& root);
// Two rows in every table the schema leaves empty, and two voucher counters (type 2) in ACN1A.
void fillTables(const TestRoot& root);
// Rows per table.
QMap<QString, qint64> rowCounts(const TestRoot& root);
// The backup scripts of install/ in the root's @OBJ, as scripts/run puts them there.
void installScripts(const TestRoot& root);
// A hundred thousand voucher lines more: a book whose copy takes a while.
void fillBook(const TestRoot& root);
// Moves the root's @ZEPU elsewhere and leaves a symbolic link of that name to it.
void moveBehindLink(const TestRoot& root);
// The folders in `folder` whose names start with `prefix`.
QStringList foldersStartingWith(const QString& folder, const QString& prefix);
// Rows of `sql` in the database file `path`.
QList<QVariantList> rowsOf(const QString& path, const QString& sql);

// A batch screen on a fresh root with its tables filled and the backup scripts in place.
struct BatchFixture {
    TestRoot root;
    ScriptedPrompter prompter;
    std::unique_ptr<data::DataModule> dml;
    std::unique_ptr<maintenance::BatchScreen> screen;

    explicit BatchFixture(const std::function<maintenance::BatchScreen*(QWidget*)>& open);
    // Shift+F1: the step machine runs on, into the confirmation and the work.
    void next();
    // Chooses the item of rgbSND with the arrow keys.
    void choose(int item);
    QMap<QString, qint64> rowCounts() const { return zepu::test::rowCounts(root); }
    QString dbBackups() const { return root.objFolder() + QStringLiteral("/@DB_Backup"); }
};

} // namespace zepu::test
