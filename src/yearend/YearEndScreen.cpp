#include "yearend/YearEndScreen.h"

#include "reportscreens/ReportCriteriaScreen.h"
#include "yearend/YearEndCarryForward.h"

namespace zepu::yearend {

using reports::Criteria::valueOf;

reports::CriteriaFields yearEndCriteria() {
    reports::CriteriaFields f;
    f.ranges = {reports::CriteriaRows::unit(), reports::CriteriaRows::account(), reports::CriteriaRows::subAccount(1)};
    for (reports::CriteriaRange& r : f.ranges) r.openWithoutTo = true;
    f.ranges[1].fromSkippedUnlessInteger = true;
    return f;
}

reports::ReportCriteriaScreen* openYearEndScreen(QWidget* owner) {
    reports::ReportCriteriaDeclaration d;
    d.formName = QStringLiteral("AU1010FRM");
    d.caption = QStringLiteral("科目残高更新");
    d.fields = yearEndCriteria();
    d.groups = {{.name = "rgbSND", .caption = "作成年度の残高データ",
                 .items = {QStringLiteral("全データ削除後作成"), QStringLiteral("作成対象のみ削除後作成")}}};
    d.voucherFocus = {QStringLiteral("fmiNENe"), QStringLiteral("fmiTANFRe"), QStringLiteral("fmiTANTOe"), QStringLiteral("fmiKMCFRe")};
    d.proposedYearAfterProcessing = 1;
    d.texts = {.hint = {},
               .confirmCaption = QStringLiteral("更新の確認"),
               .question = QStringLiteral("更新してもよいですか？"),
               .running = QStringLiteral("ただいま更新中です"),
               .done = QStringLiteral("更新処理が終了しました"),
               .cancelled = QStringLiteral("更新を取り消しました")};
    d.work = [](const reports::ReportCriteriaScreen& s, const reports::RunProgress& progress) {
        const auto range = [&s](const char* from, const char* to) {
            return CodeRange{valueOf(s.text(QString::fromLatin1(from))), valueOf(s.text(QString::fromLatin1(to)))};
        };
        const CarryForwardRequest request{.year = valueOf(s.text(reports::Criteria::yearField)),
                                          .units = range("fmiTANFRe", "fmiTANTOe"),
                                          .accounts = range("fmiKMCFRe", "fmiKMCTOe"),
                                          .subAccounts = range("fmiHKCFRe", "fmiHKCTOe"),
                                          .deleteAll = s.choice(QStringLiteral("rgbSND")) == 0};
        return carryForward(request, progress) == CarryForwardOutcome::Done;
    };
    return reports::ReportCriteriaScreen::open(std::move(d), owner);
}

} // namespace zepu::yearend
