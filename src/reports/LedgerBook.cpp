#include "reports/LedgerBook.h"

#include "data/AccountClass.h"
#include "data/DataModule.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"
#include "reports/ReportRange.h"

#include <QSqlQuery>

namespace zepu::reports {

using data::Money;
using platform::TextCodec::fitColumn;

namespace {

// Columns of the ledgers' statement, in its select order.
enum Column {
    WANEN,
    WATAN,
    WAKMC,
    WAHKC,
    AKTNO,
    AKRKB,
    AKYMD,
    AKKIN,
    AKTKC,
    AKTKY,
    AKMEM,
    AKKBN,
    GROUPNAME,
    ACCOUNTNAME,
    CLASSNAME,
    ACCOUNTCLASS,
};

qint64 integer(const QSqlQuery& row, Column c) {
    return row.value(c).toLongLong();
}
QString amount(Money m) {
    return m.formatWithZero();
} // "##,###,##0"

const QString opening = QStringLiteral("開始残高");
const QString total = QStringLiteral("計");

// The counter account in its display cells (code and name, a sub-account in a second line of each)
// and in its four data cells; "9010" "諸口" when the other side has several lines.
void writeCounter(ReportPage& page, const LedgerPosting& p, int display, int data) {
    if (p.counterLines == 0) return;
    if (p.counterLines > 1) {
        page.set(display, QStringLiteral("9010"));
        page.set(display + 1, QStringLiteral("諸口"));
        page.set(data, QStringLiteral("9010"));
        page.set(data + 1, QStringLiteral("000"));
        page.set(data + 2, QStringLiteral("諸口"));
        page.set(data + 3, QString());
        return;
    }
    QString code = fixedDigits(p.counterAccount, 4);
    QString name = p.counterName;
    if (p.counterSub != 0) {
        code += QStringLiteral("\r\n ") + fixedDigits(p.counterSub, 3);
        name += QStringLiteral("\r\n") + p.counterSubName;
    }
    page.set(display, code);
    page.set(display + 1, name);
    page.setDigits(data, p.counterAccount, 4);
    page.setDigits(data + 1, p.counterSub, 3);
    page.set(data + 2, p.counterName);
    page.set(data + 3, p.counterSubName);
}

// Cash book: columns A to W.
void cashOpening(ReportPage& page, const LedgerGroup& g) {
    page.set(1, opening);
    page.set(7, amount(g.balance));
    page.setDigits(8, page.year, 4);
    page.setDigits(9, page.unit, 2);
    page.set(14, opening);
    page.setDigits(22, g.balance.yen(), 8);
}

void cashPosting(ReportPage& page, const LedgerGroup& g, const LedgerPosting& p) {
    const int side = p.side == 1 ? 0 : 1;
    page.set(0, slashDate(p.date));
    page.set(1, p.description);
    page.set(2, p.memo);
    page.set(5 + side, amount(p.amount));
    page.set(7, amount(g.balance));
    page.setDigits(8, page.year, 4);
    page.setDigits(9, page.unit, 2);
    page.set(10, page.unitName);
    page.setDigits(11, p.date, 8);
    page.setDigits(12, p.voucher, 6);
    page.setDigits(13, p.descriptionCode, 5);
    page.set(14, p.description);
    page.set(15, p.memo);
    writeCounter(page, p, 3, 16);
    page.setDigits(20 + side, p.amount.yen(), 8);
    page.setDigits(22, g.balance.yen(), 8);
}

void cashTotal(ReportPage& page, const LedgerGroup& g) {
    page.set(1, total);
    page.set(5, amount(g.debitTotal));
    page.set(6, amount(g.creditTotal));
    page.setDigits(8, page.year, 4);
    page.setDigits(9, page.unit, 2);
    page.set(14, total);
    page.setDigits(20, g.debitTotal.yen(), 8);
    page.setDigits(21, g.creditTotal.yen(), 8);
}

// General ledger: columns A to Z; H to O carry the group's keys on every line but the header.
void ledgerKeys(ReportPage& page, const LedgerGroup& g) {
    page.setDigits(7, page.year, 4);
    page.setDigits(8, page.unit, 2);
    page.set(9, page.unitName);
    page.setDigits(10, g.account, 4);
    page.setDigits(11, g.subAccount, 3);
    page.set(12, g.keyAccountName);
    page.set(13, g.keySubAccountName);
    page.set(14, g.keyClassName);
}

void ledgerHeader(ReportPage& page, const LedgerGroup& g) {
    QString head = QStringLiteral("【 ") + fixedDigits(g.account, 4) + QLatin1Char(' ') + g.accountName;
    if (g.subAccount != 0)
        head += QStringLiteral("  ( ") + fixedDigits(g.subAccount, 3) + QLatin1Char(' ') + g.subAccountName +
                QStringLiteral(" ) ");
    page.set(0, head + QStringLiteral(" 】 "));
    page.set(4, g.className);
}

void ledgerOpening(ReportPage& page, const LedgerGroup& g) {
    page.set(1, opening);
    page.set(6, amount(g.balance));
    ledgerKeys(page, g);
    page.set(18, opening);
    page.setDigits(25, g.balance.yen(), 8);
}

void ledgerPosting(ReportPage& page, const LedgerGroup& g, const LedgerPosting& p) {
    const int side = p.side == 1 ? 0 : 1;
    page.set(0, slashDate(p.date));
    page.set(1, p.description);
    writeCounter(page, p, 2, 19);
    page.set(4 + side, amount(p.amount));
    page.set(6, amount(g.balance));
    ledgerKeys(page, g);
    page.setDigits(15, p.date, 8);
    page.setDigits(16, p.voucher, 6);
    page.setDigits(17, p.descriptionCode, 5);
    page.set(18, p.description);
    page.setDigits(23 + side, p.amount.yen(), 8);
    page.setDigits(25, g.balance.yen(), 8);
}

void ledgerTotal(ReportPage& page, const LedgerGroup& g) {
    page.set(1, total);
    page.set(4, amount(g.debitTotal));
    page.set(5, amount(g.creditTotal));
    page.set(6, amount(g.balance));
    ledgerKeys(page, g);
    page.set(18, total);
    page.setDigits(23, g.debitTotal.yen(), 8);
    page.setDigits(24, g.creditTotal.yen(), 8);
}

} // namespace

// What makes a ledger book the cash book or the general ledger: its template, its page thresholds
// (page lines before a group's first row and before a line or total) and its row writers.
struct LedgerLayout {
    const char* templateFile;
    const char* sheet;
    const char* title;
    const char* unitCell;
    int columns;
    int linePattern;                                 // pattern row of the lines; the header pattern is row 0
    int groupBreak;                                  // a group starts a new page above this many page lines
    int lineBreak;                                   // a line or total starts one above this many
    void (*header)(ReportPage&, const LedgerGroup&); // the account header line, counted 4; or none
    void (*opening)(ReportPage&, const LedgerGroup&);
    void (*posting)(ReportPage&, const LedgerGroup&, const LedgerPosting&);
    void (*total)(ReportPage&, const LedgerGroup&);
    void (*keyOnly)(ReportPage&, const LedgerGroup&); // a header-only group under "全て対象"; or none
};

namespace {
constexpr int headerLines = 4;
constexpr int lineLines = 6;

const LedgerLayout cashBook{"AP2010XL.xlsx", "AP2010SHT", "現金出納帳", "F2",      23,     0, 82, 72,
                            nullptr,         cashOpening, cashPosting,  cashTotal, nullptr};
const LedgerLayout generalLedger{
    "AP3010XL.xlsx", "AP3010SHT",   "総勘定元帳",  "E2",        26,        1, 66, 70,
    ledgerHeader,    ledgerOpening, ledgerPosting, ledgerTotal, ledgerKeys};
} // namespace

LedgerBook::LedgerBook(Kind kind, LedgerCriteria criteria)
    : layout_(kind == Kind::CashBook ? cashBook : generalLedger), criteria_(std::move(criteria)) {}

QString LedgerBook::templateFile() const {
    return QString::fromUtf8(layout_.templateFile);
}
QString LedgerBook::templateSheet() const {
    return QString::fromUtf8(layout_.sheet);
}
QString LedgerBook::title() const {
    return QString::fromUtf8(layout_.title);
}
int LedgerBook::columns() const {
    return layout_.columns;
}
int LedgerBook::patternRows() const {
    return layout_.linePattern + 1;
}
QString LedgerBook::unitCell() const {
    return QString::fromUtf8(layout_.unitCell);
}

void LedgerBook::prepareFile() {
    ensureReportIndexes();
}

void LedgerBook::prepare() {
    rebuildReportRange({criteria_.year, criteria_.unit, criteria_.account, criteria_.sub});
    withMessage(QStringLiteral("[201]会計データを取得時にエラーが発生しました"), [&] {
        balances_ = LedgerBalances::load(
            criteria_.year, criteria_.date.applies() ? static_cast<int>(criteria_.date.from) : 0);
        counters_ = CounterLines::load(criteria_.year);
    });
}

void LedgerBook::buildQuery(QString* sql, QVariantList* values) const {
    QString& s = *sql;
    QVariantList& v = *values;
    // The date, description and memo ranges limit the lines a group joins, not the groups: a group
    // without a line in them still comes as one row with empty line columns.
    QString lines;
    const auto range = [&](const char* column, const data::CodeRange& r) {
        if (!r.applies()) return;
        lines += QStringLiteral(" AND M00.%1>=? AND M00.%1<=?").arg(QLatin1String(column));
        v << r.from << r.to;
    };
    range("AKYMD", criteria_.date);
    range("AKTKC", criteria_.description);
    if (criteria_.memo.applies()) {
        lines += QStringLiteral(" AND M00.AKMEM>=? AND M00.AKMEM<=?");
        v << criteria_.memo.from << criteria_.memo.to;
    }
    // The lines come in the order of the ledger index (unit, account, sub-account, date, voucher,
    // side, line) under the report range's key: neither is sorted. Their counter lines are looked up
    // in a table read once.
    s = QStringLiteral(
            "SELECT W.WANEN,W.WATAN,W.WAKMC,W.WAHKC,M00.AKTNO,M00.AKRKB,M00.AKYMD,M00.AKKIN,M00.AKTKC,"
            "M00.AKTKY,M00.AKMEM,M02.ABKBN,M02.ABKNM,A00.ABKNM,N00.AIJ05,A00.ABKBN "
            "FROM WAZ1010A W "
            "LEFT JOIN AKAIA M00 ON M00.AKNEN=W.WANEN AND M00.AKTAN=W.WATAN AND M00.AKKMC=W.WAKMC "
            "AND M00.AKHKC=W.WAHKC AND M00.AKRKB<>0%1 "
            "LEFT JOIN AKMKA M02 ON M02.ABKMC=W.WAKMC AND M02.ABHKC=W.WAHKC "
            "LEFT JOIN AKMKA A00 ON A00.ABKMC=W.WAKMC AND A00.ABHKC=0 "
            "LEFT JOIN ANAMA N00 ON N00.AIKBN=2 AND N00.AICOD=A00.ABKBN "
            "WHERE W.WANEN<>0 "
            "ORDER BY W.WANEN,W.WATAN,W.WAKMC,W.WAHKC,M00.AKYMD,M00.AKTNO,M00.AKRKB,M00.AKGYO")
            .arg(lines);
}

RowKey LedgerBook::key(const QSqlQuery& row) const {
    return {row.value(WANEN).toInt(), row.value(WATAN).toInt(),
            integer(row, WAKMC) * 1000 + integer(row, WAHKC)};
}

void LedgerBook::startGroup(const QSqlQuery& row) {
    group_ = LedgerGroup{};
    group_.account = row.value(WAKMC).toInt();
    group_.subAccount = row.value(WAHKC).toInt();
    group_.accountClass = row.value(ACCOUNTCLASS).toInt();
    group_.ownClass = row.value(AKKBN).toInt();
    group_.accountName = row.value(ACCOUNTNAME).toString();
    if (group_.subAccount != 0) group_.subAccountName = row.value(GROUPNAME).toString();
    group_.className = row.value(CLASSNAME).toString();
    group_.keyAccountName = fitColumn(group_.accountName, 30);
    group_.keySubAccountName = fitColumn(group_.subAccountName, 30);
    group_.keyClassName = fitColumn(group_.className, 12);
    group_.balance =
        balances_.opening(row.value(WATAN).toInt(), group_.account, group_.subAccount, group_.accountClass);
    started_ = wroteLine_ = wroteHeader_ = false;
    postings_ = 0;
}

bool LedgerBook::isTarget(const QSqlQuery& row) const {
    const bool active = group_.balance != Money() || integer(row, AKKIN) != 0;
    if (!criteria_.allRows && !active) return false;
    // Under "実績あり" a group none of whose lines fall in the ranges (its one row without a posting)
    // prints only for its opening line, and with a description or memo range not at all: a balance
    // carried to the date or standing beside the range is no line of its own.
    const bool posting = row.value(AKRKB).toInt() != 0;
    if (!criteria_.allRows && !posting && criteria_.limitsLines() &&
        (criteria_.selectsPostings() || !criteria_.openingLines ||
         !data::AccountClass::isBalanceSheet(group_.ownClass)))
        return false;
    if (data::AccountClass::isHouseholdAccount(group_.account) && (criteria_.householdNever || !active))
        return false;
    return true;
}

void LedgerBook::writeHeader(ReportPage& page) {
    if (!layout_.header) return;
    page.newRowFrom(0);
    layout_.header(page, group_);
    page.countRow(headerLines);
    wroteHeader_ = true;
}

void LedgerBook::breakBeforeLine(ReportPage& page) {
    if (!page.printing || page.pageLines() <= layout_.lineBreak) return;
    page.breakPage();
    writeHeader(page);
}

void LedgerBook::writeRow(ReportPage& page, const QSqlQuery& row) {
    if (!started_) {
        started_ = true;
        if (page.printing && page.pageLines() > layout_.groupBreak) page.breakPage();
        writeHeader(page);
        if (data::AccountClass::isBalanceSheet(group_.ownClass)) {
            if (criteria_.openingLines) {
                page.newRowFrom(layout_.linePattern);
                layout_.opening(page, group_);
                page.countRow(lineLines);
                wroteLine_ = true;
            } else {
                group_.balance = Money();
            }
        }
    }
    LedgerPosting p;
    p.side = row.value(AKRKB).toInt();
    if (p.side != 1 && p.side != 2) return; // the group's row without a line
    p.voucher = integer(row, AKTNO);
    p.date = integer(row, AKYMD);
    p.descriptionCode = integer(row, AKTKC);
    p.amount = Money(integer(row, AKKIN));
    p.description = fitted_(row.value(AKTKY).toString(), 50);
    p.memo = fitted_(row.value(AKMEM).toString(), 50);
    const CounterLines::Side counter = counters_.of(row.value(WATAN).toInt(), p.voucher, 3 - p.side);
    p.counterLines = counter.lines;
    p.counterAccount = counter.account;
    p.counterSub = counter.subAccount;
    p.counterName = fitted_(counter.name, 30);
    p.counterSubName = fitted_(counter.subName, 30);

    breakBeforeLine(page);
    group_.balance = data::AccountClass::moved(group_.balance, p.side, p.amount, group_.accountClass);
    (p.side == 1 ? group_.debitTotal : group_.creditTotal) += p.amount;
    page.newRowFrom(layout_.linePattern);
    layout_.posting(page, group_, p);
    page.countRow(lineLines);
    ++postings_;
    wroteLine_ = true;
}

void LedgerBook::endGroup(ReportPage& page) {
    if (postings_ > 0) {
        breakBeforeLine(page);
        page.newRowFrom(layout_.linePattern);
        layout_.total(page, group_);
        page.countRow(lineLines);
    } else if (!wroteLine_ && wroteHeader_ && criteria_.allRows && layout_.keyOnly) {
        page.newRowFrom(layout_.linePattern);
        layout_.keyOnly(page, group_);
        page.countRow(lineLines);
    }
}

} // namespace zepu::reports
