// The trial balance and the income and expenditure trend: one book over the report range work
// table, whose two statements differ only in the data declared in StatementLayout.
#include "reports/Statements.h"

#include "data/AccountClass.h"
#include "data/Money.h"
#include "platform/TextCodec.h"
#include "reports/ReportRange.h"

#include <QSqlQuery>

#include <algorithm>
#include <vector>

namespace zepu::reports {

using data::Money;
using platform::TextCodec::fitColumn;

namespace {

// Columns of the statements' query, in its select order; the amounts follow from AEZAN on.
enum Column { WANEN, WATAN, ABKBN, WAKMC, WAKMCNM, WAHKC, WAHKCNM, ABKBNNM, AEZAN };

constexpr int headingPattern = 0; // template row 5: class headings and the totals heading
constexpr int linePattern = 1;    // template row 6: detail, subtotal and total rows
constexpr int headingLines = 4;
constexpr int rowLines = 6;

using Amounts = std::vector<Money>;

// The query's sums of one row, from AEZAN on, as the statement's amount columns of a row of
// class `accountClass`.
using RowValues = Amounts (*)(const std::vector<qint64>& sums, int accountClass);

// Trial balance: opening, debits, credits, closing.
Amounts trialValues(const std::vector<qint64>& q, int accountClass) {
    const Money opening(q[0]), debits(q[1]), credits(q[2]);
    const Money moved = (debits - credits) * data::AccountClass::sign(accountClass);
    return {opening, debits, credits, opening + moved};
}

// Trend: the opening with the lines dated before January, the twelve months, the closing with all
// the year's lines up to December, each on the class's own side.
Amounts trendValues(const std::vector<qint64>& q, int accountClass) {
    const int s = data::AccountClass::sign(accountClass);
    const Money opening(q[0]);
    Amounts v{opening + Money(q[1]) * s};
    for (int m = 1; m <= 12; ++m)
        v.push_back(Money(q[1 + m]) * s);
    v.push_back(opening + Money(q[14]) * s);
    return v;
}

// The trend's periods by the month (yyyymm) of a line: before January, each month of the year, and
// the whole year up to December.
QStringList trendPeriods() {
    QStringList periods{QStringLiteral("K<AKNEN*100+1")};
    for (int m = 1; m <= 12; ++m)
        periods << QStringLiteral("K=AKNEN*100+%1").arg(m);
    periods << QStringLiteral("K/100<=AKNEN");
    return periods;
}

// What makes the statement book the trial balance or the trend.
struct StatementLayout {
    const char* templateFile;
    const char* sheet;
    const char* title;
    const char* unitCell;
    int amounts; // amount columns, from column 2; the data columns follow them
    // The lines of an account are summed by a key K in one pass, then those sums into periods by
    // conditions on K: the query's sums after the opening balance.
    const char* lineKey; // over AKAIA
    const char* lineValue;
    QStringList periods;
    RowValues values;
    std::vector<bool> plain; // amount columns that add into both totals unsigned
    int headingBreak;        // when printing, a class heading starts a new page at this many lines
    int lineBreak;           // a detail or subtotal row
    int totalsBreak;         // the unit's totals block

    int dataColumn() const { return amounts + 2; } // year, unit, unit name, class, … amounts
    int columns() const { return dataColumn() + 9 + amounts; }
};

const StatementLayout trialBalance{"AP4010XL.xlsx",
                                   "AP4010SHT",
                                   "残高試算表",
                                   "D2",
                                   4,
                                   "AKRKB",
                                   "AKKIN",
                                   {QStringLiteral("K=1"), QStringLiteral("K=2")},
                                   trialValues,
                                   {false, true, true, false},
                                   109,
                                   113,
                                   103};

const StatementLayout incomeTrend{"AP5010XL.xlsx",
                                  "AP5010SHT",
                                  "収支推移表",
                                  "L2",
                                  14,
                                  "AKYMD/100",
                                  "CASE AKRKB WHEN 1 THEN AKKIN ELSE -AKKIN END",
                                  trendPeriods(),
                                  trendValues,
                                  std::vector<bool>(14, false),
                                  115,
                                  119,
                                  109};

QString amountText(Money m) {
    return m.formatWithZero();
} // "##,###,##0"
QString eight(Money m) {
    return fixedDigits(m.yen(), 8);
} // "00000000", longer when needed

// Per accounting unit the rows of the range under their class headings, a subtotal per class and
// the unit's balance-sheet and profit-and-loss totals.
class StatementBook : public ReportBook {
public:
    StatementBook(const StatementLayout& layout, StatementCriteria criteria)
        : layout_(layout), criteria_(std::move(criteria)) {}

    QString templateFile() const override { return QString::fromUtf8(layout_.templateFile); }
    QString templateSheet() const override { return QString::fromUtf8(layout_.sheet); }
    QString title() const override { return QString::fromUtf8(layout_.title); }
    int columns() const override { return layout_.columns(); }
    QString unitCell() const override { return QString::fromUtf8(layout_.unitCell); }
    int firstPageCount() const override { return 0; }
    int patternRows() const override { return 2; }
    bool breaksPage(const ReportPage&) const override { return false; }

    void prepareFile() override { ensureReportIndexes(); }
    void prepare() override {
        rebuildReportRange({criteria_.year, criteria_.unit, criteria_.account, criteria_.sub});
    }

    void buildQuery(QString* sql, QVariantList* values) const override {
        const bool sub = criteria_.subAccountMode;
        QStringList sums;
        QStringList amounts{QStringLiteral("IFNULL(B.ZAN,0)")};
        for (qsizetype i = 0; i < layout_.periods.size(); ++i) {
            sums << QStringLiteral("SUM(CASE WHEN %1 THEN V ELSE 0 END) AS S%2")
                        .arg(layout_.periods.at(i))
                        .arg(i);
            amounts << QStringLiteral("IFNULL(S.S%1,0)").arg(i);
        }
        QString dates;
        if (criteria_.date.applies()) dates = QStringLiteral(" AND AKYMD>=? AND AKYMD<=?");
        // The opening balances and the line sums in one grouped pass each; the date range limits
        // the lines only, never the opening balance. Account rows sum all their sub-accounts.
        *sql =
            QStringLiteral(
                "SELECT W.WANEN,W.WATAN,IFNULL(M01.ABKBN,0),W.WAKMC,M01.ABKNM,W.WAHKC,M02.ABKNM,N.AIJ05,%1 "
                "FROM WAZ1010A W "
                "LEFT JOIN AKMKA M01 ON M01.ABKMC=W.WAKMC AND M01.ABHKC=0 "
                "LEFT JOIN AKMKA M02 ON M02.ABKMC=W.WAKMC AND M02.ABHKC=W.WAHKC AND M02.ABHKC<>0 "
                "LEFT JOIN ANAMA N ON N.AIKBN=2 AND N.AICOD=M01.ABKBN "
                "LEFT JOIN (SELECT AETAN,AEKMC%2,SUM(AEZAN) AS ZAN FROM AKMZA WHERE AENEN=? "
                "GROUP BY AETAN,AEKMC%2) B ON B.AETAN=W.WATAN AND B.AEKMC=W.WAKMC%3 "
                "LEFT JOIN (SELECT AKTAN,AKKMC%4,%5 FROM (SELECT AKNEN,AKTAN,AKKMC,AKHKC,%9 AS K,SUM(%10) AS V "
                "FROM AKAIA WHERE AKNEN=? AND AKRKB<>0%6 GROUP BY AKTAN,AKKMC,AKHKC,K) "
                "GROUP BY AKTAN,AKKMC%4) S ON S.AKTAN=W.WATAN AND S.AKKMC=W.WAKMC%7 "
                "WHERE W.WANEN=?%8 "
                "ORDER BY W.WANEN,W.WATAN,3,W.WAKMC,W.WAHKC")
                .arg(amounts.join(QLatin1Char(',')), sub ? QStringLiteral(",AEHKC") : QString(),
                     sub ? QStringLiteral(" AND B.AEHKC=W.WAHKC") : QString(),
                     sub ? QStringLiteral(",AKHKC") : QString(), sums.join(QLatin1Char(',')), dates,
                     sub ? QStringLiteral(" AND S.AKHKC=W.WAHKC") : QString(),
                     sub ? QString() : QStringLiteral(" AND W.WAHKC=0"), QLatin1String(layout_.lineKey))
                .arg(QLatin1String(layout_.lineValue));
        *values = {criteria_.year, criteria_.year};
        if (criteria_.date.applies()) *values << criteria_.date.from << criteria_.date.to;
        *values << criteria_.year;
    }

    RowKey key(const QSqlQuery& row) const override {
        return {row.value(WANEN).toInt(), row.value(WATAN).toInt(), row.value(ABKBN).toLongLong()};
    }

    void startGroup(const QSqlQuery& row) override {
        // A unit that printed nothing has no totals block, so what its rows counted is dropped.
        const int unit = row.value(WATAN).toInt();
        if (unit != totalsUnit_) {
            balanceSheet_.clear();
            profitAndLoss_.clear();
            totalsUnit_ = unit;
        }
        accountClass_ = row.value(ABKBN).toInt();
        className_ = row.value(ABKBNNM).toString();
        headingDue_ = true;
        details_ = 0;
        classTotals_.assign(static_cast<std::size_t>(layout_.amounts), Money());
    }

    // "実績あり" leaves out a row without a balance or a line; household accounts print only with
    // one, and never under "印刷しない".
    bool isTarget(const QSqlQuery& row) const override {
        const std::vector<qint64> s = sums(row);
        const bool active = std::any_of(s.cbegin(), s.cend(), [](qint64 v) { return v != 0; });
        if (!criteria_.allRows && !active) return false;
        if (data::AccountClass::isHouseholdAccount(row.value(WAKMC).toInt()) &&
            (criteria_.householdNever || !active))
            return false;
        return true;
    }

    void writeRow(ReportPage& page, const QSqlQuery& row) override {
        if (headingDue_) {
            headingDue_ = false;
            if (page.printing && page.pageLines() >= layout_.headingBreak) page.breakPage();
            writeClassHeading(page);
        }
        breakInsideClass(page);
        const Amounts v = layout_.values(sums(row), accountClass_);
        const int account = row.value(WAKMC).toInt();
        const int subAccount = row.value(WAHKC).toInt();
        const QString accountName = fitColumn(row.value(WAKMCNM).toString(), 30);
        const QString subName = fitColumn(row.value(WAHKCNM).toString(), 30);

        page.newRowFrom(linePattern);
        QString code = fixedDigits(account, 4);
        QString name = accountName;
        if (subAccount != 0) {
            code += QStringLiteral("\r\n ") + fixedDigits(subAccount, 3);
            name += QStringLiteral("\r\n") + subName;
        }
        page.set(0, code);
        page.set(1, name);
        const int d = layout_.dataColumn();
        writeKeys(page, true);
        page.set(d + 5, fixedDigits(account, 4));
        page.set(d + 6, fixedDigits(subAccount, 3));
        page.set(d + 7, accountName);
        page.set(d + 8, subName);
        writeAmounts(page, v);
        page.countRow(rowLines);
        for (std::size_t i = 0; i < v.size(); ++i)
            classTotals_[i] += v[i];
        ++details_;
        count(row);
    }

    // A household account left out still counts in the totals.
    void leaveOut(const QSqlQuery& row) override { count(row); }

    bool groupWrote() const override { return details_ > 0; }

    void endGroup(ReportPage& page) override {
        breakInsideClass(page);
        page.newRowFrom(linePattern);
        writeTotalRow(page, QStringLiteral("計"), classTotals_, true);
        details_ = 0;
    }

    void endUnit(ReportPage& page) override {
        if (page.printing && page.pageLines() >= layout_.totalsBreak) page.breakPage();
        page.newRowFrom(headingPattern);
        page.set(0, QStringLiteral("【 合　計 】 "));
        page.countRow(headingLines);
        const Amounts zero(static_cast<std::size_t>(layout_.amounts));
        for (auto [label, total] : {std::pair{QStringLiteral("貸借合計"), &balanceSheet_},
                                    std::pair{QStringLiteral("損益合計"), &profitAndLoss_}}) {
            page.newRowFrom(linePattern);
            writeTotalRow(page, label, total->empty() ? zero : *total, false);
            total->clear();
        }
    }

private:
    // The query's sums of a row, from AEZAN on.
    std::vector<qint64> sums(const QSqlQuery& row) const {
        std::vector<qint64> s;
        for (int c = AEZAN; c <= AEZAN + static_cast<int>(layout_.periods.size()); ++c)
            s.push_back(row.value(c).toLongLong());
        return s;
    }

    // Adds a row's amounts into its unit's totals, as the class it counts as there.
    void count(const QSqlQuery& row) {
        const int asClass = data::AccountClass::totalClass(row.value(ABKBN).toInt(), row.value(WAKMC).toInt(),
                                                           !criteria_.householdNever);
        const data::AccountClass::TotalShare share = data::AccountClass::totalShare(asClass);
        if (share.total == data::AccountClass::Total::None) return;
        const Amounts v = layout_.values(sums(row), asClass);
        Amounts& total =
            share.total == data::AccountClass::Total::BalanceSheet ? balanceSheet_ : profitAndLoss_;
        total.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            total[i] += layout_.plain[i] ? v[i] : v[i] * share.sign;
    }

    void writeClassHeading(ReportPage& page) {
        page.newRowFrom(headingPattern);
        page.set(0, QStringLiteral("【 %1 ").arg(accountClass_) + className_ + QStringLiteral("  】 "));
        page.countRow(headingLines);
    }

    // A detail or subtotal row that no longer fits goes to a new page under the class heading.
    void breakInsideClass(ReportPage& page) {
        if (!page.printing || page.pageLines() < layout_.lineBreak) return;
        page.breakPage();
        writeClassHeading(page);
    }

    // Year, unit and its name, and for class rows the class and its name.
    void writeKeys(ReportPage& page, bool withClass) {
        const int d = layout_.dataColumn();
        page.set(d, fixedDigits(page.year, 4));
        page.set(d + 1, fixedDigits(page.unit, 2));
        page.set(d + 2, page.unitName);
        if (!withClass) return;
        page.set(d + 3, fixedDigits(accountClass_, 1));
        page.set(d + 4, fitColumn(className_, 12));
    }

    void writeAmounts(ReportPage& page, const Amounts& v) {
        const int d = layout_.dataColumn();
        for (int i = 0; i < layout_.amounts; ++i) {
            page.set(2 + i, amountText(v[static_cast<std::size_t>(i)]));
            page.set(d + 9 + i, eight(v[static_cast<std::size_t>(i)]));
        }
    }

    void writeTotalRow(ReportPage& page, const QString& label, const Amounts& v, bool withClass) {
        page.set(1, label);
        writeKeys(page, withClass);
        page.set(layout_.dataColumn() + 7, label);
        writeAmounts(page, v);
        page.countRow(rowLines);
    }

    const StatementLayout& layout_;
    StatementCriteria criteria_;
    int accountClass_ = 0;    // iS_ABKBN
    QString className_;       // sS_ABKBN
    bool headingDue_ = false; // bML01FLG
    int details_ = 0;         // iNCNT
    Amounts classTotals_;     // iCKIN…
    int totalsUnit_ = -1;     // the accounting unit the totals below are of
    Amounts balanceSheet_;    // 貸借合計
    Amounts profitAndLoss_;   // 損益合計
};

} // namespace

std::unique_ptr<ReportBook> makeTrialBalance(StatementCriteria criteria) {
    return std::make_unique<StatementBook>(trialBalance, std::move(criteria));
}

std::unique_ptr<ReportBook> makeIncomeTrend(StatementCriteria criteria) {
    return std::make_unique<StatementBook>(incomeTrend, std::move(criteria));
}

} // namespace zepu::reports
