/*
 * Declares the cash book and general ledger screens, which share one set of ranges and options and
 * differ in form name, caption, fixed account range and the field focused after the voucher list.
 * ledgerCriteria builds the ranges, openLedgerScreen chooses per kind and opens the screen, and
 * criteriaOf turns the options into flags and, through readBookRanges, reads year and the unit,
 * account, sub-account and date ranges.
 */
#include "reportscreens/LedgerScreens.h"

#include "reports/LedgerBook.h"
#include "reportscreens/BookReport.h"
#include "screens/CriteriaScreen.h"

namespace zepu::reportscreens {

using namespace screens;
using reports::LedgerBook;

CriteriaFields ledgerCriteria(bool cashAccount) {
    CriteriaFields f;
    f.ranges = {
        CriteriaRows::unit(),
        CriteriaRows::account(),
        CriteriaRows::subAccount(1),
        CriteriaRows::date("[8018]日付開始のチェックでエラーが発生しました",
                           "[8019]日付終了のチェックでエラーが発生しました"),
        CriteriaRows::description("[8020]摘要コード開始のチェックでエラーが発生しました",
                                  "[8021]摘要コード終了のチェックでエラーが発生しました"),
        CriteriaRows::memo("[8022]メモ開始のチェックでエラーが発生しました",
                           "[8023]メモ終了のチェックでエラーが発生しました"),
    };
    // Indices follow the list above: 1 is the account row and 2 the sub-account row.
    f.ranges[2].afterToSearch = "fmiTKCFRe";
    if (cashAccount) {
        // The cash book pins the account to 1010 and its sub-accounts to 0 through 999.
        f.ranges[1].fixedFrom = "1010";
        f.ranges[1].fixedTo = "1010";
        f.ranges[2].fixedFrom = "0";
        f.ranges[2].fixedTo = "999";
    }
    return f;
}

namespace {

// The ledgers' criteria as their fields and options hold them; the cash book's fixed account range
// is read like the others.
reports::LedgerCriteria criteriaOf(const CriteriaScreen& s) {
    // Options become flags: rgbZAN item 0 (する) prints the opening lines, rgbSND1 item 1 (全て対象)
    // takes every row, rgbSND2 item 1 (印刷しない) leaves household accounts out.
    reports::LedgerCriteria c{.description = s.range("fmiTKCFRe", "fmiTKCTOe"),
                              .memo = s.memoRange("fmiMEMFRe", "fmiMEMTOe"),
                              .openingLines = s.choice(QStringLiteral("rgbZAN")) == 0,
                              .allRows = s.choice(QStringLiteral("rgbSND1")) == 1,
                              .householdNever = s.choice(QStringLiteral("rgbSND2")) == 1};
    // Fills year, unit, account, sub-account and date, which the initializer above leaves at their
    // defaults.
    readBookRanges(s, c);
    return c;
}

CriteriaScreen* openLedgerScreen(LedgerBook::Kind kind, QWidget* owner) {
    const bool cash = kind == LedgerBook::Kind::CashBook;
    CriteriaDeclaration d;
    d.formName = cash ? QStringLiteral("AP2010FRM") : QStringLiteral("AP3010FRM");
    d.caption = cash ? QStringLiteral("現金出納帳") : QStringLiteral("総勘定元帳");
    d.fields = ledgerCriteria(cash);
    d.groups = {{.name = "rgbPRT",
                 .caption = "出力選択",
                 .items = {QStringLiteral("印刷"), QStringLiteral("EXCEL")},
                 .tabStop = true},
                {.name = "rgbZAN",
                 .caption = "繰越残高の印字",
                 .items = {QStringLiteral("する"), QStringLiteral("しない")}},
                {.name = "rgbSND1",
                 .caption = "出力対象",
                 .items = {QStringLiteral("実績あり"), QStringLiteral("全て対象")}},
                {.name = "rgbSND2",
                 .caption = "家計科目印刷",
                 .items = {QStringLiteral("実績ある時のみ"), QStringLiteral("印刷しない")}}};
    // After the voucher list: the first of year and unit range still empty, else the first range
    // the user can type in (the cash book's account is fixed).
    d.voucherFocus = {QStringLiteral("fmiNENe"), QStringLiteral("fmiTANFRe"), QStringLiteral("fmiTANTOe")};
    // The fourth candidate is the date FROM for the cash book, whose account cannot be typed, else
    // the account FROM.
    d.voucherFocus << (cash ? QStringLiteral("fmiYMDFRe") : QStringLiteral("fmiKMCFRe"));
    d.report = bookReport(
        [kind](const CriteriaScreen& s) { return std::make_unique<LedgerBook>(kind, criteriaOf(s)); });
    return CriteriaScreen::open(std::move(d), owner);
}

} // namespace

CriteriaScreen* openCashBookScreen(QWidget* owner) {
    return openLedgerScreen(LedgerBook::Kind::CashBook, owner);
}

CriteriaScreen* openGeneralLedgerScreen(QWidget* owner) {
    return openLedgerScreen(LedgerBook::Kind::GeneralLedger, owner);
}

} // namespace zepu::reportscreens
