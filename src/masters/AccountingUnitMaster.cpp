/*
 * Declares the accounting unit master screen AX1010FRM over data::tables::accountingUnits() as a
 * MasterDeclaration: the unit code is the only key, name and classification code are the details,
 * and both unit lists are attached. searchUnit and unitList are plain functions plugged into the
 * declaration. Each answers the picked unit under the key, and nothing when its dialog closes
 * without a pick. openAccountingUnitScreen hands the declaration to MasterScreen::open.
 */
#include "masters/AccountingUnitMaster.h"

#include "data/Tables.h"
#include "masters/AccountingUnitLists.h"
#include "screens/CodePicks.h"

namespace zepu::masters {

using namespace zepu::screens;

namespace {
// F1 on the key: the code search from the unit typed; closed without a pick, the unit stays.
std::optional<QVariantMap> searchUnit(QWidget* owner, const QVariantMap& values) {
    // A missing AATAN reads as 0 and is passed to pickUnit as it is.
    const auto unit = pickUnit(owner, values.value(QStringLiteral("AATAN")).toInt());
    if (!unit) return std::nullopt;
    return QVariantMap{{QStringLiteral("AATAN"), unit->code}};
}

// The lists answer the unit clicked; the key stays after F12.
template <std::optional<int> (*list)(QWidget*, int)>
std::optional<QVariantList> unitList(QWidget* owner, const QVariantList& key) {
    // An empty key list gives unit 0, which the history list takes as every unit.
    const auto unit = list(owner, key.value(0).toInt());
    if (!unit) return std::nullopt;
    // A one-value list, matching the single key field.
    return QVariantList{*unit};
}
} // namespace

MasterDeclaration accountingUnitMaster() {
    // Unlike the account master, the key has no format and no afterSearch, and nextEndsInKeyStep
    // is not set.
    return {
        .formName = QStringLiteral("AX1010FRM"),
        .caption = QStringLiteral("会計単位マスター"),
        .size = QSize(784, 593),
        .table = data::tables::accountingUnits(),
        .masterName = QStringLiteral("会計単位マスター"),
        .keyCaption = QStringLiteral("会計単位"),
        .keyFields = {{.objectName = "fmiAATANe",
                       .column = "AATAN",
                       .caption = "会計単位",
                       .label = "会計単位コード",
                       .kind = FieldKind::Code,
                       .width = 2,
                       .pixelWidth = 55,
                       .checkFailure = "[8011]会計単位コードのチェックでエラーが発生しました",
                       .search = searchUnit}},
        .detailFields = {{.objectName = "fmiAATNMe",
                          .column = "AATNM",
                          .caption = "会計単位名",
                          .label = "会計単位名",
                          .kind = FieldKind::Text,
                          .width = 60,
                          .pixelWidth = 485,
                          .checkFailure = "[8101]会計単位名のチェックでエラーが発生しました"},
                         {.objectName = "fmiAABRCe",
                          .column = "AABRC",
                          .caption = "分類コード",
                          .label = "分類コード",
                          .kind = FieldKind::OptionalCode,
                          .width = 4,
                          .pixelWidth = 80,
                          .checkFailure = "[8104]分類コードのチェックでエラーが発生しました"}},
        .existenceFailure = QStringLiteral("[8013]会計単位マスターのチェックでエラーが発生しました"),
        .nextFailure = QStringLiteral("[0101]会計単位マスターを画面表示に失敗しました"),
        .previousFailure = QStringLiteral("[0103]会計単位マスターを画面表示に失敗しました"),
        .inquiryList = unitList<showAccountingUnitInquiry>,
        .historyList = unitList<showAccountingUnitHistory>,
    };
}

MasterScreen* openAccountingUnitScreen(QWidget* owner) {
    // Builds a new declaration on each call.
    return MasterScreen::open(accountingUnitMaster(), owner);
}

} // namespace zepu::masters
