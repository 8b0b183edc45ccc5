/*
 * Helpers for the batch-screen tests. They list the schema's tables, seed the empty ones, count
 * rows per table, copy the install scripts into @OBJ, grow the voucher table and read any database
 * file read-only. BatchFixture runs the seeding steps before it opens the screen, then drives the
 * screen only through key presses.
 */
#include "MaintenanceFixture.h"

#include "support/Keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <sqlite3.h>

namespace zepu::test {

QStringList allTables(const TestRoot& root) {
    QStringList names;
    for (const auto& r : root.rows("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"))
        names << r.value(0).toString();
    return names;
}

// Tables that already hold rows are left alone. In each empty table, a column whose declared type
// begins with INT gets the row number (1, then 2), and every other column gets "A". All the
// inserts and both counterRow calls go to the database in a single exec.
void fillTables(const TestRoot& root) {
    TableRows rows;
    for (const QString& table : allTables(root)) {
        if (root.value("SELECT count(*) FROM " + table).toLongLong() > 0) continue;
        const auto columns = root.rows("PRAGMA table_info(" + table + ")");
        for (int n = 1; n <= 2; ++n) {
            QVariantList values;
            for (const auto& c : columns)
                values << (c.value(2).toString().startsWith("INT") ? QVariant(n)
                                                                   : QVariant(QStringLiteral("A")));
            rows += TableRows(table, values);
        }
    }
    root.exec(rows + counterRow(2026, 1, 15) + counterRow(2026, 2, 7));
}

QMap<QString, qint64> rowCounts(const TestRoot& root) {
    QMap<QString, qint64> counts;
    for (const QString& table : allTables(root))
        counts.insert(table, root.value("SELECT count(*) FROM " + table).toLongLong());
    return counts;
}

void installScripts(const TestRoot& root) {
    const QDir install(TestRoot::sourceDir() + "/install");
    for (const QString& name : install.entryList({"*.sh"}, QDir::Files))
        QFile::copy(install.filePath(name), root.objFolder() + '/' + name);
}

// The recursive CTE counts i from 1 to 100000. The third column takes 100000 + i / 5 and the fifth
// takes i % 5 + 1, so i = 1 to 4 give 100000 with 2 to 5, i = 5 gives 100001 with 1, and the
// numbers run up to 120000.
void fillBook(const TestRoot& root) {
    root.exec(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
        "INSERT INTO AKAIA SELECT 2024, 1, 100000 + i / 5, 1, i % 5 + 1, 'A', 20240101, 5110, 0, '科目名', '', "
        "i * 10, 0, 0, '摘要の文字列', 'メモ', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 FROM n");
}

void moveBehindLink(const TestRoot& root) {
    const QString zepu = root.root() + "/@ZEPU";
    const QString target = root.root() + "/elsewhere/zepu-target";
    QDir().mkpath(root.root() + "/elsewhere");
    // QVERIFY returns from this void function on failure, so no link is made when the rename
    // fails.
    QVERIFY(QDir().rename(zepu, target));
    QVERIFY(QFile::link(target, zepu));
}

QStringList foldersStartingWith(const QString& folder, const QString& prefix) {
    return QDir(folder).entryList({prefix + '*'}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

QList<QVariantList> rowsOf(const QString& path, const QString& sql) {
    sqlite3* db = nullptr;
    QList<QVariantList> out;
    // A file that cannot be opened yields an empty list, and value(0).value(0) on it then converts
    // to 0. Each column comes back as text, with NULL as an empty string, so callers convert
    // counts with toLongLong or toInt.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                QVariantList row;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
                out << row;
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

BatchFixture::BatchFixture(const std::function<maintenance::BatchScreen*(QWidget*)>& open) {
    root.writeSettings("[WSID]\r\nID=tulvo   \r\n");
    fillTables(root);
    installScripts(root);
    dml = root.openDataModule();
    // The screen is created last, once the settings, seeded tables, scripts and data module are in
    // place.
    screen.reset(open(nullptr));
    activate(screen.get());
}

void BatchFixture::next() {
    press(screen.get(), Qt::Key_F1, Qt::ShiftModifier);
}

// The checked radio button takes focus first. Then Down or Up is pressed once per step between the
// current choice and the wanted one: going from 0 to 2 takes two presses of Down.
void BatchFixture::choose(int item) {
    auto* group = screen->findChild<QGroupBox*>("rgbSND");
    const auto items = group->findChildren<QRadioButton*>();
    for (QRadioButton* r : items)
        if (r->isChecked()) r->setFocus();
    const int now = screen->choice();
    for (int i = now; i < item; ++i)
        press(QApplication::focusWidget(), Qt::Key_Down);
    for (int i = now; i > item; --i)
        press(QApplication::focusWidget(), Qt::Key_Up);
}

} // namespace zepu::test
