#include "yearend/YearEndScreen.h"

#include "journal/VoucherLists.h"
#include "screens/CriteriaScreen.h"
#include "yearend/YearEndCarryForward.h"

namespace zepu::yearend {

using screens::CriteriaScreen;

namespace {

// The run the screen's fields ask for, typed once.
CarryForwardRequest requestOf(const CriteriaScreen& s) {
    return {.year = s.year(),
            .units = s.range("fmiTANFRe", "fmiTANTOe"),
            .accounts = s.range("fmiKMCFRe", "fmiKMCTOe"),
            .subAccounts = s.range("fmiHKCFRe", "fmiHKCTOe"),
            .deleteAll = s.choice(QStringLiteral("rgbSND")) == 0};
}

// The voucher inquiry list of journal entry as the picker of year and unit.
std::optional<screens::PickedVoucher> pickFromVoucherList(QWidget* owner,
                                                          const screens::PickedVoucher& start) {
    const auto row = journal::showVoucherInquiry(owner, {.year = start.year, .unit = start.unit});
    if (!row) return std::nullopt;
    return screens::PickedVoucher{.year = row->year, .unit = row->unit, .voucher = row->voucher};
}

} // namespace

screens::CriteriaFields yearEndCriteria() {
    screens::CriteriaFields f;
    f.ranges = {screens::CriteriaRows::unit(), screens::CriteriaRows::account(),
                screens::CriteriaRows::subAccount(1)};
    for (screens::CriteriaRange& r : f.ranges)
        r.openWithoutTo = true;
    f.ranges[1].fromSkippedUnlessInteger = true;
    return f;
}

CriteriaScreen* openYearEndScreen(QWidget* owner) {
    screens::CriteriaDeclaration d;
    d.formName = QStringLiteral("AU1010FRM");
    d.caption = QStringLiteral("科目残高更新");
    d.yearCaption = "作成年度";
    d.fields = yearEndCriteria();
    d.editsTakeCheckedLengths = true;
    d.groups = {{.name = "rgbSND",
                 .caption = "作成年度の残高データ",
                 .items = {QStringLiteral("全データ削除後作成"), QStringLiteral("作成対象のみ削除後作成")},
                 .tabStop = true}};
    d.voucherFocus = {QStringLiteral("fmiNENe"), QStringLiteral("fmiTANFRe"), QStringLiteral("fmiTANTOe"),
                      QStringLiteral("fmiKMCFRe")};
    d.voucherPicker = pickFromVoucherList;
    d.proposedYearAfterProcessing = 1;
    // A run that would create nothing, or carry nothing, is refused before the question: on the
    // range that selects nothing, or on the year whose previous year is empty.
    d.afterChecks = [](const CriteriaScreen& s) -> std::optional<screens::CriteriaFault> {
        const CarryForwardRequest request = requestOf(s);
        const EmptyRun why = emptyRun(request);
        if (!why) return std::nullopt;
        const char* field = why.missing == EmptyRun::Missing::Unit      ? "fmiTANFRe"
                            : why.missing == EmptyRun::Missing::Account ? "fmiKMCFRe"
                                                                        : "fmiNENe";
        return screens::CriteriaFault{QString::fromLatin1(field), emptyRunRefusal(why, request.year)};
    };
    d.texts = {.hint = {},
               .confirmCaption = QStringLiteral("更新の確認"),
               .question = QStringLiteral("更新してもよいですか？"),
               .running = QStringLiteral("ただいま更新中です"),
               .done = QStringLiteral("更新処理が終了しました"),
               .cancelled = QStringLiteral("更新を取り消しました")};
    // "Delete all" with a range rebuilds only the range: the question says what goes.
    d.question = [](const CriteriaScreen& s) {
        const CarryForwardRequest request = requestOf(s);
        if (!replacesEveryUnit(request)) return QString();
        return QStringLiteral(
                   "%1年度の残高データは全会計単位分を削除し、指定した範囲の分だけを作成します。\n更新してもよいですか？")
            .arg(request.year);
    };
    d.work = [](const CriteriaScreen& s, const screens::RunProgress& progress) {
        return carryForward(requestOf(s), progress) == CarryForwardOutcome::Done;
    };
    return CriteriaScreen::open(std::move(d), owner);
}

} // namespace zepu::yearend
