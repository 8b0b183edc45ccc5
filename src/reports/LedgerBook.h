#pragma once

#include "data/CodeRange.h"
#include "data/MemoRange.h"
#include "data/Money.h"
#include "reports/LedgerBalances.h"
#include "reports/ReportFrame.h"

#include <QString>

namespace zepu::reports {

// The criteria of the cash book and the general ledger, typed: their screens read them from their
// fields once.
struct LedgerCriteria {
    int year = 0;
    data::CodeRange unit{}, account{}, sub{}, date{}, description{};
    data::MemoRange memo{};
    bool openingLines = true;    // rgbZAN 0 "する"; 1 "しない": balance-sheet groups start at 0
    bool allRows = false;        // rgbSND1 1 "全て対象"; 0 "実績あり": rows with a balance or amount
    bool householdNever = false; // rgbSND2 1 "印刷しない"; 0 "実績ある時のみ"

    // A description or memo range selects postings: the opening balance alone is no line of it.
    bool selectsPostings() const { return description.applies() || memo.applies(); }
    // The date, description and memo ranges limit the lines a group joins.
    bool limitsLines() const { return date.applies() || selectsPostings(); }
};

// One group of a ledger book: an accounting unit's account or sub-account, with its running state.
struct LedgerGroup {
    int account = 0;        // iS_WAKMC
    int subAccount = 0;     // iS_WAHKC
    int accountClass = 0;   // iS_ABKBN: the class of the account row (sub-account 0); moves the balance
    int ownClass = 0;       // AKKBN: the class of the group's own row; decides its opening line
    QString accountName;    // sS_WAKNM1, as stored
    QString subAccountName; // sS_WAKNM2, as stored; empty for the account's own row
    QString className;      // sS_ABKBN: the name of the account's class
    QString keyAccountName, keySubAccountName, keyClassName; // the names cut to their key columns
    data::Money balance;                                     // iS_AEZAN
    data::Money debitTotal;                                  // iGKIN1
    data::Money creditTotal;                                 // iGKIN2
};

// The voucher line of a posting row, with its counter lines (the other side of its voucher).
struct LedgerPosting {
    int side = 1; // AKRKB: 1 debit, 2 credit
    qint64 voucher = 0, date = 0, descriptionCode = 0;
    data::Money amount;
    QString description, memo; // cut to 50 bytes
    int counterLines = 0;      // AKKEN
    int counterAccount = 0, counterSub = 0;
    QString counterName, counterSubName; // cut to 30 bytes
};

struct LedgerLayout;

// The cash book (現金出納帳) and the general ledger (総勘定元帳): for every accounting unit of the
// range, one group per account or sub-account of the report range work table, with its opening
// line, its voucher lines in date order with counter account and running balance, and a total line.
class LedgerBook : public ReportBook {
public:
    enum class Kind { CashBook, GeneralLedger };
    LedgerBook(Kind kind, LedgerCriteria criteria);

    QString templateFile() const override;
    QString templateSheet() const override;
    QString title() const override;
    int columns() const override;
    QString unitCell() const override;
    int firstPageCount() const override { return 0; }
    int patternRows() const override;
    bool breaksPage(const ReportPage&) const override { return false; }

    void prepareFile() override;
    void prepare() override;
    void buildQuery(QString* sql, QVariantList* values) const override;

    RowKey key(const QSqlQuery& row) const override;
    void startGroup(const QSqlQuery& row) override;
    bool isTarget(const QSqlQuery& row) const override;
    void writeRow(ReportPage& page, const QSqlQuery& row) override;
    bool groupWrote() const override { return wroteLine_ || wroteHeader_; }
    void endGroup(ReportPage& page) override;

private:
    void writeHeader(ReportPage& page);
    void breakBeforeLine(ReportPage& page);

    const LedgerLayout& layout_;
    LedgerCriteria criteria_;
    LedgerBalances balances_;
    CounterLines counters_;
    FittedTexts fitted_;
    LedgerGroup group_;
    bool started_ = false;     // the group's first target row has come (bML01FLG cleared)
    bool wroteLine_ = false;   // bMSAIFLG: an opening or posting line
    bool wroteHeader_ = false; // an account header line
    int postings_ = 0;         // iNCNT
};

} // namespace zepu::reports
