#pragma once

#include "data/CodeRange.h"
#include "data/MemoRange.h"
#include "data/Money.h"
#include "reports/ReportFrame.h"

#include <QString>

namespace zepu::reports {

// The journal book's criteria, typed: its screen reads them from its fields once.
struct JournalCriteria {
    int year = 0;
    QString yearText;
    data::CodeRange unit{}, voucher{}, date{}, description{};
    data::CodeRange debitAccount{}, debitSub{}, creditAccount{}, creditSub{};
    data::CodeRange amount{};
    data::MemoRange memo{};
    int order = 0;      // rgbJUN: 0 voucher-number order, 1 date order
    int taxSetting = 0; // iAGZFG: 2 leaves every tax text out
};

// The journal book (仕訳帳): every line of the selected vouchers, one detail row per line, a total
// line "計" under each voucher of three lines or more, one sheet or page series per accounting unit.
class JournalBook : public ReportBook {
public:
    explicit JournalBook(JournalCriteria criteria) : criteria_(std::move(criteria)) {}

    QString templateFile() const override { return QStringLiteral("AP1010XL.xlsx"); }
    QString templateSheet() const override { return QStringLiteral("AP1010SHT"); }
    QString title() const override { return QStringLiteral("仕訳帳"); }
    int columns() const override { return 28; }

    void buildQuery(QString* sql, QVariantList* values) const override;
    QString startedText() override;

    RowKey key(const QSqlQuery& row) const override;
    bool isTarget(const QSqlQuery& row) const override;
    void writeHeading(ReportPage& page) override;
    void writeRow(ReportPage& page, const QSqlQuery& row) override;
    bool groupWrote() const override { return lines_ > 0; }
    void endGroup(ReportPage& page) override;

private:
    JournalCriteria criteria_;
    int lines_ = 0;          // iNCNT
    data::Money debitTotal;  // iGKIN1
    data::Money creditTotal; // iGKIN2
    FittedTexts fitted_;
};

} // namespace zepu::reports
