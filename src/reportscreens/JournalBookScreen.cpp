/*
 * Declares the journal book screen: its range rows, its two radio groups, what the voucher list
 * fills and focuses, and a run that builds a JournalBook from the checked fields.
 * journalBookCriteria lists the ranges in screen order, and criteriaOf reads the same field names
 * back when a run is confirmed, so a renamed field must change in both. openJournalBookScreen puts
 * them into one declaration and opens the screen.
 */
#include "reportscreens/JournalBookScreen.h"

#include "reports/JournalBook.h"
#include "reportscreens/BookReport.h"
#include "screens/CriteriaScreen.h"

namespace zepu::reportscreens {

using namespace screens;

namespace {

// The journal book's criteria as its fields and options hold them.
reports::JournalCriteria criteriaOf(const CriteriaScreen& s) {
    // Designated initializers must follow the declaration order of JournalCriteria's members;
    // `order` is the rgbJUN index, 0 for 取引NO順 and 1 for 取引日順.
    return {.year = s.year(),
            .yearText = s.text(Criteria::yearField),
            .unit = s.range("fmiTANFRe", "fmiTANTOe"),
            .voucher = s.range("fmiTNOFRe", "fmiTNOTOe"),
            .date = s.range("fmiYMDFRe", "fmiYMDTOe"),
            .description = s.range("fmiTKCFRe", "fmiTKCTOe"),
            .debitAccount = s.range("fmiKMC1FRe", "fmiKMC1TOe"),
            .debitSub = s.range("fmiHKC1FRe", "fmiHKC1TOe"),
            .creditAccount = s.range("fmiKMC2FRe", "fmiKMC2TOe"),
            .creditSub = s.range("fmiHKC2FRe", "fmiHKC2TOe"),
            .amount = s.range("fmiKINFRe", "fmiKINTOe"),
            .memo = s.memoRange("fmiMEMFRe", "fmiMEMTOe"),
            .order = s.choice(QStringLiteral("rgbJUN")),
            .taxSetting = s.taxSetting()};
}

} // namespace

CriteriaFields journalBookCriteria() {
    using K = RangeKind;
    CriteriaFields f;
    // dependsOn counts positions in this list from 0 (unit 0, voucher 1, date 2, description 3,
    // debit account 4, debit sub-account 5, credit account 6, credit sub-account 7, amount 8, memo
    // 9), so each sub-account row points at its own account row; inserting a row shifts these. The
    // failure numbers run from 8014 to 8031 in row order.
    f.ranges = {
        CriteriaRows::unit(),
        {.kind = K::Number,
         .caption = "取引NO",
         .stem = "取引NO",
         .from = "fmiTNOFRe",
         .to = "fmiTNOTOe",
         .longest = 6,
         .pixelWidth = 120,
         .fromFailure = "[8014]取引NO開始のチェックでエラーが発生しました",
         .toFailure = "[8015]取引NO終了のチェックでエラーが発生しました"},
        CriteriaRows::date("[8016]日付開始のチェックでエラーが発生しました",
                           "[8017]日付終了のチェックでエラーが発生しました"),
        CriteriaRows::description("[8018]摘要コード開始のチェックでエラーが発生しました",
                                  "[8019]摘要コード終了のチェックでエラーが発生しました"),
        {.kind = K::Account,
         .caption = "借方科目",
         .stem = "借方科目",
         .from = "fmiKMC1FRe",
         .to = "fmiKMC1TOe",
         .fromName = "fmoKMC1FRe",
         .toName = "fmoKMC1TOe",
         .fromKey = "KMC1FR",
         .toKey = "KMC1TO",
         .longest = 4,
         .fromFailure = "[8020]借方科目開始のチェックでエラーが発生しました",
         .toFailure = "[8021]借方科目終了のチェックでエラーが発生しました"},
        {.kind = K::SubAccount,
         .caption = "借方補助",
         .stem = "借方補助科目",
         .from = "fmiHKC1FRe",
         .to = "fmiHKC1TOe",
         .fromName = "fmoHKC1FRe",
         .toName = "fmoHKC1TOe",
         .fromKey = "HKC1FR",
         .toKey = "HKC1TO",
         .longest = 3,
         .fromFailure = "[8022]借方補助科目開始のチェックでエラーが発生しました",
         .toFailure = "[8023]借方補助科目終了のチェックでエラーが発生しました",
         .dependsOn = 4,
         .dependsStem = "借方科目コード"},
        {.kind = K::Account,
         .caption = "貸方科目",
         .stem = "貸方科目",
         .from = "fmiKMC2FRe",
         .to = "fmiKMC2TOe",
         .fromName = "fmoKMC2FRe",
         .toName = "fmoKMC2TOe",
         .fromKey = "KMC2FR",
         .toKey = "KMC2TO",
         .longest = 4,
         .fromFailure = "[8024]貸方科目開始のチェックでエラーが発生しました",
         .toFailure = "[8025]貸方科目終了のチェックでエラーが発生しました",
         .fromSkippedUnlessInteger = true},
        {.kind = K::SubAccount,
         .caption = "貸方補助",
         .stem = "貸方補助科目",
         .from = "fmiHKC2FRe",
         .to = "fmiHKC2TOe",
         .fromName = "fmoHKC2FRe",
         .toName = "fmoHKC2TOe",
         .fromKey = "HKC2FR",
         .toKey = "HKC2TO",
         .longest = 3,
         .fromFailure = "[8026]貸方補助科目開始のチェックでエラーが発生しました",
         .toFailure = "[8027]貸方補助科目終了のチェックでエラーが発生しました",
         .dependsOn = 6,
         .dependsStem = "貸方科目コード"},
        {.kind = K::Amount,
         .caption = "金　額",
         .stem = "金額",
         .from = "fmiKINFRe",
         .to = "fmiKINTOe",
         .longest = 8,
         .pixelWidth = 120,
         .fromFailure = "[8028]金額開始のチェックでエラーが発生しました",
         .toFailure = "[8029]金額終了のチェックでエラーが発生しました"},
        CriteriaRows::memo("[8030]メモ開始のチェックでエラーが発生しました",
                           "[8031]メモ終了のチェックでエラーが発生しました"),
    };
    return f;
}

CriteriaScreen* openJournalBookScreen(QWidget* owner) {
    CriteriaDeclaration d;
    d.formName = QStringLiteral("AP1010FRM");
    d.caption = QStringLiteral("仕訳帳");
    d.fields = journalBookCriteria();
    // rgbPRT is read by outputChoice as 0 print and 1 workbook; rgbJUN becomes the book's order.
    d.groups = {{.name = "rgbPRT",
                 .caption = "出力選択",
                 .items = {QStringLiteral("印刷"), QStringLiteral("EXCEL")},
                 .tabStop = true},
                {.name = "rgbJUN",
                 .caption = "出力順序",
                 .items = {QStringLiteral("取引NO順"), QStringLiteral("取引日順")}}};
    // The tax setting read here is what criteriaOf passes on as taxSetting.
    d.readsTaxSetting = true;
    // The voucher chosen in the list goes into the voucher number range, named by its FROM field.
    d.voucherFills = {QStringLiteral("fmiTNOFRe")};
    // The focus candidates after the voucher list, in order: year, unit FROM and TO, voucher FROM
    // and TO, then date FROM.
    d.voucherFocus = {QStringLiteral("fmiNENe"),   QStringLiteral("fmiTANFRe"), QStringLiteral("fmiTANTOe"),
                      QStringLiteral("fmiTNOFRe"), QStringLiteral("fmiTNOTOe"), QStringLiteral("fmiYMDFRe")};
    // The lambda captures nothing: each confirmed run builds a fresh book from the screen.
    d.report = bookReport(
        [](const CriteriaScreen& s) { return std::make_unique<reports::JournalBook>(criteriaOf(s)); });
    return CriteriaScreen::open(std::move(d), owner);
}

} // namespace zepu::reportscreens
