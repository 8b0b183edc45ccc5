/*
 * Declares three statement screens on one criteria layout. statementScreen sets form name,
 * caption, the unit, account, sub-account and date ranges and the voucher focus; each opener adds
 * its radio groups and its run. The trial balance and the income trend share openRowStatement,
 * which adds aggregation and row options, a check tying the sub-account range to the aggregation
 * unit, and a book run. The blue return screen adds page check boxes and a calculation-sheet
 * choice and calls runBlueReturn directly instead of building a book.
 */
#include "reportscreens/StatementScreens.h"

#include "reports/Statements.h"
#include "reportscreens/BookReport.h"
#include "screens/CriteriaScreen.h"

namespace zepu::reportscreens {

using namespace screens;
using reports::StatementCriteria;

CriteriaFields statementCriteria() {
    CriteriaFields f;
    f.ranges = {
        CriteriaRows::unit(),
        CriteriaRows::account(),
        CriteriaRows::subAccount(1),
        CriteriaRows::date("[8018]日付開始のチェックでエラーが発生しました",
                           "[8019]日付終了のチェックでエラーが発生しました"),
    };
    // Index 1 is the account row in the list above.
    f.ranges[1].emptyToIsNoNumber = true;
    return f;
}

namespace {

// The statements' criteria as their fields and options hold them.
StatementCriteria criteriaOf(const CriteriaScreen& s) {
    // rgbSUM item 1 (補助科目) gives sub-account rows; rgbSND1 and rgbSND2 read as in the ledgers.
    StatementCriteria c{.yearText = s.text(Criteria::yearField),
                        .subAccountMode = s.choice(QStringLiteral("rgbSUM")) == 1,
                        .allRows = s.choice(QStringLiteral("rgbSND1")) == 1,
                        .householdNever = s.choice(QStringLiteral("rgbSND2")) == 1};
    readBookRanges(s, c);
    return c;
}

// The output group shared by all three screens; outputChoice reads its index.
const OptionGroup outputGroup{.name = "rgbPRT",
                              .caption = "出力選択",
                              .items = {QStringLiteral("印刷"), QStringLiteral("EXCEL")},
                              .tabStop = true};

// The criteria screen of the three statements; they differ in caption, options and run.
CriteriaDeclaration statementScreen(const char* formName, const char* caption) {
    CriteriaDeclaration d;
    d.formName = QString::fromUtf8(formName);
    d.caption = QString::fromUtf8(caption);
    d.fields = statementCriteria();
    d.voucherFocus = {QStringLiteral("fmiNENe"), QStringLiteral("fmiTANFRe"), QStringLiteral("fmiTANTOe"),
                      QStringLiteral("fmiKMCFRe")};
    return d;
}

// The trial balance and the trend: print or workbook, account or sub-account rows, which rows and
// whether household accounts print.
CriteriaScreen* openRowStatement(const char* formName, const char* caption,
                                 std::unique_ptr<reports::ReportBook> (*make)(StatementCriteria),
                                 QWidget* owner) {
    CriteriaDeclaration d = statementScreen(formName, caption);
    // rgbSND2 starts on item 1 (印刷しない), so household accounts stay out unless the user changes it.
    d.groups = {outputGroup,
                {.name = "rgbSUM",
                 .caption = "集計単位",
                 .items = {QStringLiteral("科目"), QStringLiteral("補助科目")},
                 .tabStop = true},
                {.name = "rgbSND1",
                 .caption = "出力対象",
                 .items = {QStringLiteral("実績あり"), QStringLiteral("全て対象")},
                 .tabStop = true},
                {.name = "rgbSND2",
                 .caption = "家計科目印刷",
                 .items = {QStringLiteral("実績ある時のみ"), QStringLiteral("印刷しない")},
                 .tabStop = true,
                 .initial = 1}};
    // Account rows carry sub-account 0 only: a sub-account range from above 0 would select nothing.
    d.afterChecks = [](const CriteriaScreen& s) -> std::optional<CriteriaFault> {
        // Example: unit 科目 (0) with sub-account range 1 to 999 faults on fmiHKCFRe; 0 to 999
        // passes, and so does a range that does not apply.
        const data::CodeRange sub = s.range("fmiHKCFRe", "fmiHKCTOe");
        if (s.choice(QStringLiteral("rgbSUM")) == 0 && sub.applies() && sub.from > 0)
            return CriteriaFault{QStringLiteral("fmiHKCFRe"),
                                 QStringLiteral("集計単位が科目の時は補助科目開始に0を入力して下さい")};
        return std::nullopt;
    };
    // make is a plain function pointer, copied into the lambda.
    d.report = bookReport([make](const CriteriaScreen& s) { return make(criteriaOf(s)); });
    return CriteriaScreen::open(std::move(d), owner);
}

} // namespace

CriteriaScreen* openTrialBalanceScreen(QWidget* owner) {
    return openRowStatement("AP4010FRM", "残高試算表", reports::makeTrialBalance, owner);
}

CriteriaScreen* openIncomeTrendScreen(QWidget* owner) {
    return openRowStatement("AP5010FRM", "収支推移表", reports::makeIncomeTrend, owner);
}

CriteriaScreen* openBlueReturnScreen(QWidget* owner) {
    CriteriaDeclaration d = statementScreen("AP6010FRM", "青色申告決算書");
    d.groups = {outputGroup,
                {.name = "gbxSND1",
                 .caption = "印刷対象",
                 .items = {QStringLiteral("損益計算書"), QStringLiteral("収益内訳書"),
                           QStringLiteral("減価償却計算書"), QStringLiteral("貸借対照表")},
                 .checkBoxes = {QStringLiteral("chbSND11"), QStringLiteral("chbSND12"),
                                QStringLiteral("chbSND13"), QStringLiteral("chbSND14")}},
                {.name = "rgbSND2",
                 .caption = "確定申告書Ｂ",
                 .items = {QStringLiteral("計算シート作成"), QStringLiteral("計算シートなし")},
                 .tabStop = true}};
    d.report = reportRun([](const CriteriaScreen& s, const reports::RunDisplay& display) {
        reports::BlueReturnChoice choice;
        // Check boxes chbSND11 to chbSND14 set pages 0 to 3: 損益計算書, 収益内訳書, 減価償却計算書, 貸借対照表.
        for (int i = 0; i < 4; ++i)
            choice.pages[i] = s.ticked(QStringLiteral("chbSND1%1").arg(i + 1));
        // Item 0 (計算シート作成) asks for the calculation sheet.
        choice.calculationSheet = s.choice(QStringLiteral("rgbSND2")) == 0;
        return reports::runBlueReturn(criteriaOf(s), choice, outputChoice(s), display);
    });
    return CriteriaScreen::open(std::move(d), owner);
}

} // namespace zepu::reportscreens
