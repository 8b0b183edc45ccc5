/*
 * Declares the aggregation settings maintenance screen and opens it. The declaration names the
 * table, the three key fields (statement code, account, sub-account), the two position fields and
 * the grid, and a MasterScreen subclass adds its own key checks and a bulk-creation button. The
 * key panel check runs the three keys in order, stops at the first failure, and ends with the
 * existence check. The account and sub-account of the last write are kept in a function-level
 * static, so the next screen opened starts from them with statement code 0. The bulk button asks
 * first, runs createAggregationSettings under the save status, and clears the screen after a No or
 * a successful run; a failed run leaves the screen as it is.
 */
#include "masters/AggregationSettingMaster.h"

#include "data/CodeNames.h"
#include "data/Tables.h"
#include "masters/AccountKeyFields.h"
#include "masters/AggregationBulkCreation.h"
#include "masters/BalanceLists.h"
#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"
#include "screens/ModeSwitch.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace zepu::masters {

using namespace zepu::screens;

namespace {

// These values index both declared().keyFields and keyValues(), so their order must match the key
// fields in aggregationSettingMaster: statement code 0, account 1, sub-account 2. Account also
// serves as the existence mark field and the field where next and previous start.
enum KeyPart { Code, Account, SubAccount };

// Object names, columns and name boxes of the account and sub-account key fields, plus the
// sub-account caption; accountKeyField and subAccountKeyField build the two key fields from them.
const AccountKeyNames accountNames{"fmiAFKMCe", "AFKMC",     "fmoAFKMCe",   "fmiAFHKCe",
                                   "AFHKC",     "fmoAFHKCe", "補助科目ｺｰﾄﾞ"};

constexpr int statementLines = 3; // the name-table kind of the statements' lines

// Opens the name picker of the statements' kind, positioned on the code now in the field. A pick
// returns the code and its name, fitted to 10 by TextCodec, for the name box; a cancel returns
// nothing, so both fields stay as they were.
std::optional<QVariantMap> searchStatementCode(QWidget* owner, const QVariantMap& values) {
    const auto picked = pickName(owner, statementLines, values.value(QStringLiteral("AFSKC")).toInt());
    if (!picked) return std::nullopt;
    return QVariantMap{{QStringLiteral("AFSKC"), picked->code},
                       {QStringLiteral("fmoAFSKCe"), platform::TextCodec::fitColumn(picked->name, 10)}};
}

// The title is read as UTF-8 because the callers pass Japanese literals; every other member keeps
// its default.
GridColumn gridColumn(const char* title, const char* field, int width) {
    GridColumn c;
    c.caption = QString::fromUtf8(title);
    c.field = QLatin1String(field);
    c.width = width;
    return c;
}

// The account and sub-account of the last setting written outlive the screen; its statement code
// does not. // iSVKMC, iSVHKC
QVariantList& savedAccount() {
    // One instance per program run, starting at account 0 and sub-account 0 until the first screen
    // is closed.
    static QVariantList key{0, 0};
    return key;
}

// The settings screen: key checks with the statement code's name, next and previous without key
// checks, and the bulk creation from the accounts.
class AggregationSettingScreen : public MasterScreen {
public:
    AggregationSettingScreen(MasterDeclaration declared, QWidget* owner)
        : MasterScreen(std::move(declared), owner) {
        // The statement code is always reset to 0. Example: a screen closed after writing {5,
        // 1100, 2} saves {1100, 2}, and the next screen starts from {0, 1100, 2}.
        setLastWrittenKey({0, savedAccount().at(0), savedAccount().at(1)});
        auto* create = new QPushButton(QStringLiteral("一括作成"), keyPanel());
        create->setObjectName(QStringLiteral("btnCRT"));
        // Auto-default off and click-only focus keep Enter in a key field from firing the bulk
        // run, and keep tabbing from landing on the button.
        create->setAutoDefault(false);
        create->setFocusPolicy(Qt::ClickFocus);
        // The key panel's layout is taken to be a QHBoxLayout; the button goes in before its last
        // item.
        auto* row = static_cast<QHBoxLayout*>(keyPanel()->layout());
        row->insertWidget(row->count() - 1, create);
        connect(create, &QPushButton::clicked, this, [this] { createFromAccounts(); });
    }
    ~AggregationSettingScreen() override {
        // Only a three-part key is saved; mid(1) drops the statement code and keeps account and
        // sub-account.
        if (lastWrittenKey().size() == 3) savedAccount() = lastWrittenKey().mid(1);
    }

protected:
    const Field& part(KeyPart p) const { return declared().keyFields.at(p); }

    void checkKeyPanel() override {
        // While checks are suspended, only the names beside the keys are refreshed, and no check
        // or existence test runs.
        if (checksSuspended()) {
            for (const Field& f : declared().keyFields)
                showName(f);
            return;
        }
        // The name box is cleared first, so a field that fails its check never shows the previous
        // key's name. A sub-account of 0 stands for the account itself and needs no name row.
        // Otherwise checkName looks the name up and reports `missing`, with the field's own
        // failure message if the lookup throws.
        const auto byName = [&](KeyPart p, const QString& missing, bool zeroNeedsNoName = false) {
            field(QLatin1String(part(p).nameBox))->clear();
            checkField(part(p));
            if (checkFailed() || (zeroNeedsNoName && keyValues().at(p).toLongLong() == 0)) return;
            withMessage(QString::fromUtf8(part(p).checkFailure), [&] { checkName(part(p), missing); });
        };
        // Code, then account, then sub-account: each step returns on failure, so a later key is
        // never checked after an earlier one has failed.
        byName(
            Code,
            QStringLiteral(
                "集計コードが名称マスター(集計コード)に存在しません。登録するか、登録のある中から入力して下さい"));
        if (checkFailed()) return;
        byName(Account, QStringLiteral("科目マスターに存在しません"));
        if (checkFailed()) return;
        byName(SubAccount, QStringLiteral("科目マスターに存在しません"), true);
        if (checkFailed()) return;
        // The existence test runs only once all three keys have passed.
        checkExistence();
    }

    // A row loaded by next or previous is confirmed at once in the delete and display modes.
    void afterNextRecord() override { runFrom(mode() >= ModeSwitch::Delete ? Step::CTL9 : Step::CTL1); }

private:
    // btnCRTClick: outside the step machine; the screen is cleared after the run or the No.
    void createFromAccounts() {
        // When focusOnFunctionKey(2, 13) returns true, nothing is asked, run or cleared.
        if (focusOnFunctionKey(2, 13)) return;
        // The run clears every position set so far: the question says so.
        if (platform::Prompter::confirm(
                QStringLiteral("更新の確認"),
                QStringLiteral("設定済みの集計位置はすべて消去されます。更新してもよいですか？"))) {
            // done is set only after saveUnderStatus returns. If guarded comes back without the
            // lambda finishing, done stays false and the entered values stay on screen.
            bool done = false;
            guarded([&] {
                saveUnderStatus([] { createAggregationSettings(QDateTime::currentDateTime()); });
                done = true;
            });
            if (!done) return; // the line says the update failed
        }
        // This is reached after a No and after a successful run; the step machine restarts from
        // CLR, which clears the screen.
        guarded([this] { runFrom(Step::CLR); });
    }
};

} // namespace

// The key fields are listed in KeyPart order. The statement code survives a clear and shows its
// name on leave. The grid's SELECT takes the account name from the AKMKA row with sub-account 0
// and the sub-account name only for a nonzero sub-account. Its LEFT JOINs keep settings whose
// names are missing.
MasterDeclaration aggregationSettingMaster() {
    return {
        .formName = QStringLiteral("AX6010FRM"),
        .caption = QStringLiteral("集計設定ファイル"),
        .size = QSize(1100, 700),
        .table = data::tables::aggregationSettings(),
        .masterName = QStringLiteral("集計設定ファイル"),
        .keyCaption = QStringLiteral("集計コード"),
        .keyFields = {{.objectName = "fmiAFSKCe",
                       .column = "AFSKC",
                       .caption = "集計コード",
                       .label = "集計コード",
                       .kind = FieldKind::Code,
                       .width = 2,
                       .pixelWidth = 40,
                       .checkFailure = "[8011]集計コードのチェックでエラーが発生しました",
                       .keptOnClear = true,
                       .search = searchStatementCode,
                       .afterSearch = Field::AfterSearch::MoveOn,
                       .nameBox = "fmoAFSKCe",
                       .nameBoxWidth = 120,
                       .name =
                           [](const QVariantMap& v) {
                               // The name comes from ANAMA by the code stored in AFSKC, converted
                               // to int.
                               return data::CodeNames::statementName(
                                   v.value(QStringLiteral("AFSKC")).toInt());
                           },
                       .nameOnLeave = true},
                      accountKeyField(accountNames, FieldKind::Code,
                                      "[8012]科目コードのチェックでエラーが発生しました"),
                      subAccountKeyField(accountNames, "[8013]補助科目コードのチェックでエラーが発生しました",
                                         false)},
        .detailFields = {{.objectName = "fmiAFSI1e",
                          .column = "AFSI1",
                          .caption = "集計位置　縦",
                          .label = "集計位置縦",
                          .kind = FieldKind::Amount,
                          .width = 3,
                          .pixelWidth = 50,
                          .checkFailure = "[8014]集計位置縦のチェックでエラーが発生しました",
                          .format = "%3d"},
                         {.objectName = "fmiAFSI2e",
                          .column = "AFSI2",
                          .caption = "横",
                          .label = "集計位置横",
                          .kind = FieldKind::Integer,
                          .width = 3,
                          .pixelWidth = 50,
                          .checkFailure = "[8015]集計位置横のチェックでエラーが発生しました",
                          .format = "%3d",
                          .marksInPlace = true}},
        .existenceFailure = QStringLiteral("[8016]集計設定ファイルのチェックでエラーが発生しました"),
        .nextFailure = QStringLiteral("[0201]集計設定ファイルの画面表示に失敗しました"),
        .previousFailure = QStringLiteral("[0203]集計設定ファイルの画面表示に失敗しました"),
        .existenceMarkField = Account,
        .nextEndsInKeyStep = true,
        .save = SaveKind::AddUnderChangeMessage,
        .keyButton = KeyButton::None,
        .existenceMarksInPlace = true,
        .nextStartField = Account,
        .focusAfterKeptKey = true,
        .grid =
            MasterGrid{
                .objectName = QStringLiteral("MD1DBG"),
                .panelName = QStringLiteral("PNL040"),
                .columns = {gridColumn("集計", "AFSKC", 45), gridColumn("集計名称", "AFSKCNM", 90),
                            gridColumn("科目", "AFKMC", 50), gridColumn("科目名", "AFKMCNM", 160),
                            gridColumn("補助科目", "AFHKC", 65), gridColumn("補助科目名", "AFHKCNM", 140),
                            gridColumn("集計位置縦", "AFSI1", 90), gridColumn("集計位置横", "AFSI2", 90)},
                .statement = QStringLiteral(
                    "SELECT AFSKC,AFKMC,M01.ABKNM AS AFKMCNM,AFHKC,M02.ABKNM AS AFHKCNM,"
                    "AFJTC,AFSI1,AFSI2,M03.AIJ05 AS AFSKCNM FROM ASTSA"
                    " LEFT JOIN AKMKA M01 ON M01.ABKMC=AFKMC AND M01.ABHKC=0"
                    " LEFT JOIN AKMKA M02 ON M02.ABKMC=AFKMC AND M02.ABHKC=AFHKC AND M02.ABHKC<>0"
                    " LEFT JOIN ANAMA M03 ON M03.AIKBN =03   AND M03.AICOD=AFSKC"
                    " ORDER BY AFSKC,AFKMC,AFHKC"),
                .keyFields = {QStringLiteral("AFSKC"), QStringLiteral("AFKMC"), QStringLiteral("AFHKC")}},
        .inquiryList = showAggregationSettingInquiry,
        .historyList = showAggregationSettingHistory,
    };
}

// The screen is built on the declaration and put into modify mode before the caller receives it.
MasterScreen* openAggregationSettingScreen(QWidget* owner) {
    auto* screen = new AggregationSettingScreen(aggregationSettingMaster(), owner);
    screen->startInModify();
    return screen;
}

} // namespace zepu::masters
