/*
 * Builds the accounting unit master screen from a spec and hands it to MasterScreen. The spec
 * names the master table AKTNA, the history table CKTNA, one key field, two detail fields and the
 * failure messages. Each of the three overrides reads the unit from the first key value and shows
 * a code search or a list. It gives back the picked unit, or the unit it was given when nothing is
 * picked.
 */
#include "masters/AX1010FRM.h"

#include "data/Settings.h"
#include "masters/AccountingUnitLists.h"
#include "screens/CodeSearchDialog.h"

namespace zepu::masters {

using namespace zepu::screens;

namespace {
MasterSpec accountingUnitSpec() {
    MasterSpec s;
    s.formName = QStringLiteral("AX1010FRM");
    s.caption = QStringLiteral("会計単位マスター");
    s.size = QSize(784, 593);
    s.table = {QStringLiteral("AKTNA"),
               QStringLiteral("CKTNA"),
               {{QStringLiteral("AATAN"), false, 2},
                {QStringLiteral("AAJTC"), true, 1},
                {QStringLiteral("AATNM"), true, 60},
                {QStringLiteral("AABRC"), false, 4}},
               1};
    s.masterName = QStringLiteral("会計単位マスター");
    s.keyCaption = QStringLiteral("会計単位");
    s.keyFields = {{"fmiAATANe", "AATAN", "会計単位", "会計単位コード", FieldKind::Code, 2, 55,
                    "[8011]会計単位コードのチェックでエラーが発生しました"}};
    s.detailFields = {
        {"fmiAATNMe", "AATNM", "会計単位名", "会計単位名", FieldKind::Text, 60, 485,
         "[8101]会計単位名のチェックでエラーが発生しました"},
        {"fmiAABRCe", "AABRC", "分類コード", "分類コード", FieldKind::OptionalCode, 4, 80,
         "[8104]分類コードのチェックでエラーが発生しました"},
    };
    s.existenceFailure = QStringLiteral("[8013]会計単位マスターのチェックでエラーが発生しました");
    s.nextFailure = QStringLiteral("[0101]会計単位マスターを画面表示に失敗しました");
    s.previousFailure = QStringLiteral("[0103]会計単位マスターを画面表示に失敗しました");
    return s;
}
} // namespace

AX1010FRM::AX1010FRM(QWidget* owner) : MasterScreen(accountingUnitSpec(), owner) {
    // Settings set A is picked in the constructor, so it is done before open() sets the mode and
    // starts the screen.
    data::Settings::shared().srINIFILE(data::SettingsSet::A);
}

AX1010FRM* AX1010FRM::open(QWidget* owner) {
    auto* screen = new AX1010FRM(owner);
    screen->iMOD = 2;
    screen->start(QStringLiteral("MOD"));
    return screen;
}

QVariantList AX1010FRM::searchKey(const QVariantList& key) {
    // QList::value gives a default QVariant for an empty key, so the unit is then 0.
    const int unit = key.value(0).toInt();
    // A closed search keeps the key: with unit 5 typed and no pick, the answer is {5}.
    return {pickAccountingUnit(this, unit).value_or(unit)};
}

QVariantList AX1010FRM::inquiryList(const QVariantList& key) {
    const int unit = key.value(0).toInt();
    return {showAccountingUnitInquiry(this, unit).value_or(unit)};
}

QVariantList AX1010FRM::historyList(const QVariantList& key) {
    const int unit = key.value(0).toInt();
    return {showAccountingUnitHistory(this, unit).value_or(unit)};
}

} // namespace zepu::masters
