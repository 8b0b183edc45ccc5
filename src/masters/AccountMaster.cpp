/*
 * Declares the account master screen AX2010FRM over data::tables::accounts() as a
 * MasterDeclaration. Account and sub-account form the key, name, search letters and class are the
 * details, and the two account lists are attached. The key searches and the class search each
 * return only the picked code under its own column, while the class field's names come from
 * accountClassName. accountList adapts the AccountLists functions to the QVariantList key the
 * screen passes, account first, then sub-account.
 */
#include "masters/AccountMaster.h"

#include "data/CodeNames.h"
#include "data/Tables.h"
#include "masters/AccountClassName.h"
#include "masters/AccountLists.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"

namespace zepu::masters {

using namespace zepu::screens;

namespace {

constexpr int classKind = 2; // account classes in the name table

AccountKey keyOf(const QVariantMap& values) {
    // Missing key columns read as 0.
    return {values.value(QStringLiteral("ABKMC")).toInt(), values.value(QStringLiteral("ABHKC")).toInt()};
}

// F1 on the account lists the accounts; on the sub-account the rows of the account.
FieldSearch accountSearch(bool subAccount) {
    return [subAccount](QWidget* owner, const QVariantMap& values) -> std::optional<QVariantMap> {
        const AccountKey key = keyOf(values);
        if (!subAccount) {
            const auto picked = pickAccount(owner, key.account);
            if (!picked) return std::nullopt;
            // Only the code comes back; unlike the search in accountKeyField, no name box value is
            // returned.
            return QVariantMap{{QStringLiteral("ABKMC"), picked->code}};
        }
        // The sub-account search is given both the typed account and the typed sub-account.
        const auto picked = pickSubAccount(owner, key.account, key.subAccount);
        if (!picked) return std::nullopt;
        return QVariantMap{{QStringLiteral("ABHKC"), picked->code}};
    };
}

// F1 on the class: the classes of the name table.
std::optional<QVariantMap> classSearch(QWidget* owner, const QVariantMap& values) {
    // Looks in name kind 2 with the typed class; a missing class reads as 0.
    const auto picked = pickName(owner, classKind, values.value(QStringLiteral("ABKBN")).toInt());
    if (!picked) return std::nullopt;
    return QVariantMap{{QStringLiteral("ABKBN"), picked->code}};
}

// The list is a template argument, so each instantiation binds one list function and still fits
// the inquiryList and historyList slots, which take an owner and a key list.
template <std::optional<AccountKey> (*list)(QWidget*, const AccountKey&)>
std::optional<QVariantList> accountList(QWidget* owner, const QVariantList& key) {
    // A key list shorter than two values gives 0 for the missing parts.
    const auto picked = list(owner, {key.value(0).toInt(), key.value(1).toInt()});
    if (!picked) return std::nullopt;
    // A clicked row comes back as account then sub-account, the order of the key fields.
    return QVariantList{picked->account, picked->subAccount};
}

} // namespace

MasterDeclaration accountMaster() {
    // After a pick, the account search moves on and the class search goes to the check panel,
    // while the sub-account keeps the default; nextEndsInKeyStep is set here and not in the unit
    // master.
    return {
        .formName = QStringLiteral("AX2010FRM"),
        .caption = QStringLiteral("科目マスター"),
        .size = QSize(784, 593),
        .table = data::tables::accounts(),
        .masterName = QStringLiteral("科目マスター"),
        .keyCaption = QStringLiteral("科目ｺｰﾄﾞ"),
        .keyFields = {{.objectName = "fmiABKMCe",
                       .column = "ABKMC",
                       .caption = "科目ｺｰﾄﾞ",
                       .label = "科目コード",
                       .kind = FieldKind::Code,
                       .width = 4,
                       .pixelWidth = 55,
                       .checkFailure = "[8011]科目コードのチェックでエラーが発生しました",
                       .format = "%4d",
                       .search = accountSearch(false),
                       .afterSearch = Field::AfterSearch::MoveOn},
                      // An empty sub-account is the account itself; anything else must be a number
                      // of at most 3 digits, so a pasted text is never taken for the account's row.
                      {.objectName = "fmiABHKCe",
                       .column = "ABHKC",
                       .caption = "補助科目",
                       .label = "補助科目コード",
                       .kind = FieldKind::Integer,
                       .width = 3,
                       .pixelWidth = 55,
                       .checkFailure = "[8012]補助科目コードのチェックでエラーが発生しました",
                       .format = "%3d",
                       .search = accountSearch(true)}},
        .detailFields =
            {{.objectName = "fmiABKNMe",
              .column = "ABKNM",
              .caption = "科目名称",
              .label = "科目名称",
              .kind = FieldKind::Text,
              .width = 30,
              .pixelWidth = 270,
              .checkFailure = "[8101]科目名称のチェックでエラーが発生しました"},
             {.objectName = "fmiABKKNe",
              .column = "ABKKN",
              .caption = "検索科目文字",
              .label = "科目検索文字",
              .kind = FieldKind::Text,
              .width = 10,
              .pixelWidth = 160,
              .checkFailure = "[8102]科目検索文字のチェックでエラーが発生しました",
              .limitText = "10文字(10ﾊﾞｲﾄ)"},
             {.objectName = "fmiABKBNe",
              .column = "ABKBN",
              .caption = "科目区分",
              .label = "科目区分",
              .kind = FieldKind::Code,
              .width = 1,
              .pixelWidth = 55,
              .checkFailure = "[8103]科目区分のチェックでエラーが発生しました",
              .format = "%1d",
              .search = classSearch,
              .afterSearch = Field::AfterSearch::CheckPanel,
              .nameBox = "fmoABKBNe",
              .nameBoxWidth = 99,
              .name = accountClassName("ABKBN", "AIJ02"),
              .mustExist =
                  "科目区分が名称マスター(科目区分)に存在しません。登録するか、登録のある中から入力して下さい",
              .storedName = accountClassName("ABKBN", "AIJ05", 10)}},
        .existenceFailure = QStringLiteral("[8013]科目マスターのチェックでエラーが発生しました"),
        .nextFailure = QStringLiteral("[0201]科目マスターを画面表示に失敗しました"),
        .previousFailure = QStringLiteral("[0203]科目マスターを画面表示に失敗しました"),
        .nextEndsInKeyStep = true,
        .inquiryList = accountList<showAccountInquiry>,
        .historyList = accountList<showAccountHistory>,
    };
}

// Each call builds a new declaration, so each screen gets its own search closures.
MasterScreen* openAccountScreen(QWidget* owner) {
    return MasterScreen::open(accountMaster(), owner);
}

} // namespace zepu::masters
