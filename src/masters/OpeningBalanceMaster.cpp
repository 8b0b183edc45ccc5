/*
 * Declares the opening balance master and a screen subclass that overrides the key, detail and
 * display steps. The four key fields are declared in the order of KeyPart, which part(), box() and
 * keyValues() use as indexes. checkKeyPanel runs the field checks in key order and stops at the
 * first failure. It then requires unit, account and sub-account before checking that the record
 * exists. openOpeningBalanceScreen builds the screen from the declaration and starts it in modify
 * mode.
 */
#include "masters/OpeningBalanceMaster.h"

#include "data/CodeNames.h"
#include "data/Money.h"
#include "data/Tables.h"
#include "masters/AccountKeyFields.h"
#include "masters/BalanceLists.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"

#include <QLineEdit>

namespace zepu::masters {

using namespace zepu::screens;

namespace {

// This order must match keyFields in the declaration, and the clearing loop in showStoredRecord
// walks it from Year to SubAccount.
enum KeyPart { Year, Unit, Account, SubAccount };

const AccountKeyNames accountNames{"fmiAEKMCe", "AEKMC",     "fmoAEKMCe", "fmiAEHKCe",
                                   "AEHKC",     "fmoAEHKCe", "補助科目"};

// Opens the unit picker at the current unit. A cancel gives nothing; a pick fills the code and its
// name, fitted to 60 by TextCodec::fitColumn.
std::optional<QVariantMap> searchUnit(QWidget* owner, const QVariantMap& values) {
    const auto picked = pickUnit(owner, values.value(QStringLiteral("AETAN")).toInt());
    if (!picked) return std::nullopt;
    return QVariantMap{{QStringLiteral("AETAN"), picked->code},
                       {QStringLiteral("fmoAETANe"), platform::TextCodec::fitColumn(picked->name, 60)}};
}

// An account or sub-account of the key must be in the account master (0 is none).
Field mustExist(Field f) {
    f.mustExist = "科目マスターに存在しません";
    return f;
}

// The balance screen: its key checks run in the order that lets a run of balances of one year and
// unit be typed with only the account changing, and a key without a row empties the key.
class OpeningBalanceScreen : public MasterScreen {
public:
    using MasterScreen::MasterScreen;

protected:
    // keyFields.at() indexes by KeyPart, so Account is the third declared key field.
    const Field& part(KeyPart p) const { return declared().keyFields.at(p); }
    QLineEdit* balance() const { return field(QStringLiteral("fmiAEZANe")); }
    QLineEdit* box(KeyPart p) const { return field(QLatin1String(part(p).nameBox)); }
    // An empty text converts to 0, so an empty part and a part typed as "0" both count as missing
    // here.
    bool emptyOrZero(KeyPart p) const { return keyValues().at(p).toLongLong() == 0; }

    void checkKeyPanel() override {
        // Next and previous record check only the unit's name and that the key is complete.
        const bool reduced = checksSuspended();
        if (!reduced && !checkPart(Year)) return;
        if (!checkByName(Unit, reduced)) return;
        // An empty account passes here; the completeness check below refuses it.
        if (!reduced && !checkByName(Account, false)) return;
        // The sub-account's name box is emptied before its check, so no name from an earlier key
        // stays beside it when the check fails or is skipped.
        box(SubAccount)->clear();
        if (!reduced && !checkByName(SubAccount, false)) return;
        // The required parts are tested one at a time in key order. For example, unit 0 with an
        // empty account reports only the unit.
        withMessage(declared().existenceFailure, [&] {
            if (emptyOrZero(Unit)) {
                markError(QStringLiteral("会計単位コードを入力して下さい"), keyEdit(Unit), false);
            } else if (emptyOrZero(Account)) {
                box(Account)->clear();
                markError(QStringLiteral("科目コードを入力して下さい"), keyEdit(Account), false);
            } else if (keyEdit(SubAccount)->text().trimmed().isEmpty()) {
                markError(QStringLiteral("補助科目コードを入力して下さい"), keyEdit(SubAccount), false);
            }
        });
        // Stops on any mark made above. On next or previous, the existence of the key is not
        // checked here.
        if (checkFailed() || reduced) return;
        checkExistence();
    }

    bool checkPart(KeyPart p) {
        checkField(part(p));
        return !checkFailed();
    }

    // A part's checks with its name; while next or previous is checked, its name alone.
    bool checkByName(KeyPart p, bool reduced) {
        // In reduced mode, only the existence check runs, and an AppError leaving it carries the
        // part's own numbered message.
        if (reduced)
            withMessage(QString::fromUtf8(part(p).checkFailure), [&] { checkExists(part(p)); });
        else
            checkField(part(p));
        return !checkFailed();
    }

    // The balance goes through the money type: at most 8 characters with its sign, a whole number.
    void checkDetailsPanel() override {
        // clearMark comes first, so an earlier error mark goes once the text is valid again.
        withMessage(QString::fromUtf8(declared().detailFields.first().checkFailure), [&] {
            QLineEdit* e = balance();
            clearMark(e);
            // The length is counted in UTF-8 bytes, so a full-width digit counts as three.
            // "-1234567" has 8 bytes and passes; "123456789" fails.
            if (e->text().toUtf8().size() > 8)
                markError(QStringLiteral("科目残高が 8文字超え入力されています"), e);
            else if (!data::Money::parse(e->text(), false))
                markError(QStringLiteral("科目残高は数値で入力して下さい"), e);
        });
    }

    // A key without a row (only after next or previous found none) empties the key and its names.
    void showStoredRecord() override {
        withMessage(QStringLiteral("[101]マスターファイルを画面表示に失敗しました"), [&] {
            const auto row = loadStoredRow();
            if (!row) {
                // Year, unit, account and sub-account are all cleared, including the year and unit
                // that are otherwise kept on clear.
                for (int p = Year; p <= SubAccount; ++p) {
                    keyEdit(p)->clear();
                    // box() is tested because a part may have no name box; the year declares none.
                    if (auto* b = box(static_cast<KeyPart>(p))) b->clear();
                }
                return;
            }
            // The sixth column of the loaded row is shown right-aligned in 8 places, so 1234
            // appears as "    1234".
            balance()->setText(QString::asprintf("%8lld", row->at(5).toLongLong()));
            for (const Field& f : declared().keyFields)
                showName(f);
        });
    }
};

} // namespace

// Year and unit are kept on clear, and the next record starts at the account field.
MasterDeclaration openingBalanceMaster() {
    return {
        .formName = QStringLiteral("AX5010FRM"),
        .caption = QStringLiteral("科目残高"),
        .size = QSize(1100, 330),
        .table = data::tables::openingBalances(),
        .masterName = QStringLiteral("科目残高ファイル"),
        .keyCaption = QStringLiteral("年度"),
        .keyFields = {{.objectName = "fmiAENENe",
                       .column = "AENEN",
                       .caption = "年度",
                       .label = "年度",
                       .kind = FieldKind::Code,
                       .width = 4,
                       .pixelWidth = 50,
                       .checkFailure = "[8011]年度のチェックでエラーが発生しました",
                       .keptOnClear = true},
                      {.objectName = "fmiAETANe",
                       .column = "AETAN",
                       .caption = "会計単位",
                       .label = "会計単位コード",
                       .kind = FieldKind::OptionalCode,
                       .width = 2,
                       .pixelWidth = 40,
                       .checkFailure = "[8012]会計単位コードのチェックでエラーが発生しました",
                       .keptOnClear = true,
                       .search = searchUnit,
                       .afterSearch = Field::AfterSearch::MoveOn,
                       .nameBox = "fmoAETANe",
                       .nameBoxWidth = 160,
                       .name =
                           [](const QVariantMap& v) {
                               // The name comes from the AETAN value of the form's values, looked
                               // up in the unit names.
                               return data::CodeNames::unitName(v.value(QStringLiteral("AETAN")).toInt());
                           },
                       .nameOnLeave = true,
                       .mustExist = "会計単位マスターに存在しません"},
                      mustExist(accountKeyField(accountNames, FieldKind::Integer,
                                                "[8013]科目コードのチェックでエラーが発生しました")),
                      mustExist(subAccountKeyField(
                          accountNames, "[8014]補助科目コードのチェックでエラーが発生しました", true))},
        .detailFields = {{.objectName = "fmiAEZANe",
                          .column = "AEZAN",
                          .caption = "残高金額",
                          .label = "科目残高",
                          .kind = FieldKind::Amount,
                          .width = 8,
                          .pixelWidth = 100,
                          .checkFailure = "[8106]科目残高のチェックでエラーが発生しました",
                          .format = "%8d"}},
        .existenceFailure = QStringLiteral("[8015]科目残高ファイルのチェックでエラーが発生しました"),
        .nextFailure = QStringLiteral("[0201]科目残高ファイルを画面表示に失敗しました"),
        .previousFailure = QStringLiteral("[0203]科目残高ファイルを画面表示に失敗しました"),
        .existenceMarkField = Account,
        .nextEndsInKeyStep = true,
        .keyButton = KeyButton::AsF1,
        .existenceMarksInPlace = true,
        .nextStartField = Account,
        .focusAfterKeptKey = true,
        .inquiryList = showOpeningBalanceInquiry,
        .historyList = showOpeningBalanceHistory,
    };
}

MasterScreen* openOpeningBalanceScreen(QWidget* owner) {
    auto* screen = new OpeningBalanceScreen(openingBalanceMaster(), owner);
    screen->startInModify();
    return screen;
}

} // namespace zepu::masters
