/*
 * Declares the description dictionary screen as data for the generic master screen: two key
 * fields, unit then code, and two detail fields, description and account class. The small
 * functions here plug into that declaration. Some are F1 searches, each returning a map of column
 * or name-box values for the panel, or nothing when the pick is cancelled. The others adapt the
 * screen's list key to the two description lists.
 */
#include "masters/DescriptionMaster.h"

#include "data/CodeNames.h"
#include "data/Tables.h"
#include "masters/AccountClassName.h"
#include "masters/DescriptionLists.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"

namespace zepu::masters {

using namespace zepu::screens;
using platform::TextCodec::fitColumn;

namespace {

constexpr int classKind = 2; // account classes in the name table

int valueOf(const QVariantMap& values, const char* column) {
    // A column absent from the map reads as 0.
    return values.value(QLatin1String(column)).toInt();
}

std::optional<QVariantMap> searchUnit(QWidget* owner, const QVariantMap& values) {
    const auto picked = pickUnit(owner, valueOf(values, "ADTAN"));
    if (!picked) return std::nullopt;
    return QVariantMap{{QStringLiteral("ADTAN"), picked->code},
                       {QStringLiteral("fmoADTANe"), fitColumn(picked->name, 60)}};
}

// A search of every unit (unit 0) may pick another unit's description: both key parts take the pick.
std::optional<QVariantMap> searchCode(QWidget* owner, const QVariantMap& values) {
    const auto picked = pickDescription(owner, valueOf(values, "ADTAN"), valueOf(values, "ADTKC"));
    if (!picked) return std::nullopt;
    return QVariantMap{{QStringLiteral("ADTAN"), picked->unit}, {QStringLiteral("ADTKC"), picked->code}};
}

std::optional<QVariantMap> searchClass(QWidget* owner, const QVariantMap& values) {
    // Names of kind 2 are the account classes. The picked name is fitted to 10 for the class name
    // box.
    const auto picked = pickName(owner, classKind, valueOf(values, "ADKBN"));
    if (!picked) return std::nullopt;
    return QVariantMap{{QStringLiteral("ADKBN"), picked->code},
                       {QStringLiteral("fmoADKBNe"), fitColumn(picked->name, 10)}};
}

// Adapts a description list to the key form the declaration expects. Element 0 is the unit and
// element 1 the code, and missing elements read as 0; the picked key goes back in the same order.
template <std::optional<DescriptionKey> (*list)(QWidget*, const DescriptionKey&)>
std::optional<QVariantList> descriptionList(QWidget* owner, const QVariantList& key) {
    const auto picked = list(owner, {key.value(0).toInt(), key.value(1).toInt()});
    if (!picked) return std::nullopt;
    return QVariantList{picked->unit, picked->code};
}

} // namespace

MasterDeclaration descriptionMaster() {
    // The order of the key fields matters: the unit is field 0 and the code field 1, which
    // nextStartField refers to. The unit is kept on clear, named when left and must exist in the
    // unit master. The class field shows its name from AIJ02 and takes its stored name from AIJ05,
    // fitted to 10.
    return {
        .formName = QStringLiteral("AX4010FRM"),
        .caption = QStringLiteral("摘要辞書マスター"),
        .size = QSize(784, 593),
        .table = data::tables::descriptions(),
        .masterName = QStringLiteral("摘要辞書マスター"),
        .keyCaption = QStringLiteral("会計単位"),
        .keyFields =
            {{.objectName = "fmiADTANe",
              .column = "ADTAN",
              .caption = "会計単位",
              .label = "会計単位コード",
              .kind = FieldKind::Code,
              .width = 2,
              .pixelWidth = 40,
              .checkFailure = "[8011]会計単位コードのチェックでエラーが発生しました",
              .keptOnClear = true,
              .search = searchUnit,
              .nameBox = "fmoADTANe",
              .nameBoxWidth = 250,
              .name = [](const QVariantMap& v) { return data::CodeNames::unitName(valueOf(v, "ADTAN")); },
              .nameOnLeave = true,
              .mustExist = "会計単位マスターに存在しません"},
             {.objectName = "fmiADTKCe",
              .column = "ADTKC",
              .caption = "摘要ｺｰﾄﾞ",
              .label = "摘要コード",
              .kind = FieldKind::Code,
              .width = 5,
              .pixelWidth = 60,
              .checkFailure = "[8012]摘要コードのチェックでエラーが発生しました",
              .search = searchCode}},
        .detailFields =
            {{.objectName = "fmiADTKYe",
              .column = "ADTKY",
              .caption = "摘要",
              .label = "摘要",
              .kind = FieldKind::Text,
              .width = 50,
              .pixelWidth = 400,
              .checkFailure = "[8101]摘要のチェックでエラーが発生しました"},
             {.objectName = "fmiADKBNe",
              .column = "ADKBN",
              .caption = "区分",
              .label = "区分",
              .kind = FieldKind::Code,
              .width = 1,
              .pixelWidth = 40,
              .checkFailure = "[8103]区分のチェックでエラーが発生しました",
              .format = "%1d",
              .search = searchClass,
              .afterSearch = Field::AfterSearch::CheckPanel,
              .nameBox = "fmoADKBNe",
              .nameBoxWidth = 99,
              .name = accountClassName("ADKBN", "AIJ02"),
              .mustExist =
                  "科目区分が名称マスター(科目区分)に存在しません。登録するか、登録のある中から入力して下さい",
              .storedName = accountClassName("ADKBN", "AIJ05", 10),
              .emptyText = "科目区分を入力して下さい"}},
        .existenceFailure = QStringLiteral("[8013]会計単位マスターのチェックでエラーが発生しました"),
        .nextFailure = QStringLiteral("[0201]摘要辞書マスターを画面表示に失敗しました"),
        .previousFailure = QStringLiteral("[0203]摘要辞書マスターを画面表示に失敗しました"),
        .existenceMarkField = 1,
        .deleteMarkField = 0,
        .nextEndsInKeyStep = true,
        .keyButton = KeyButton::AsF1,
        .nextStartField = 1, // the clear keeps the unit: an empty code starts from the key saved
        .focusAfterKeptKey = true,
        .inquiryList = descriptionList<showDescriptionInquiry>,
        .historyList = descriptionList<showDescriptionHistory>,
    };
}

MasterScreen* openDescriptionScreen(QWidget* owner) {
    // The generic screen is opened directly; unlike the name screen, no subclass adds checks.
    return MasterScreen::open(descriptionMaster(), owner);
}

} // namespace zepu::masters
