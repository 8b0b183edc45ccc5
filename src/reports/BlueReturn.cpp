#include "reports/BlueReturnLayout.h"

#include "data/AccountClass.h"
#include "data/ControlRecords.h"
#include "data/DataModule.h"
#include "data/Money.h"
#include "platform/AppError.h"
#include "platform/EraDate.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "reports/Statements.h"

#include <QDate>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace zepu::reports {

namespace {

using namespace blueReturn;
using data::Money;
namespace AccountClass = data::AccountClass;
using platform::TextCodec::byteLength;
using platform::TextCodec::cutToPrintedWidth;
using platform::TextCodec::trimmed;
using workbook::XlsxReport;

const QString templateFile = QStringLiteral("AP6010XL.xlsx");
const QString incomeSheet = QString::fromUtf8(incomeSheetName);
const QString breakdownSheet = QString::fromUtf8(breakdownSheetName);
const QString depreciationSheet = QString::fromUtf8(depreciationSheetName);
const QString balanceSheet = QString::fromUtf8(balanceSheetName);
const QString calculationSheet = QString::fromUtf8(calculationSheetName);

// One account row of a page's query: where its setting places it (0, 0 when it has none) and its
// amounts for the year.
struct AccountRow {
    int account = 0, sub = 0, accountClass = 0;
    QString name;
    int row = 0, column = 0;        // ABSI1, ABSI2
    Money opening, debits, credits; // AEZAN1, AKKIN1, AKKIN2

    bool isPlaced() const { return row != 0 && column != 0; }
    bool hasAmounts() const { return opening != Money() || debits != Money() || credits != Money(); }
    // The household accounts are drawings: they belong on the balance sheet's 事業主貸.
    bool isDrawings() const { return AccountClass::isDrawings(account, accountClass); }
    // The page the account's amounts belong on.
    int page() const { return isDrawings() ? balanceSheetCode : AccountClass::statementCode(accountClass); }
    // The balance on the class's own side as the statements list it (class 6 on the debit side).
    Money balance() const { return opening + (debits - credits) * AccountClass::sign(accountClass); }
};

// Every account of the ranges with its setting of `code`, if any, each with its own opening balance
// and the sums of the lines posted to exactly that account and sub-account. The unit range limits
// the lines and the opening balances, the date range the lines only. // AKMKQRY
std::vector<AccountRow> accountRows(const StatementCriteria& c, int code) {
    QVariantList values;
    const auto range = [&values](const data::CodeRange& r, const char* column) {
        if (!r.applies()) return QString();
        values << r.from << r.to;
        return QStringLiteral(" AND %1>=? AND %1<=?").arg(QLatin1String(column));
    };
    const auto lines = [&](int side, const char* alias) {
        values << side << c.year;
        QString sql = QStringLiteral("IFNULL((SELECT SUM(AKKIN) FROM AKAIA %1 WHERE %1.AKRKB=? AND %1.AKNEN=?"
                                     " AND %1.AKKMC=ABKMC AND %1.AKHKC=ABHKC")
                          .arg(QLatin1String(alias));
        sql += range(c.unit, "AKTAN");
        sql += range(c.date, "AKYMD");
        return sql + QStringLiteral("),0)");
    };
    QString sql = QStringLiteral("SELECT ABKMC,ABHKC,ABKBN,ABKNM,IFNULL(M01.AFSI1,0),IFNULL(M01.AFSI2,0),");
    // One after the other: the values are bound in the order the placeholders stand.
    sql += lines(1, "M11") + QLatin1Char(',');
    sql += lines(2, "M12") + QLatin1Char(',');
    values << c.year;
    sql += QStringLiteral("IFNULL((SELECT SUM(AEZAN) FROM AKMZA M13 WHERE M13.AENEN=?"
                          " AND M13.AEKMC=ABKMC AND M13.AEHKC=ABHKC");
    sql += range(c.unit, "AETAN") + QStringLiteral("),0)");
    values << code;
    sql += QStringLiteral(
        " FROM AKMKA LEFT JOIN ASTSA M01 ON M01.AFSKC=? AND M01.AFKMC=ABKMC AND M01.AFHKC=ABHKC"
        " WHERE 1=1");
    sql += range(c.account, "ABKMC");
    sql += range(c.sub, "ABHKC");
    sql += QStringLiteral(" ORDER BY ABKMC,ABHKC");

    std::vector<AccountRow> rows;
    QSqlQuery q = data::DataModule::instance().execForward(sql, values);
    while (q.next()) {
        rows.push_back({.account = q.value(0).toInt(),
                        .sub = q.value(1).toInt(),
                        .accountClass = q.value(2).toInt(),
                        .name = q.value(3).toString(),
                        .row = q.value(4).toInt(),
                        .column = q.value(5).toInt(),
                        .opening = Money(q.value(8).toLongLong()),
                        .debits = Money(q.value(6).toLongLong()),
                        .credits = Money(q.value(7).toLongLong())});
    }
    return rows;
}

// The owner's texts of the basic information record, trimmed and cut to their widths.
std::optional<std::array<QString, data::ControlRecord::textCount>> ownerTexts() {
    const auto record = data::ControlRecords::basicInformation();
    if (!record) return std::nullopt;
    std::array<QString, data::ControlRecord::textCount> texts;
    for (int i = 0; i < data::ControlRecord::textCount; ++i)
        texts[i] = cutToPrintedWidth(trimmed(record->texts[i]), data::ControlRecord::textWidths[i]);
    return texts;
}

// Positions in the owner's texts.
enum OwnerText { Name = 0, Kana = 1 };

// The amounts of a page by cell, added up exactly before they are written.
using Sums = std::map<std::pair<int, int>, Money>;

// Page ①'s lines as the form computes them from the value cells: each value line as shown, each
// total from its terms; the deduction is the paper return's, capped at the income.
std::array<Money, incomeLineCount + 1> incomeLineAmounts(const Sums& sums) {
    std::array<Money, incomeLineCount + 1> amount{}; // by line number
    for (const IncomeLine& line : incomeLines) {
        Money& a = amount[line.number];
        if (line.isValue()) {
            const auto it = sums.find({incomeBlock.column, line.row});
            a = it == sums.end() ? Money() : it->second * line.shownSign;
        } else if (line.number == deductionLine) {
            const Money before = amount[incomeBeforeDeductionLine];
            a = std::clamp(before, Money(0), Money(specialDeduction));
        } else {
            for (const Terms& t : line.terms)
                for (int n = t.first; t.sign != 0 && n <= t.last; ++n)
                    a += amount[n] * t.sign;
        }
    }
    return amount;
}

QString accountKey(int account, int sub) {
    return QStringLiteral("%1-%2").arg(account, 4, 10, QLatin1Char('0')).arg(sub, 3, 10, QLatin1Char('0'));
}

class Run {
public:
    Run(const StatementCriteria& criteria, const BlueReturnChoice& choice, OutputChoice output,
        const RunDisplay& display)
        : criteria_(criteria), choice_(choice), output_(output, display.status),
          caption_(display.progressCaption) {}

    RunOutcome go() {
        output_.status(QStringLiteral("印刷対象を抽出中です"));
        output_.start(templateFile);
        created_ = QDate::currentDate();
        RunRead read;
        // In this order, whatever order the pages were ticked in.
        if (choice_.pages[0]) incomePage();
        if (choice_.pages[1]) breakdownPage();
        if (choice_.pages[2]) depreciationPage();
        if (choice_.pages[3]) balancePage();
        read.end();
        // A cancelled printer choice or save dialog is no finished print, though the calculation
        // sheet is still offered.
        RunOutcome outcome = RunOutcome::Done;
        if (pageWritten_) outcome = output_.finish(QStringLiteral("青色申告決算書"), criteria_.year);
        if (choice_.calculationSheet && calculationWorkbook() == RunOutcome::Cancelled)
            outcome = RunOutcome::Cancelled;
        warn();
        return outcome;
    }

private:
    XlsxReport& report() { return output_.report(); }
    XlsxReport::Cell cell(int column, int row) { return report().pos(column, row); }

    void beginPage(const QString& sheet) { output_.beginSheet(sheet); }
    void endPage(const QString& sheet) {
        output_.endSheet(QStringLiteral("(") + sheet + QStringLiteral(") "));
        pageWritten_ = true;
    }

    // The era the fiscal year is filed under, that of its last day: its name and year ("令和", "01" for
    // 2019, the return's "令和元年分"; "平成", "01" for 1989).
    QString fiscalEra() const { return platform::eraDigits(QDate(criteria_.year, 12, 31)); }
    QString createdDigits() const { return platform::eraDigits(created_); }

    // The profit and loss amounts by value cell, read once per run: page ④'s income line is
    // page ①'s, whether or not page ① is written.
    const Sums& incomeSums() {
        if (incomeSums_) return *incomeSums_;
        const auto rows = accountRows(criteria_, profitAndLossCode);
        Sums sums;
        for (const AccountRow& a : rows) {
            if (!placed(profitAndLossCode, a)) continue;
            // Revenue on the credit side, expenses and the closing adjustments on the debit side; the
            // household accounts are never the farm's expenses.
            if (a.page() != profitAndLossCode) {
                ignore(profitAndLossCode, a);
                continue;
            }
            sums[{a.column, a.row}] += a.balance();
            nameOnFreeLine(profitAndLossCode, a);
        }
        return *(incomeSums_ = std::move(sums));
    }

    // srPRTM10
    void incomePage() {
        using namespace incomeHeader;
        beginPage(incomeSheet);
        const int c = incomeBlock.column;
        for (int row = 1; row <= 14; ++row)
            cell(c, row).clear();
        cell(c, eraNameRow).clear();
        zero(incomeBlock);
        output_.status(QStringLiteral("損益計算書の抽出中です"));
        withMessage(QStringLiteral("[201]損益計算書の作成中にエラーが発生しました"), [this, c] {
            const QString era = fiscalEra();
            cell(c, eraYearRow).setValue(era.mid(2, 2));
            cell(c, eraNameRow).setValue(era.left(2));
            // Rows 2 to 10 take the texts in their column order, the agent's address in row 9.
            if (const auto owner = ownerTexts())
                for (int i = 0; i < data::ControlRecord::textCount; ++i)
                    cell(c, firstOwnerRow + i).setValue((*owner)[i]);
            const QString created = createdDigits();
            cell(c, createdRow).setValue(created);
            cell(c, periodFromRow).setValue(QStringLiteral("0101"));
            cell(c, periodToRow).setValue(QStringLiteral("1231"));
            cell(c, createdEraRow).setValue(created.left(2)); // beside the agent's address, not over it
            const Sums& sums = incomeSums();
            output_.status(QStringLiteral("損益計算書の集計中です"));
            write(sums);
            writeNames(profitAndLossCode);
            endPage(incomeSheet);
        });
    }

    // srPRTM20
    void breakdownPage() {
        using namespace breakdownHeader;
        beginPage(breakdownSheet);
        for (const auto& [c, r] : {std::pair{eraNameColumn, yearRow},
                                   {eraYearColumn, yearRow},
                                   {nameColumn, kanaRow},
                                   {nameColumn, nameRow}})
            cell(c, r).setValue(QString());
        output_.status(QStringLiteral("収入内訳書の抽出中です"));
        const QString era = fiscalEra();
        cell(eraNameColumn, yearRow).setValue(era.left(2));
        cell(eraYearColumn, yearRow).setValue(era.mid(2, 2));
        withMessage(QStringLiteral("[202]収入内訳書作成中にエラーが発生しました"), [this] {
            if (const auto owner = ownerTexts()) {
                cell(nameColumn, kanaRow).setValue((*owner)[Kana]);
                cell(nameColumn, nameRow).setValue((*owner)[Name]);
            }
            endPage(breakdownSheet);
        });
    }

    // srPRTM30: the page as the template holds it.
    void depreciationPage() {
        beginPage(depreciationSheet);
        output_.status(QStringLiteral("減価償却計算書の抽出中です"));
        endPage(depreciationSheet);
    }

    // srPRTM40
    void balancePage() {
        using namespace balanceHeader;
        beginPage(balanceSheet);
        zero(assetBlock);
        zero({assetBlock.column + closingOffset, assetBlock.firstRow, assetBlock.lastRow});
        zero(liabilityBlock);
        zero({liabilityBlock.column + closingOffset, liabilityBlock.firstRow, liabilityBlock.lastRow});
        output_.status(QStringLiteral("貸借対照表の抽出中です"));
        withMessage(QStringLiteral("[201]貸借対照表の作成中にエラーが発生しました"), [this] {
            // The creation date beside its label; the balance sheet's own date is 31 December of
            // the fiscal year, whenever the run is made.
            const QString created = createdDigits();
            cell(createdEraColumn, createdRow).setValue(created.left(2));
            cell(createdYearColumn, createdRow).setValue(created.mid(2, 2));
            cell(createdMonthColumn, createdRow).setValue(created.mid(4, 2));
            cell(createdDayColumn, createdRow).setValue(created.mid(6, 2));
            cell(dateColumn, dateRow).setValue(fiscalEra());
            const QString jan = QStringLiteral("01"), dec = QStringLiteral("12"), last = QStringLiteral("31");
            for (const int opening : {assetBlock.column, liabilityBlock.column}) {
                cell(opening, periodRow).setValue(jan);
                cell(opening + 2, periodRow).setValue(jan);
                cell(opening + closingOffset, periodRow).setValue(dec);
                cell(opening + closingOffset + 2, periodRow).setValue(last);
            }
            const Money income = incomeLineAmounts(incomeSums())[incomeBeforeDeductionLine];
            const auto rows = accountRows(criteria_, balanceSheetCode);
            output_.status(QStringLiteral("貸借対照表の集計中です"));
            Sums sums;
            for (const AccountRow& a : rows) {
                if (!placed(balanceSheetCode, a)) continue;
                if (a.isDrawings()) {
                    // What the household spent of the farm's money closes 事業主貸, and no other
                    // line: placed on an asset or a liability it would pass for the farm's own.
                    if (!isDrawingsCell(a.column, a.row)) {
                        ignore(balanceSheetCode, a);
                        continue;
                    }
                    sums[{a.column + closingOffset, a.row}] += a.balance();
                } else if (AccountClass::isBalanceSheet(a.accountClass)) {
                    sums[{a.column, a.row}] += a.opening;
                    sums[{a.column + closingOffset, a.row}] += a.balance();
                } else {
                    ignore(balanceSheetCode, a);
                    continue;
                }
                nameOnFreeLine(balanceSheetCode, a);
            }
            sums[{liabilityBlock.column + closingOffset, incomeRow}] += income;
            checkSides(sums);
            write(sums);
            writeNames(balanceSheetCode);
            endPage(balanceSheet);
        });
    }

    // Whether the account has a setting that names a value cell of the page. A setting that names
    // another cell is named in the run's warning and adds nothing, so no label or formula of the form
    // is overwritten; so is an account of the page with amounts and no placed setting, whose
    // amounts the page would leave out without a word.
    bool placed(int code, const AccountRow& a) {
        if (!a.isPlaced()) {
            if (a.page() == code && a.hasAmounts())
                unplaced_ << QStringLiteral("%1 %2 %3 %4")
                                 .arg(accountKey(a.account, a.sub), a.name, a.balance().formatWithZero(),
                                      a.isDrawings()
                                          ? QStringLiteral("貸借対照表の事業主貸（家事関連の科目）")
                                          : statementName(code));
            return false;
        }
        if (placeable(code, a.column, a.row)) return true;
        misplaced_ << QStringLiteral("%1 %2 (%3, %4)")
                          .arg(code)
                          .arg(accountKey(a.account, a.sub))
                          .arg(a.row)
                          .arg(a.column);
        return false;
    }

    static QString statementName(int code) {
        return code == profitAndLossCode ? QStringLiteral("損益計算書") : QStringLiteral("貸借対照表");
    }

    // A placed setting of an account the page has no place for there adds nothing and is named in
    // the warning with the line it names: a household account belongs on the balance sheet's
    // 事業主貸 alone.
    void ignore(int code, const AccountRow& a) {
        ignored_ << QStringLiteral("%1 %2　%3　%4")
                        .arg(accountKey(a.account, a.sub), a.name, lineTitle(code, a.column, a.row))
                        .arg(a.isDrawings() ? QStringLiteral("家事関連の科目は貸借対照表の事業主貸に載ります")
                             : a.page() == 0 ? QStringLiteral("科目区分が決算書にありません")
                                             : statementName(a.page()) + QStringLiteral("の科目です"));
    }

    // An account with amounts on a free line of the form gives the line its name.
    void nameOnFreeLine(int code, const AccountRow& a) {
        if (!a.hasAmounts() || !onFreeLine(code, a.column, a.row)) return;
        QStringList& names = freeLineNames_[{code, a.column, a.row}];
        if (!names.contains(a.name)) names << a.name;
    }

    // The names of each free line of the page into the cell its printed line shows, joined and cut to
    // what the line shows; a line of two or more accounts, or whose names were cut, is named in the
    // warning.
    void writeNames(int code) {
        for (const auto& [at, names] : freeLineNames_) {
            const auto [lineCode, column, row] = at;
            if (lineCode != code) continue;
            const NameCell c = freeLineName(code, column, row);
            const QString joined = names.join(QStringLiteral("、"));
            const QString printed = cutToPrintedWidth(joined, c.width);
            cell(c.column, c.row).setValue(printed);
            const bool shortened = byteLength(joined) > c.width;
            QString named = lineTitle(code, column, row) + QStringLiteral("　") + joined;
            if (shortened) named += QStringLiteral("（「%1」と短縮して印字）").arg(printed);
            if (names.size() > 1)
                sharedFreeLines_ << named;
            else if (shortened)
                shortenedNames_ << named;
        }
    }

    // A placeable value cell's line as the warning names it: page ①'s number and name; page ④'s
    // side and line, a free line by its place under the named line above it.
    static QString lineTitle(int code, int column, int row) {
        if (code == profitAndLossCode) {
            const IncomeLine& l = *incomeLineAt(row);
            return QStringLiteral("損益計算書 ") + QString::fromUtf8(l.mark) + QString::fromUtf8(l.label);
        }
        const BalanceLine& l = *balanceLineAt(column, row);
        const QString side = column == assets ? QStringLiteral("資産の部") : QStringLiteral("負債・資本の部");
        const LinePlace p = linePlace(l);
        const QString line = p.place == 0 ? QString::fromUtf8(l.label)
                                          : QStringLiteral("%1の下の空欄%2行目")
                                                .arg(QString::fromUtf8(balanceLines[p.named].label))
                                                .arg(p.place);
        return QStringLiteral("貸借対照表 %1 %2").arg(side, line);
    }

    // Both sides of the balance sheet, opening and closing, must agree once the income of page ①
    // stands on the right: a difference means an account left out or a book out of step.
    void checkSides(const Sums& sums) {
        const auto total = [&sums](int column) {
            Money t;
            for (const auto& [at, amount] : sums)
                if (at.first == column) t += amount;
            return t;
        };
        for (const int offset : {0, closingOffset}) {
            const Money difference =
                total(assetBlock.column + offset) - total(liabilityBlock.column + offset);
            if (difference == Money()) continue;
            differences_ << QStringLiteral("%1　資産の部 − 負債・資本の部 = %2")
                                .arg(offset == 0 ? QStringLiteral("期首") : QStringLiteral("期末"),
                                     difference.formatWithZero());
        }
    }

    // The sums go into the zeroed value cells, each written once.
    void write(const Sums& sums) {
        for (const auto& [at, amount] : sums)
            cell(at.first, at.second).setInteger(amount.yen());
    }

    // Once the run is over: what the statements leave out or do not agree on.
    void warn() {
        QStringList parts;
        if (!differences_.isEmpty())
            parts << QStringLiteral("貸借対照表の資産の部と負債・資本の部が一致しません\n") +
                         differences_.join(QLatin1Char('\n'));
        if (!unplaced_.isEmpty())
            parts << QStringLiteral(
                         "金額があるのに集計位置のない科目は決算書に載りません\n（科目-補助 科目名 金額 "
                         "集計位置のない帳票）\n") +
                         unplaced_.join(QLatin1Char('\n'));
        if (!ignored_.isEmpty())
            parts
                << QStringLiteral(
                       "帳票が集計しない科目の集計設定は無視しました\n（科目-補助 科目名　集計位置の行　理由）\n") +
                       ignored_.join(QLatin1Char('\n'));
        if (!sharedFreeLines_.isEmpty())
            parts << QStringLiteral("空欄の行に複数の科目を集計しました。科目名を続けて印字しています\n") +
                         sharedFreeLines_.join(QLatin1Char('\n'));
        if (!shortenedNames_.isEmpty())
            parts << QStringLiteral("空欄の行に収まらない科目名は短縮して印字しました\n") +
                         shortenedNames_.join(QLatin1Char('\n'));
        if (!misplaced_.isEmpty())
            parts
                << QStringLiteral(
                       "集計位置が帳票の集計欄にない集計設定は集計しませんでした\n（集計コード 科目-補助 (集計位置縦, "
                       "集計位置横)）\n") +
                       misplaced_.join(QLatin1Char('\n'));
        if (!parts.isEmpty())
            platform::Prompter::inform(caption_, parts.join(QStringLiteral("\n\n")),
                                       platform::MessageIcon::Warning);
    }

    void zero(const ValueBlock& block) {
        for (int row = block.firstRow; row <= block.lastRow; ++row)
            cell(block.column, row).setInteger(0);
    }

    // srPRTSAV2: the calculation sheet as a workbook of its own, whatever became of the statements.
    RunOutcome calculationWorkbook() {
        const QString running = QStringLiteral("確定申告書Ｂの計算シート出力中です  ");
        ReportOutput sheet(OutputChoice::Workbook, [this](const QString& t) { output_.status(t); });
        sheet.status(running);
        sheet.start(templateFile);
        sheet.report().pageBegin(calculationSheet);
        sheet.report().pageEnd();
        return sheet.save(calculationSheet, criteria_.year, running);
    }

    const StatementCriteria& criteria_;
    const BlueReturnChoice& choice_;
    ReportOutput output_;
    QString caption_;
    QDate created_;            // dValue
    bool pageWritten_ = false; // bGOK1FLG: a page of this run is complete
    std::optional<Sums> incomeSums_;
    QStringList misplaced_;   // settings that name no value cell of their page
    QStringList unplaced_;    // accounts with amounts and no placed setting of their page
    QStringList differences_; // the balance sheet's sides that do not agree
    QStringList ignored_;     // placed settings of accounts the page has no place for
    // The names of the accounts with amounts on each free line, by (statement code, column, row).
    std::map<std::tuple<int, int, int>, QStringList> freeLineNames_;
    QStringList sharedFreeLines_; // free lines of two or more accounts
    QStringList shortenedNames_;  // free lines of one account whose name was cut
};

} // namespace

RunOutcome runBlueReturn(const StatementCriteria& criteria, const BlueReturnChoice& choice,
                         OutputChoice output, const RunDisplay& display) {
    return Run(criteria, choice, output, display).go();
}

} // namespace zepu::reports
