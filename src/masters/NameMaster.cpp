/*
 * Defines the name master screen: a declaration of two key fields, kind and code, plus 28 detail
 * fields, and a MasterScreen subclass that replaces the key panel check. The subclass checks the
 * kind against the kind-01 rows and shows its name, then enforces the rule on code 0. Only after
 * that does it let the generic field and existence checks run. openNameScreen builds the subclass
 * and starts it, where the description screen uses the generic open.
 */
#include "masters/NameMaster.h"

#include "data/CodeNames.h"
#include "data/Tables.h"
#include "masters/NameLists.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"

#include <QLineEdit>

namespace zepu::masters {

using namespace zepu::screens;

namespace {

// The detail fields in tab order, each on the ANAMA column of its name. The wording of the limits is
// the system's own, irregular where it is ("漢字10字").
const Field detailFields[] = {
    {"fmiAIJ01e", "AIJ01", "漢字1字", "漢字可1文字", FieldKind::Text, 2, 32,
     "[8101]漢字可1文字のチェックでエラーが発生しました", "漢字1文字(02ﾊﾞｲﾄ)", ""},
    {"fmiAIJ02e", "AIJ02", "漢字2字", "漢字可2文字", FieldKind::Text, 4, 52,
     "[8102]漢字可2文字のチェックでエラーが発生しました", "漢字2文字(04ﾊﾞｲﾄ)", ""},
    {"fmiAIJ03e", "AIJ03", "漢字3字", "漢字可3文字", FieldKind::Text, 6, 72,
     "[8103]漢字可3文字のチェックでエラーが発生しました", "漢字3文字(06ﾊﾞｲﾄ)", ""},
    {"fmiAIJ04e", "AIJ04", "漢字4字", "漢字可4文字", FieldKind::Text, 8, 92,
     "[8104]漢字可4文字のチェックでエラーが発生しました", "漢字4文字(08ﾊﾞｲﾄ)", ""},
    {"fmiAIJ05e", "AIJ05", "漢字5字", "漢字可5文字", FieldKind::Text, 10, 112,
     "[8105]漢字可5文字のチェックでエラーが発生しました", "漢字5文字(10ﾊﾞｲﾄ)", ""},
    {"fmiAIJ06e", "AIJ06", "漢字6字", "漢字可6文字", FieldKind::Text, 12, 132,
     "[8106]漢字可6文字のチェックでエラーが発生しました", "漢字6文字(12ﾊﾞｲﾄ)", ""},
    {"fmiAIJ07e", "AIJ07", "漢字7字", "漢字可7文字", FieldKind::Text, 14, 152,
     "[8107]漢字可7文字のチェックでエラーが発生しました", "漢字7文字(14ﾊﾞｲﾄ)", ""},
    {"fmiAIJ08e", "AIJ08", "漢字8字", "漢字可8文字", FieldKind::Text, 16, 172,
     "[8108]漢字可8文字のチェックでエラーが発生しました", "漢字8文字(16ﾊﾞｲﾄ)", ""},
    {"fmiAIJ09e", "AIJ09", "漢字9字", "漢字可9文字", FieldKind::Text, 18, 192,
     "[8109]漢字可9文字のチェックでエラーが発生しました", "漢字9文字(18ﾊﾞｲﾄ)", ""},
    {"fmiAIJ10e", "AIJ10", "漢字10字", "漢字可10文字", FieldKind::Text, 20, 212,
     "[8110]漢字可10文字のチェックでエラーが発生しました", "漢字10字(20ﾊﾞｲﾄ)", ""},
    {"fmiAIJ11e", "AIJ11", "漢字11字", "漢字可11文字", FieldKind::Text, 22, 232,
     "[8111]漢字可11文字のチェックでエラーが発生しました", "漢字11字(22ﾊﾞｲﾄ)", ""},
    {"fmiAIJ12e", "AIJ12", "漢字12字", "漢字可12文字", FieldKind::Text, 24, 252,
     "[8112]漢字可12文字のチェックでエラーが発生しました", "漢字12字(24ﾊﾞｲﾄ)", ""},
    {"fmiAIJ13e", "AIJ13", "漢字13字", "漢字可13文字", FieldKind::Text, 26, 272,
     "[8113]漢字可13文字のチェックでエラーが発生しました", "漢字13文字(26ﾊﾞｲﾄ)", ""},
    {"fmiAIJ14e", "AIJ14", "漢字14字", "漢字可14文字", FieldKind::Text, 28, 292,
     "[8114]漢字可14文字のチェックでエラーが発生しました", "漢字14文字(28ﾊﾞｲﾄ)", ""},
    {"fmiAIJ15e", "AIJ15", "漢字15字", "漢字可15文字", FieldKind::Text, 30, 312,
     "[8115]漢字可15文字のチェックでエラーが発生しました", "漢字15文字(30ﾊﾞｲﾄ)", ""},
    {"fmiAIJ16e", "AIJ16", "漢字16字", "漢字可16文字", FieldKind::Text, 32, 332,
     "[8116]漢字可16文字のチェックでエラーが発生しました", "漢字16文字(32ﾊﾞｲﾄ)", ""},
    {"fmiAIJ17e", "AIJ17", "漢字17字", "漢字可17文字", FieldKind::Text, 34, 352,
     "[8117]漢字可17文字のチェックでエラーが発生しました", "漢字17文字(34ﾊﾞｲﾄ)", ""},
    {"fmiAIJ18e", "AIJ18", "漢字18字", "漢字可18文字", FieldKind::Text, 36, 372,
     "[8118]漢字可18文字のチェックでエラーが発生しました", "漢字18文字(36ﾊﾞｲﾄ)", ""},
    {"fmiAIJ19e", "AIJ19", "漢字19字", "漢字可19文字", FieldKind::Text, 38, 392,
     "[8119]漢字可19文字のチェックでエラーが発生しました", "漢字19文字(38ﾊﾞｲﾄ)", ""},
    {"fmiAIJ20e", "AIJ20", "漢字20字", "漢字可20文字", FieldKind::Text, 40, 412,
     "[8120]漢字可20文字のチェックでエラーが発生しました", "漢字20文字(40ﾊﾞｲﾄ)", ""},
    {"fmiAIJ27e", "AIJ27", "漢字27字", "漢字可27文字", FieldKind::Text, 54, 552,
     "[8121]漢字可27文字のチェックでエラーが発生しました", "漢字27文字(54ﾊﾞｲﾄ)", ""},
    {"fmiAIJ38e", "AIJ38", "漢字38字", "漢字可38文字", FieldKind::Text, 76, 690,
     "[8122]漢字可38文字のチェックでエラーが発生しました", "漢字38文字(76ﾊﾞｲﾄ)", ""},
    {"fmiAIS01e", "AIS01", "数字1桁", "数値1桁", FieldKind::Integer, 1, 32,
     "[8123]数値1桁のチェックでエラーが発生しました", "", "%1d"},
    {"fmiAIS02e", "AIS02", "数字2桁", "数値2桁", FieldKind::Integer, 2, 44,
     "[8124]数値2桁のチェックでエラーが発生しました", "", "%2d"},
    {"fmiAIS03e", "AIS03", "数字3桁", "数値3桁", FieldKind::Integer, 3, 56,
     "[8125]数値3桁のチェックでエラーが発生しました", "", "%3d"},
    {"fmiAIS04e", "AIS04", "数字4桁", "数値4桁", FieldKind::Integer, 4, 68,
     "[8126]数値4桁のチェックでエラーが発生しました", "", "%4d"},
    {"fmiAIS05e", "AIS05", "数字5桁", "数値5桁", FieldKind::Integer, 5, 80,
     "[8127]数値5桁のチェックでエラーが発生しました", "", "%5d"},
    {"fmiAIAJIe", "AIAJI", "英数字", "英数字フリー", FieldKind::Text, 20, 220,
     "[8128]英数字フリーのチェックでエラーが発生しました", "漢字10文字(20ﾊﾞｲﾄ)", ""},
};

int kindOf(const QVariantMap& values) {
    // A missing or non-numeric kind reads as 0.
    return values.value(QStringLiteral("AIKBN")).toInt();
}

constexpr int kindNames = 1; // the kind whose codes are the kinds

// F1 on the kind: the kinds (the codes of kind 01).
std::optional<QVariantMap> kindSearch(QWidget* owner, const QVariantMap& values) {
    // The kinds are themselves the codes of kind 1, so this picks among them, starting from the
    // kind typed.
    const auto picked = pickName(owner, kindNames, kindOf(values));
    if (!picked) return std::nullopt;
    return QVariantMap{{QStringLiteral("AIKBN"), picked->code},
                       {QStringLiteral("fmoAIKBNe"), platform::TextCodec::fitColumn(picked->name, 24)}};
}

// F1 on the code: the codes of the kind typed. A kind the dialog does not list returns nothing of
// the key, so both fields keep their values.
std::optional<QVariantMap> codeSearch(QWidget* owner, const QVariantMap& values) {
    const int kind = kindOf(values);
    const int code = values.value(QStringLiteral("AICOD")).toInt();
    const auto picked = pickName(owner, kind, code);
    // A cancelled pick still returns a map holding the typed kind and code, so the fields are
    // rewritten with their own values.
    return QVariantMap{{QStringLiteral("AIKBN"), kind},
                       {QStringLiteral("AICOD"), picked ? picked->code : code}};
}

template <std::optional<NameKey> (*list)(QWidget*, const NameKey&)>
std::optional<QVariantList> nameList(QWidget* owner, const QVariantList& key) {
    // Element 0 of the screen's key is the kind and element 1 the code; missing elements read as
    // 0.
    const auto picked = list(owner, {key.value(0).toInt(), key.value(1).toInt()});
    if (!picked) return std::nullopt;
    return QVariantList{picked->kind, picked->code};
}

// The kind must be named by a row of kind 01 (kind 1 may do without); a code 0 is only for the kinds
// above 50. The label beside the kind shows the kind's name whenever the kind is left.
class NameScreen : public MasterScreen {
public:
    explicit NameScreen(QWidget* owner) : MasterScreen(nameMaster(), owner) {
        // Any leave of the kind field refreshes its name label, without driving the screen's step
        // machine.
        addFieldExit(
            field(QStringLiteral("fmiAIKBNe")),
            {.on = FieldExit::On::AnyLeave, .work = [this] { showKindName(); }, .runsMachine = false});
    }

protected:
    void checkKeyPanel() override {
        const Field& kindField = declared().keyFields.at(0);
        // With checks suspended the kind's field check is skipped, but the name lookup below still
        // runs and clears or fills the label.
        if (!checksSuspended()) {
            checkField(kindField);
            if (checkFailed()) return;
        }
        withMessage(QLatin1String(kindField.checkFailure), [&] {
            // When the kind-01 row is missing, the detail fields are cleared before the error is
            // marked.
            if (showKindName() || kind() == 1) return;
            clearDetails();
            markError(QStringLiteral("名称マスター(名称区分)に存在しません"),
                      field(QStringLiteral("fmiAIKBNe")));
        });
        // Stops here after a failed kind, so the code is never checked against a kind that does
        // not exist.
        if (checksSuspended() || checkFailed()) return;
        const Field& codeField = declared().keyFields.at(1);
        QLineEdit* code = field(QStringLiteral("fmiAICODe"));
        const QString typed = code->text().trimmed();
        // Example: kind 3 with code "" or "000" is refused, while kind 51 with code "" or "0" goes
        // on to the field check.
        if (kind() <= 50 && (typed.isEmpty() || (isDigits(typed) && typed.toLongLong() == 0))) {
            markError(QStringLiteral("コードを入力して下さい"), code);
            return;
        }
        // The generic checks run only after the code-0 rule, and the existence check only once the
        // code's field check has passed.
        checkField(codeField);
        if (checkFailed()) return;
        checkExistence();
    }

private:
    static bool isDigits(const QString& text) {
        bool ok = false;
        // Without this test, text that does not parse, such as "12a", would also read as 0 and be
        // refused as an empty code instead of reaching the field check.
        text.toLongLong(&ok);
        return ok;
    }
    // Read from the field's text rather than a values map, so it reflects what is typed now.
    // Non-numeric text gives 0.
    int kind() const { return field(QStringLiteral("fmiAIKBNe"))->text().trimmed().toInt(); }

    // srDSPfmiAIKBNe: the kind's name from its kind-01 row, "名称区分" for kind 1 without one. True
    // when the row was found.
    bool showKindName() {
        QLineEdit* label = field(QStringLiteral("fmoAIKBNe"));
        // Cleared first so that a failed lookup never leaves the previous kind's name on show.
        label->clear();
        // The name is read from AIJ12 of the kind-01 row whose code is the kind, and fitted to 24.
        const auto name = data::CodeNames::nameOf(1, kind(), QStringLiteral("AIJ12"));
        if (name)
            label->setText(platform::TextCodec::fitColumn(*name, 24));
        else if (kind() == 1)
            label->setText(QStringLiteral("名称区分"));
        // Kind 1 shown with the fixed caption still returns false; the caller accepts kind 1 on
        // its own.
        return name.has_value();
    }
};

} // namespace

MasterDeclaration nameMaster() {
    // Only the kind is kept on clear and given a name box. The code's rules on 0 live in
    // NameScreen::checkKeyPanel, not here.
    MasterDeclaration d{
        .formName = QStringLiteral("AX8010FRM"),
        .caption = QStringLiteral("名称マスター"),
        .size = QSize(780, 614),
        .table = data::tables::names(),
        .masterName = QStringLiteral("名称マスター"),
        .keyCaption = QStringLiteral("名称区分"),
        .keyFields = {{.objectName = "fmiAIKBNe",
                       .column = "AIKBN",
                       .caption = "名称区分",
                       .label = "名称区分",
                       .kind = FieldKind::Code,
                       .width = 2,
                       .pixelWidth = 55,
                       .checkFailure = "[8011]名称区分のチェックでエラーが発生しました",
                       .format = "%2d",
                       .keptOnClear = true,
                       .search = kindSearch,
                       .afterSearch = Field::AfterSearch::MoveOnAlways,
                       .nameBox = "fmoAIKBNe",
                       .nameBoxWidth = 248},
                      {.objectName = "fmiAICODe",
                       .column = "AICOD",
                       .caption = "コード",
                       .label = "コード",
                       .kind = FieldKind::OptionalCode,
                       .width = 7,
                       .pixelWidth = 80,
                       .checkFailure = "[8012]コードのチェックでエラーが発生しました",
                       .format = "%7d",
                       .search = codeSearch}},
        .detailFields = {},
        .existenceFailure = QStringLiteral("[8013]名称マスターのチェックでエラーが発生しました"),
        .nextFailure = QStringLiteral("[0201]名称マスターを画面表示に失敗しました"),
        .previousFailure = QStringLiteral("[0203]名称マスターを画面表示に失敗しました"),
        .existenceMarkField = 1,
        .nextEndsInKeyStep = true,
        .detailRowsPerColumn = 10, // names 1 to 10 and 11 to 20 side by side
        .keyButton = KeyButton::AsF1,
        .nextStartField = 1, // the clear keeps the kind: an empty code starts from the key saved
        .focusAfterKeptKey = true,
        .inquiryList = nameList<showNameInquiry>,
        .historyList = nameList<showNameHistory>,
    };
    // Appended in array order, which is the tab order of the panel.
    for (const Field& f : detailFields)
        d.detailFields << f;
    return d;
}

MasterScreen* openNameScreen(QWidget* owner) {
    auto* screen = new NameScreen(owner);
    // The screen is started in the MOD step before it is returned, so the caller gets a running
    // screen.
    screen->start(Step::MOD);
    return screen;
}

} // namespace zepu::masters
