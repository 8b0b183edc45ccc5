#pragma once

#include "reports/ReportFrame.h"
#include "screens/CriteriaScreen.h"
#include "support/GridProbe.h"
#include "support/Rows.h"
#include "support/ScreenFixture.h"

#include <QString>
#include <QTemporaryDir>

namespace zepu::test {

// A voucher of `debits` debit and `credits` credit lines of 1,000 yen each (credits 1010 現金,
// debits 5110 種苗費), with its header row; `memo` on every row.
TableRows bookVoucher(int unit, int voucher, int date, int debits, int credits, const QString& memo = {});

// Accounting units 1 本店, 2 第二農場, 3 加工部門, a description and a sub-account of 1010.
TableRows bookMasters();

// The built template `name` ("AP1010XL") in the root's template folder.
void placeTemplate(const TestRoot& root, const QString& name);

// A book's criteria screen made by `open` on a fresh root with the masters above and `rows`, its
// template (`templateName`, "AP1010XL") in the install root's template folder.
struct BookScreenFixture : ScreenFixture<screens::CriteriaScreen> {
    BookScreenFixture(const TableRows& rows, const std::function<screens::CriteriaScreen*()>& open,
                      const QString& templateName);
    void set(const QString& field, const QString& text) const;
    void choose(const QString& group, int item) const;
    void next() { key(Qt::Key_F1, Qt::ShiftModifier); } // 次へ(F13)
};

// The journal book screen.
struct JournalBookFixture : BookScreenFixture {
    explicit JournalBookFixture(const TableRows& rows);
};

// The report engine without a criteria screen: a fresh root with the masters above and `rows`, the
// template `templateName` in place and the settings read. Save dialogs are answered with path().
struct EngineFixture {
    TestRoot root;
    ScriptedPrompter prompter;
    std::unique_ptr<data::DataModule> dml;
    QTemporaryDir out;
    QStringList status; // what the run showed on the message line

    EngineFixture(const TableRows& rows, const QString& templateName);
    QString path() const { return out.filePath(QStringLiteral("book.xlsx")); }
    reports::RunDisplay display();
};

} // namespace zepu::test
