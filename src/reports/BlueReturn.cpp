#include "reports/BlueReturn.h"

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

#include <array>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace zepu::reports {

namespace blueReturn {

bool placeable(int statementCode, int column, int row) {
    if (statementCode == profitAndLossCode) return incomeBlock.holds(column, row);
    if (statementCode == balanceSheetCode) return assetBlock.holds(column, row) || liabilityBlock.holds(column, row);
    return false;
}

} // namespace blueReturn

namespace {

using namespace blueReturn;
using data::Money;
using platform::TextCodec::cutToWidth;
using platform::TextCodec::trimmed;

const QString templateFile = QStringLiteral("AP6010XL.xlsx");

// One account row of a page's query: where its setting places it and its amounts for the year.
struct AccountRow {
    int account = 0, sub = 0, accountClass = 0;
    int row = 0, column = 0; // ABSI1, ABSI2
    Money opening, debits, credits; // AEZAN1, AKKIN1, AKKIN2
};

// The accounts of the ranges with an aggregation setting of `code` that is placed (row and column
// not 0), each with its own opening balance and the sums of the lines posted to exactly that account
// and sub-account. The unit range limits the lines and the opening balances, the date range the lines
// only. // AKMKQRY
std::vector<AccountRow> accountRows(const StatementCriteria& c, int code) {
    QVariantList values;
    const auto range = [&values](const IntRange& r, const char* column) {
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
    QString sql = QStringLiteral("SELECT ABKMC,ABHKC,ABKBN,M01.AFSI1,M01.AFSI2,");
    // One after the other: the values are bound in the order the placeholders stand.
    sql += lines(1, "M11") + QLatin1Char(',');
    sql += lines(2, "M12") + QLatin1Char(',');
    values << c.year;
    sql += QStringLiteral("IFNULL((SELECT SUM(AEZAN) FROM AKMZA M13 WHERE M13.AENEN=?"
                          " AND M13.AEKMC=ABKMC AND M13.AEHKC=ABHKC");
    sql += range(c.unit, "AETAN") + QStringLiteral("),0)");
    values << code;
    sql += QStringLiteral(" FROM AKMKA JOIN ASTSA M01 ON M01.AFSKC=? AND M01.AFKMC=ABKMC AND M01.AFHKC=ABHKC"
                          " WHERE M01.AFSI1<>0 AND M01.AFSI2<>0");
    sql += range(c.account, "ABKMC");
    sql += range(c.sub, "ABHKC");
    sql += QStringLiteral(" ORDER BY ABKMC,ABHKC");

    std::vector<AccountRow> rows;
    QSqlQuery q = data::DataModule::instance().execForward(sql, values);
    while (q.next()) {
        rows.push_back({.account = q.value(0).toInt(), .sub = q.value(1).toInt(), .accountClass = q.value(2).toInt(),
                        .row = q.value(3).toInt(), .column = q.value(4).toInt(),
                        .opening = Money(q.value(7).toLongLong()), .debits = Money(q.value(5).toLongLong()),
                        .credits = Money(q.value(6).toLongLong())});
    }
    return rows;
}

// The owner's texts of the basic information record, trimmed and cut to their widths.
std::optional<std::array<QString, data::ControlRecord::textCount>> ownerTexts() {
    const auto record = data::ControlRecords::basicInformation();
    if (!record) return std::nullopt;
    std::array<QString, data::ControlRecord::textCount> texts;
    for (int i = 0; i < data::ControlRecord::textCount; ++i)
        texts[i] = cutToWidth(trimmed(record->texts[i]), data::ControlRecord::textWidths[i]);
    return texts;
}

// Positions in the owner's texts.
enum OwnerText { Name = 0, Kana = 1 };

class Run {
public:
    Run(const StatementCriteria& criteria, const BlueReturnChoice& choice, OutputChoice output,
        const RunDisplay& display)
        : criteria_(criteria), choice_(choice), output_(output, display.status), caption_(display.progressCaption) {}

    RunOutcome go() {
        output_.status(QStringLiteral("印刷対象を抽出中です"));
        output_.start(templateFile);
        created_ = QDate::currentDate();
        // In this order, whatever order the pages were ticked in.
        if (choice_.pages[0]) incomePage();
        if (choice_.pages[1]) breakdownPage();
        if (choice_.pages[2]) depreciationPage();
        if (choice_.pages[3]) balancePage();
        // A cancelled printer choice or save dialog is no finished print, though the calculation
        // sheet is still offered.
        RunOutcome outcome = RunOutcome::Done;
        if (pageWritten_) outcome = output_.finish(QStringLiteral("青色申告決算書"), criteria_.year);
        if (choice_.calculationSheet && calculationWorkbook() == RunOutcome::Cancelled) outcome = RunOutcome::Cancelled;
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

    // The era year of 1 January of the fiscal year ("31" for 2019).
    QString fiscalEraYear() const { return platform::eraDigits(QDate(criteria_.year, 1, 1)).mid(2, 2); }
    QString createdDigits() const { return platform::eraDigits(created_); }

    // srPRTM10
    void incomePage() {
        beginPage(incomeSheet);
        for (int row = 1; row <= 14; ++row) cell(incomeBlock.column, row).clear();
        zero(incomeBlock);
        output_.status(QStringLiteral("損益計算書の抽出中です"));
        withMessage(QStringLiteral("[201]損益計算書の作成中にエラーが発生しました"), [this] {
            const int c = incomeBlock.column;
            cell(c, 1).setValue(fiscalEraYear());
            // Rows 2 to 10 take the texts in their column order, the agent's address in row 9.
            if (const auto owner = ownerTexts())
                for (int i = 0; i < data::ControlRecord::textCount; ++i) cell(c, 2 + i).setValue((*owner)[i]);
            const QString created = createdDigits();
            cell(c, 11).setValue(created);
            cell(c, 12).setValue(QStringLiteral("0101"));
            cell(c, 13).setValue(QStringLiteral("1231"));
            cell(c, 14).setValue(created.left(2)); // the era name beside the agent's address, not over it
            const auto rows = accountRows(criteria_, profitAndLossCode);
            output_.status(QStringLiteral("損益計算書の集計中です"));
            Sums sums;
            for (const AccountRow& a : rows) {
                // Revenue grows on the credit side; expenses and the closing adjustments on the debit side.
                const int side = a.accountClass == 4 ? -1 : a.accountClass == 5 || a.accountClass == 6 ? 1 : 0;
                if (side == 0 || data::AccountClass::isHouseholdAccount(a.account) || !placed(profitAndLossCode, a))
                    continue;
                sums[{a.column, a.row}] += a.opening + (a.debits - a.credits) * side;
            }
            write(sums);
            endPage(incomeSheet);
        });
    }

    // srPRTM20
    void breakdownPage() {
        beginPage(breakdownSheet);
        for (const auto& [c, r] : {std::pair{12, 1}, {15, 4}, {15, 5}}) cell(c, r).setValue(QString());
        output_.status(QStringLiteral("収入内訳書の抽出中です"));
        cell(12, 1).setValue(fiscalEraYear());
        withMessage(QStringLiteral("[202]収入内訳書作成中にエラーが発生しました"), [this] {
            if (const auto owner = ownerTexts()) {
                cell(15, 4).setValue((*owner)[Kana]);
                cell(15, 5).setValue((*owner)[Name]);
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
        beginPage(balanceSheet);
        zero(assetBlock);
        zero({assetBlock.column + closingOffset, assetBlock.firstRow, assetBlock.lastRow});
        zero(liabilityBlock);
        zero({liabilityBlock.column + closingOffset, liabilityBlock.firstRow, liabilityBlock.lastRow});
        output_.status(QStringLiteral("貸借対照表の抽出中です"));
        withMessage(QStringLiteral("[201]貸借対照表の作成中にエラーが発生しました"), [this] {
            const QString created = createdDigits();
            cell(26, 4).setValue(created.mid(2, 2));
            cell(28, 4).setValue(created.mid(4, 2));
            cell(30, 4).setValue(created.mid(6, 2));
            const QString jan = QStringLiteral("01"), dec = QStringLiteral("12"), last = QStringLiteral("31");
            for (const int opening : {assetBlock.column, liabilityBlock.column}) {
                cell(opening, 6).setValue(jan);
                cell(opening + 2, 6).setValue(jan);
                cell(opening + closingOffset, 6).setValue(dec);
                cell(opening + closingOffset + 2, 6).setValue(last);
            }
            const auto rows = accountRows(criteria_, balanceSheetCode);
            output_.status(QStringLiteral("貸借対照表の集計中です"));
            Sums sums;
            for (const AccountRow& a : rows) {
                if (!data::AccountClass::isBalanceSheet(a.accountClass) || data::AccountClass::isHouseholdAccount(a.account) ||
                    !placed(balanceSheetCode, a))
                    continue;
                sums[{a.column, a.row}] += a.opening;
                sums[{a.column + closingOffset, a.row}] +=
                    data::AccountClass::closing(a.opening, a.debits, a.credits, a.accountClass);
            }
            write(sums);
            endPage(balanceSheet);
        });
    }

    // The amounts of a page by cell, added up exactly before they are written.
    using Sums = std::map<std::pair<int, int>, Money>;

    // Whether the account's setting names a value cell of the page; a setting that does not is named
    // in the page's warning and adds nothing, so no label or formula of the form is overwritten.
    bool placed(int code, const AccountRow& a) {
        if (placeable(code, a.column, a.row)) return true;
        misplaced_ << QStringLiteral("%1 %2-%3 (%4, %5)")
                          .arg(code)
                          .arg(a.account, 4, 10, QLatin1Char('0'))
                          .arg(a.sub, 3, 10, QLatin1Char('0'))
                          .arg(a.row)
                          .arg(a.column);
        return false;
    }

    // The sums go into the zeroed value cells, each written once; then the page's warning.
    void write(const Sums& sums) {
        for (const auto& [at, amount] : sums) cell(at.first, at.second).setNumber(amount);
        if (misplaced_.isEmpty()) return;
        platform::Prompter::inform(
            caption_,
            QStringLiteral("集計位置が帳票の集計欄にない集計設定は集計しませんでした\n（集計コード 科目-補助 (集計位置縦, 集計位置横)）\n") +
                misplaced_.join(QLatin1Char('\n')),
            platform::MessageIcon::Warning);
        misplaced_.clear();
    }

    void zero(const ValueBlock& block) {
        for (int row = block.firstRow; row <= block.lastRow; ++row) cell(block.column, row).setNumber(Money(0));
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
    QStringList misplaced_;    // settings of the current page that name no value cell
};

} // namespace

RunOutcome runBlueReturn(const StatementCriteria& criteria, const BlueReturnChoice& choice, OutputChoice output,
                         const RunDisplay& display) {
    return Run(criteria, choice, output, display).go();
}

} // namespace zepu::reports
