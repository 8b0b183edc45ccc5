#pragma once

#include "reports/screens/ReportCriteriaScreen.h"
#include "support/ScreenFixture.h"

#include <QString>

namespace zepu::test {

// One AKAIA row: a voucher's header (kind 0) or one of its lines (1 debit, 2 credit).
struct VoucherRow {
    int year = 2024;
    int unit = 1;
    int voucher = 1;
    int kind = 1;
    int line = 1;
    int date = 20240401;
    int account = 1010;
    int sub = 0;
    QString accountName = QStringLiteral("現金");
    QString subName{};
    qint64 amount = 1000;
    int tax = 0;
    int description = 0;
    QString text{};
    QString memo{};
};
QString insertVoucherRow(const VoucherRow& r);

// A voucher of `debits` debit and `credits` credit lines of 1,000 yen each (credits 1010 現金,
// debits 5110 種苗費), with its header row.
QString insertVoucher(int unit, int voucher, int date, int debits, int credits, const QString& memo = {});

// Accounting units 1 本店, 2 第二農場, 3 加工部門, a description and a sub-account of 1010; the
// journal book's template in the install root's template folder.
inline const QString bookMasters = QStringLiteral(
    "INSERT INTO AKTNA VALUES (1,'A','本店',0);"
    "INSERT INTO AKTNA VALUES (2,'A','第二農場',0);"
    "INSERT INTO AKTNA VALUES (3,'A','加工部門とその他の長い名前',0);"
    "INSERT INTO ATKJA VALUES (1,10,'A','肥料の購入',5);"
    "INSERT INTO AKMKA VALUES (1010,1,'A','小口現金','',1);");

// A book's criteria screen made by `open` on a fresh root with the masters above and `rows`, its
// template (`templateName`, "AP1010XL") in the install root's template folder.
struct BookScreenFixture : ScreenFixture<reports::ReportCriteriaScreen> {
    BookScreenFixture(const QString& rows, const std::function<reports::ReportCriteriaScreen*()>& open,
                      const QString& templateName);
    void set(const QString& field, const QString& text) const;
    void choose(const QString& group, int item) const;
    void next() { key(Qt::Key_F1, Qt::ShiftModifier); } // 次へ(F13)
};

// In the code search that opens next, clicks the row whose cell under `column` reads `value`, or
// leaves it with F12 when none does.
void pickInSearch(const QString& column, const QString& value);

// The journal book screen.
struct JournalBookFixture : BookScreenFixture {
    explicit JournalBookFixture(const QString& rows);
};

} // namespace zepu::test
