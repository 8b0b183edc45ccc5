/*
 * A base for line-entry screens whose fields carry a per-screen prefix. It builds a line-key panel
 * and a line panel from shared layouts, which a declaration may re-place, and a grid of the work
 * lines in `lines_`. Its steps move from the line key (CTL3, DSP3) to the line (CTL4, DSP4) and to
 * confirming (CTL5, DSP5). DSP4 either checks the line through `checkLine` or deletes it when the
 * account reads 0, and DSP5 stores it into the work lines. Field exits fill names, the amount and
 * the description as the user leaves fields. F-key searches are looked up by the focused widget
 * and return the widget to focus next.
 */
#include "journal/LineEntryScreen.h"

#include "data/CodeNames.h"
#include "data/ControlRecords.h"
#include "data/NumberRule.h"
#include "data/Settings.h"
#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "platform/WinColor.h"
#include "screens/CodePicks.h"
#include "screens/GridSnapshot.h"
#include "screens/GridView.h"
#include "screens/Look.h"
#include "screens/ModeSwitch.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zepu::journal {

using data::integerOf;
using platform::Prompter;
using platform::TextCodec::fitColumn;
namespace Key = screens::Key;
using screens::Step;

namespace {

// clang-format off
const FieldLayout LineKeyFields[] = {
    {"fmi%1RKBe", 92, 3, 40, Input::Digits, "貸借区分", 20, 7},
    {"fmi%1GYOe", 210, 3, 60, Input::Digits, "行NO", 160, 7},
    {"fmiDMY02e", 0, 0, 0, Input::End},
};
// The closing End field is zero in size and read-only but still takes focus. The memo field is
// left out on tables without one.
const FieldLayout LineFields[] = {
    {"fmi%1KMCe", 9, 32, 55, Input::Digits, "科目ｺｰﾄﾞ", 9, 5},
    {"fmo%1KMNe", 68, 32, 170, Input::Name, "科目名", 84, 5},
    {"fmi%1HKCe", 242, 32, 55, Input::Digits, "補助科目", 242, 5},
    {"fmo%1HKNe", 301, 32, 170, Input::Name, "補助科目名", 314, 5},
    {"fmi%1SURe", 475, 31, 60, Input::Signed, "数量", 475, 5},
    {"fmi%1TNKe", 539, 32, 80, Input::Digits, "単価", 539, 5},
    {"fmi%1KINe", 623, 31, 110, Input::Signed, "金額", 623, 5},
    {"fmi%1ZRCe", 737, 31, 33, Input::Digits},
    {"fmi%1TKCe", 68, 66, 55, Input::Digits, "摘要", 20, 70},
    {"fmi%1TKYe", 127, 66, 408, Input::Text},
    {"fmi%1MEMe", 570, 65, 80, Input::Text, "メモ", 532, 69},
    {"fmi%1RT1e", 715, 65, 55, Input::Digits, "計上率", 662, 69},
    {"fmiDMY03e", 0, 0, 0, Input::End},
};
// clang-format on

constexpr int sideNames = 52; // the name-table kind of the debit and credit sides

// Right-aligns the number in `width` characters, so `padded(12, 4)` gives "  12".
QString padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width);
}

// A blank typed into a digits-only field is refused as a letter is. The field's validator still lets
// blanks stand, for the codes the screen writes there padded, which are edited without retyping.
class RefuseTypedBlank : public QObject {
public:
    using QObject::QObject;

protected:
    // Swallows any key press whose text holds a space, so the event never reaches the edit; every
    // other event goes to the base filter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->text().contains(QLatin1Char(' ')))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The tax setting is read once here. It then decides whether the tax-code field is shown, whether
// the grid has a tax column, and when `checkLine` requires a tax code.
LineEntryScreen::LineEntryScreen(const QString& formId, const QString& caption, QWidget* owner,
                                 const LineDeclaration& declaration)
    : Screen(formId, caption, owner), lines_(declaration.table), declaration_(declaration) {
    data::Settings::shared().read(data::SettingsSet::A);
    resize(784, 701);
    taxSetting_ = data::ControlRecords::taxSetting();
}

// The mode is set before `start`, so the first step already runs in modify mode.
void LineEntryScreen::startInModify() {
    modes()->setMode(screens::ModeSwitch::Modify);
    start(Step::MOD);
}

// The name is "fmi", the prefix, the short name and "e". A field that was not built, such as the
// memo on tables without one, gives no widget, which is why `clearLine` and `checkLine` test for
// it.
QLineEdit* LineEntryScreen::lineField(const QString& name) const {
    return field(QStringLiteral("fmi%1%2e").arg(declaration_.prefix, name));
}

QLineEdit* LineEntryScreen::nameBox(const QString& name) const {
    return field(QStringLiteral("fmo%1%2e").arg(declaration_.prefix, name));
}

// Reads the field's text through `integerOf` and narrows the result to `int`.
int LineEntryScreen::value(QLineEdit* e) const {
    return int(integerOf(e->text()));
}

// Read by the rule the field's check passed, straight into money.
data::Money LineEntryScreen::amount(QLineEdit* e) const {
    return data::Money(integerOf(e->text()));
}

int LineEntryScreen::unit() const {
    return value(lineField(QStringLiteral("TAN")));
}

// Builds one edit from its layout, registered under its full object name. Name and End fields are
// read-only in the read-only colour and are never registered as inputs.
QLineEdit* LineEntryScreen::addField(QWidget* panel, const FieldLayout& f) {
    auto* e = new QLineEdit(panel);
    // Shared fields carry the screen's prefix as "%1"; a screen's own fields are named in full.
    e->setObjectName(QString::fromLatin1(f.objectName).replace(QStringLiteral("%1"), declaration_.prefix));
    e->setGeometry(f.left, f.top, f.width, f.input == Input::End ? 0 : 28);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    switch (f.input) {
    case Input::Digits:
        // Digits fields let digits and blanks stand, while the filter refuses blanks that are
        // typed.
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), e));
        e->installEventFilter(new RefuseTypedBlank(e));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    // Signed fields get no validator; their text is left to the field checks.
    case Input::Signed:
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case Input::Text:
        break;
    case Input::Name:
    case Input::End:
        e->setReadOnly(true);
        // Name boxes cannot take focus; the End field can, though it cannot be typed into.
        e->setFocusPolicy(f.input == Input::End ? Qt::StrongFocus : Qt::NoFocus);
        if (f.input == Input::End) e->setFrame(false);
        p.setColor(QPalette::Base, platform::winColor(screens::Look::readOnly));
        break;
    }
    e->setPalette(p);
    fields_.insert(e->objectName(), e);
    if (f.input != Input::Name && f.input != Input::End) registerField(e);
    // Only a non-empty caption gets a label, placed at the layout's caption position.
    if (*f.caption) {
        auto* label = new QLabel(QString::fromUtf8(f.caption), panel);
        label->move(f.captionLeft, f.captionTop);
    }
    return e;
}

// The key panel and the line panel both sit inside the entry panel. The steps enable and activate
// one of them at a time.
void LineEntryScreen::buildLinePanels(QWidget* entryPanel) {
    entryPanel_ = entryPanel;
    lineKeyPanel_ = addInputPanel(QStringLiteral("PNL032"), 34, screens::PanelColouring::Steps, entryPanel_);
    linePanel_ = addInputPanel(QStringLiteral("PNL033"), 0, screens::PanelColouring::Steps, entryPanel_);
    // A declared layout with the same unsubstituted object name replaces the shared one.
    const auto placed = [this](const FieldLayout& f) {
        for (const FieldLayout& other : declaration_.placedOtherwise)
            if (QLatin1String(other.objectName) == QLatin1String(f.objectName)) return other;
        return f;
    };
    for (const FieldLayout& f : LineKeyFields)
        addField(lineKeyPanel_, placed(f));
    for (const FieldLayout& f : LineFields)
        if (declaration_.table.hasMemo || QLatin1String(f.objectName) != QLatin1String("fmi%1MEMe"))
            addField(linePanel_, placed(f));

    taxLabel_ = new QLabel(linePanel_);
    taxLabel_->setObjectName(QStringLiteral("Label338"));
    taxLabel_->move(737, 5);
    // With the tax setting 2 the tax code is neither shown nor typed.
    if (taxSetting_ == 2) {
        // A zero width with no focus hides the field, but keeps it, so the checks read an empty
        // tax code. With setting 2, no code is required.
        lineField(QStringLiteral("ZRC"))->setFixedWidth(0);
        lineField(QStringLiteral("ZRC"))->setFocusPolicy(Qt::NoFocus);
    } else {
        taxLabel_->setText(QStringLiteral("税"));
    }
}

// The grid shows the fields of the work-line statement and never sorts or takes focus.
void LineEntryScreen::buildGrid() {
    QWidget* gridPanel = addPanel(QStringLiteral("PNL040"));
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new screens::GridView(QStringLiteral("MD1DBG"), gridPanel);
    grid_->setTitleSortEnabled(false);
    grid_->setFocusPolicy(Qt::NoFocus);
    gridLayout->addWidget(grid_);
    withMessage(QStringLiteral("[1101]ＤＢグリッド表示でエラーが発生しました"), [&] {
        using screens::GridColumn;
        using screens::GridDisplay;
        const bool withTax = taxSetting_ != 2;
        screens::GridColumns columns{
            {.caption = QStringLiteral("貸借"),
             .field = QStringLiteral("WAORKB"),
             .width = 50,
             .display = GridDisplay::StoredCentred},
            {.caption = QStringLiteral("行NO"), .field = QStringLiteral("WAOGYO"), .width = 50},
            {.caption = QStringLiteral("科目名"), .field = QStringLiteral("WAOKMC"), .width = 200},
            {.caption = QStringLiteral("金額"),
             .field = QStringLiteral("WAOKIN"),
             .width = 100,
             .display = GridDisplay::Amount},
        };
        if (withTax)
            columns << GridColumn{
                .caption = QStringLiteral("税"), .field = QStringLiteral("WAOZRC"), .width = 40};
        // Without the tax column, the description widens by that column's 40, so both layouts
        // total 740: 50+50+200+100+40+240+60 against 50+50+200+100+280+60.
        columns << GridColumn{.caption = QStringLiteral("摘要"),
                              .field = QStringLiteral("WAOTKY"),
                              .width = withTax ? 240 : 280}
                << GridColumn{
                       .caption = QStringLiteral("計上率"), .field = QStringLiteral("WAORT1"), .width = 60};
        grid_->setColumns(columns);
    });
}

void LineEntryScreen::refreshGrid() {
    withMessage(QStringLiteral("[102]モニター域にファイルを画面表示に失敗しました"), [&] {
        // Reloads the whole grid from the work lines' shown statement.
        grid_->snapshot()->loadStatement({lines_.shownStatement(), {}});
    });
}

// ---------------------------------------------------------------------------------------------
// Line steps

void LineEntryScreen::addLineSteps() {
    // Each return to the key step reloads the grid and empties the line fields, so a key with no
    // stored line starts blank.
    addStep(Step::CTL3, [this] {
        refreshGrid();
        clearLine();
        enterStep({.enabled = {entryPanel_, lineKeyPanel_},
                   .active = {entryPanel_, lineKeyPanel_},
                   .focus = lineField(QStringLiteral("RKB")),
                   .keysOn = {2},
                   .keysOff = declaration_.lineKeysOff,
                   .check = Step::DSP3});
    });
    addStep(Step::DSP3, [this] {
        // F02 leaves for CTL9 without checking the key.
        if (lastKey() == Key::F02) return goTo(Step::CTL9);
        checkStep(
            Step::CTL2, [this] { checkLineKey(); },
            [this] {
                // Runs only after the key check, filling the fields from the stored work line for
                // that key, if any.
                showWorkLine();
                return Step::CTL4;
            });
    });
    addStep(Step::CTL4, [this] {
        enterStep({.enabled = {entryPanel_, linePanel_},
                   .active = {entryPanel_, linePanel_},
                   .focus = lineField(QStringLiteral("KMC")),
                   .keysOn = {2},
                   .keysOff = declaration_.lineKeysOff,
                   .check = Step::DSP4});
    });
    addStep(Step::DSP4, [this] {
        if (lastKey() == Key::F02) return goTo(Step::CTL9);
        // An account reading as 0 means the line is to be deleted, so no field is checked. Whether
        // the user confirms the delete or not, the step goes back to the key.
        const bool deleting = value(lineField(QStringLiteral("KMC"))) == 0;
        checkStep(
            Step::CTL3,
            [this, deleting] {
                if (!deleting) checkLine();
            },
            [this, deleting] {
                if (!deleting) return Step::CTL5;
                askDeleteLine();
                return Step::CTL3;
            });
    });
    // Keys 8 and 9 are always on here. Key 2 is added as on when the declaration saves while
    // confirming a line, and as off otherwise. With keys-off {8, 12}, for example, that gives on
    // {2, 8, 9} and off {12}, or on {8, 9} and off {2, 12}.
    addStep(Step::CTL5, [this] {
        QList<int> on{8, 9};
        QList<int> off = declaration_.lineKeysOff;
        off.removeAll(8);
        off.removeAll(9);
        (declaration_.steps.saveWhileConfirmingLine ? on : off).prepend(2);
        confirm({.keysOn = on, .keysOff = off, .next = Step::DSP5});
    });
    addStep(Step::DSP5, [this] { confirmLine(); });
}

void LineEntryScreen::enterStep(const screens::EntryStep& entry) {
    enter(entry);
    // A pending status message is shown once, in the first step that waits, and is then cleared.
    if (entry.waits && !pendingStatus_.isEmpty()) showStatus(std::exchange(pendingStatus_, QString()));
}

void LineEntryScreen::abandonLoad() {
    // The key step first: it touches no table, so F2 is off even when emptying the lines fails too.
    holdKeyStep();
    runFrom(Step::CTL1);
    // Follows the key step's reset, then drops the shown entry, the line fields and the work
    // lines.
    discardShownEntry();
    clearLine();
    clearLines();
}

void LineEntryScreen::clearLines() {
    grid_->snapshot()->clear();
    lines_.clear();
}

// Skips line fields that were not built. The two name boxes are always built.
void LineEntryScreen::clearLine() {
    for (const char* name :
         {"RKB", "GYO", "KMC", "HKC", "SUR", "TNK", "KIN", "ZRC", "TKC", "TKY", "MEM", "RT1"})
        if (QLineEdit* e = lineField(QLatin1String(name))) e->clear();
    nameBox(QStringLiteral("KMN"))->clear();
    nameBox(QStringLiteral("HKN"))->clear();
}

void LineEntryScreen::showWorkLine() {
    const auto w =
        lines_.read(value(lineField(QStringLiteral("RKB"))), value(lineField(QStringLiteral("GYO"))));
    // No stored line for the key leaves the fields blank, for a new line.
    if (!w) return;
    const auto set = [this](const char* name, const QString& text) {
        lineField(QLatin1String(name))->setText(text);
    };
    set("KMC", padded(w->account, 4));
    set("HKC", padded(w->subAccount, 3));
    nameBox(QStringLiteral("KMN"))->setText(fitColumn(w->accountName, 30));
    nameBox(QStringLiteral("HKN"))->setText(fitColumn(w->subAccountName, 30));
    set("SUR", padded(static_cast<int>(w->quantity), 5));
    set("TNK", padded(static_cast<int>(w->unitPrice), 5));
    set("KIN", QStringLiteral("%1").arg(w->enteredAmount().yen(), 8));
    set("ZRC", w->taxCode != 0 ? QString::number(w->taxCode) : QString());
    set("RT1", padded(w->rate, 3));
    set("TKC", padded(w->descriptionCode, 5));
    set("TKY", fitColumn(w->description, 50));
    if (declaration_.table.hasMemo) set("MEM", fitColumn(w->memo, 50));
    showStatus(QStringLiteral("この行を削除するには科目コードを消してください"));
}

void LineEntryScreen::askDeleteLine() {
    // Declining leaves the work line as it was.
    if (!Prompter::confirm(QStringLiteral("削除の確認"), QStringLiteral("明細行を削除してもよいですか？")))
        return;
    showStatus(QStringLiteral("ただいま明細行にを削除中です"));
    lines_.remove(value(lineField(QStringLiteral("RKB"))), value(lineField(QStringLiteral("GYO"))));
    showStatus(QStringLiteral("明細行の削除が終了しました"));
}

void LineEntryScreen::confirmLine() {
    // When `endOrGoBack` takes over, nothing is asked or stored.
    if (endOrGoBack(Step::CTL4)) return;
    if (!Prompter::confirm(QStringLiteral("更新の確認"), QStringLiteral("明細行を更新してもよいですか？")))
        return goTo(Step::CTL4);
    showStatus(QStringLiteral("ただいま明細行にを更新中です"));
    const auto text = [this](const char* name) { return lineField(QLatin1String(name))->text(); };
    const auto number = [this](const char* name) { return value(lineField(QLatin1String(name))); };
    // Names come from the name boxes and the tax short name from the last check that reached the
    // tax code. A table without a memo stores an empty memo.
    lines_.store({.side = number("RKB"),
                  .line = number("GYO"),
                  .account = number("KMC"),
                  .subAccount = number("HKC"),
                  .accountName = nameBox(QStringLiteral("KMN"))->text(),
                  .subAccountName = nameBox(QStringLiteral("HKN"))->text(),
                  .quantity = number("SUR"),
                  .unitPrice = number("TNK"),
                  .amount = amount(lineField(QStringLiteral("KIN"))),
                  .taxCode = number("ZRC"),
                  .taxShortName = taxShortName_,
                  .rate = number("RT1"),
                  .descriptionCode = number("TKC"),
                  .description = text("TKY"),
                  .memo = declaration_.table.hasMemo ? text("MEM") : QString()});
    showStatus(QStringLiteral("明細行の更新が終了しました"));
    goTo(Step::CTL3);
}

// ---------------------------------------------------------------------------------------------
// Checks

bool LineEntryScreen::check(QLineEdit* e, const QString& failure,
                            const std::function<std::optional<QString>()>& rule) {
    // While checks are suspended, every field passes without its mark being touched.
    if (checksSuspended()) return true;
    clearMark(e);
    const std::optional<QString> broken = withMessage(failure, rule);
    if (!broken) return true;
    // A failure is marked on the field and remembered in `lastMarked_`.
    markError(*broken, e);
    lastMarked_ = e;
    return false;
}

void LineEntryScreen::checkLineKey() {
    using data::checkNumber;
    QLineEdit* side = lineField(QStringLiteral("RKB"));
    QLineEdit* line = lineField(QStringLiteral("GYO"));
    const QString sideText = QStringLiteral("貸借区分 1:借方 2:貸方 を入力して下さい");
    // The side must be 1 or 2. An empty side gets the same prompt as a wrong one, so "3" passes
    // the one-character check but is refused next.
    const bool sidePassed = check(
        side, declaration_.rules->failures.value(QStringLiteral("RKB")), [&]() -> std::optional<QString> {
            if (auto broken =
                    checkNumber(side->text(),
                                {.label = QStringLiteral("貸借区分"), .maxChars = 1, .emptyText = sideText}))
                return broken;
            if (value(side) != 1 && value(side) != 2) return sideText;
            return std::nullopt;
        });
    // The line number is checked only once the side has passed.
    if (!sidePassed) return;
    check(line, declaration_.rules->failures.value(QStringLiteral("GYO")),
          [&] { return checkNumber(line->text(), {.label = QStringLiteral("行NO"), .maxChars = 3}); });
}

void LineEntryScreen::checkLine() {
    // Suspended checks leave marks, name boxes and findings untouched.
    if (checksSuspended()) return;
    const auto text = [this](const char* name) {
        const QLineEdit* e = lineField(QLatin1String(name));
        return e ? e->text() : QString();
    };
    // Every line field's mark is cleared first, so only the new run's fault is marked.
    for (const char* name : {"KMC", "HKC", "SUR", "TNK", "KIN", "ZRC", "TKC", "TKY", "MEM", "RT1"})
        if (QLineEdit* e = lineField(QLatin1String(name))) clearMark(e);
    // Missing fields read as empty text: the memo on tables without one, and the unit field if the
    // screen has none.
    const LineCheck run = journal::checkLine({.unit = text("TAN"),
                                              .account = text("KMC"),
                                              .subAccount = text("HKC"),
                                              .quantity = text("SUR"),
                                              .unitPrice = text("TNK"),
                                              .amount = text("KIN"),
                                              .taxCode = text("ZRC"),
                                              .descriptionCode = text("TKC"),
                                              .description = text("TKY"),
                                              .memo = text("MEM"),
                                              .rate = text("RT1")},
                                             taxSetting_, *declaration_.rules);
    const LineFindings& found = run.found;
    // The account name and class are always taken, so a failing account check empties the name box
    // and sets the class to 0.
    nameBox(QStringLiteral("KMN"))->setText(found.accountName);
    accountClass_ = found.accountClass;
    // The sub-account name box and the tax short name change only when the run got that far. A
    // fault at the account, for example, keeps the name shown before.
    if (run.reached(QStringLiteral("HKC"))) nameBox(QStringLiteral("HKN"))->setText(found.subAccountName);
    if (run.reached(QStringLiteral("ZRC"))) taxShortName_ = found.taxShortName;
    // Under journal rules, a tax code typed on a non-tax-class account is emptied here.
    if (found.taxCodeCleared) lineField(QStringLiteral("ZRC"))->clear();
    if (found.filledDescription) lineField(QStringLiteral("TKY"))->setText(*found.filledDescription);
    if (!run.fault) return;
    // The fault's field is a short name, which `lineField` turns into its widget.
    lastMarked_ = lineField(run.fault->field);
    markError(run.fault->message, lastMarked_);
}

// ---------------------------------------------------------------------------------------------
// Exits and searches

void LineEntryScreen::addLineExits() {
    using screens::FieldExit;
    // Each exit's column is the prefix followed by the short name.
    const auto exit = [this](const char* name, FieldExit e) {
        e.column = prefix() + QLatin1String(name);
        addFieldExit(lineField(QLatin1String(name)), std::move(e));
    };
    // The line-number and rate exits fire in every step but CTL9.
    const auto notSaving = [this] { return step() != Step::CTL9; };
    exit("GYO", {.when = notSaving});
    exit("KMC", {.on = FieldExit::On::AnyLeave, .work = [this] { showAccountName(); }, .runsMachine = false});
    // Leaving an empty account offers to delete the line.
    exit("KMC", {.on = FieldExit::On::AnyLeave, .when = [this] {
                     return step() == Step::DSP4 && value(lineField(QStringLiteral("KMC"))) == 0;
                 }});
    exit("HKC",
         {.on = FieldExit::On::AnyLeave, .work = [this] { showSubAccountName(); }, .runsMachine = false});
    exit("TNK",
         {.on = FieldExit::On::AnyLeave, .work = [this] { multiplyQuantity(); }, .runsMachine = false});
    exit("TKC", {.on = FieldExit::On::AnyLeave, .work = [this] { showDescription(); }, .runsMachine = false});
    exit("RT1", {.when = notSaving});
}

// The box is cleared first, so an unknown account leaves it empty.
void LineEntryScreen::showAccountName() {
    QLineEdit* name = nameBox(QStringLiteral("KMN"));
    name->clear();
    if (const auto row = data::CodeNames::account(value(lineField(QStringLiteral("KMC"))), 0))
        name->setText(row->name);
}

void LineEntryScreen::showSubAccountName() {
    QLineEdit* name = nameBox(QStringLiteral("HKN"));
    name->clear();
    const int sub = value(lineField(QStringLiteral("HKC")));
    // A sub-account of 0 leaves the box empty without a look-up.
    if (sub == 0) return;
    if (const auto row = data::CodeNames::account(value(lineField(QStringLiteral("KMC"))), sub))
        name->setText(row->name);
}

// Unlike the check, which only fills an empty description, a non-zero code here always replaces
// it. An unknown code leaves the description empty, and a code of 0 leaves it as it is.
void LineEntryScreen::showDescription() {
    const int code = value(lineField(QStringLiteral("TKC")));
    if (code == 0) return;
    QLineEdit* description = lineField(QStringLiteral("TKY"));
    description->clear();
    if (const auto text = data::CodeNames::description(unit(), code)) description->setText(*text);
}

void LineEntryScreen::multiplyQuantity() {
    const int quantity = value(lineField(QStringLiteral("SUR")));
    const int price = value(lineField(QStringLiteral("TNK")));
    // When either value is 0, the amount is left as typed.
    if (quantity == 0 || price == 0) return;
    // The last key is set to the unit-price field's named key before the amount is written.
    setLastKey(screens::KeyCode::named(prefix() + QStringLiteral("TNK")));
    lineField(QStringLiteral("KIN"))->setText(QString::number(WorkLines::lineAmount(quantity, price).yen()));
}

void LineEntryScreen::addLineSearches() {
    const auto f = [this](const char* name) { return lineField(QLatin1String(name)); };
    // The pick, or the field's own value without a name.
    const auto orTyped = [this](QLineEdit* e, const std::optional<screens::PickedCode>& p) {
        // A cancelled pick keeps the typed code and gives no name.
        return p.value_or(screens::PickedCode{value(e), {}});
    };
    // Each search returns the widget to focus next, or null to leave focus where it is.
    searches_.insert(f("RKB"), [=, this]() -> QWidget* {
        // 52 is the `sideNames` name-table kind.
        const auto p = orTyped(f("RKB"), screens::pickName(this, sideNames, value(f("RKB"))));
        f("RKB")->setText(QString::number(p.code));
        // Some screens check the key at once, as if F01 had been pressed, by running from DSP3;
        // focus is then left to the steps.
        if (declaration_.steps.sideSearchChecksLineKey) {
            setLastKey(Key::F01);
            runFrom(Step::DSP3);
            return nullptr;
        }
        return p.code != 0 ? f("GYO") : f("RKB");
    });
    searches_.insert(f("KMC"), [=, this]() -> QWidget* {
        const auto p = orTyped(f("KMC"), screens::pickAccount(this, value(f("KMC"))));
        f("KMC")->setText(QString::number(p.code));
        nameBox(QStringLiteral("KMN"))->setText(fitColumn(p.name, 30));
        return p.code != 0 ? f("HKC") : f("KMC");
    });
    searches_.insert(f("HKC"), [=, this]() -> QWidget* {
        // Focus moves on to quantity unless the code is 0 and the declaration needs a sub-account
        // code.
        const auto p = orTyped(f("HKC"), screens::pickSubAccount(this, value(f("KMC")), value(f("HKC"))));
        f("HKC")->setText(QString::number(p.code));
        nameBox(QStringLiteral("HKN"))->setText(p.code != 0 ? fitColumn(p.name, 30) : QString());
        return p.code != 0 || !declaration_.steps.subAccountSearchNeedsCode ? f("SUR") : f("HKC");
    });
    searches_.insert(f("ZRC"), [=, this]() -> QWidget* {
        const auto p = orTyped(f("ZRC"), screens::pickTaxCode(this, value(f("ZRC"))));
        f("ZRC")->setText(QString::number(p.code));
        return p.code != 0 ? f("TKC") : f("ZRC");
    });
    searches_.insert(f("TKC"), [=, this]() -> QWidget* {
        const auto picked = screens::pickDescription(this, unit(), value(f("TKC")));
        // A cancelled pick can leave both the code and the description untouched. Otherwise,
        // cancelling writes the typed code back and empties the description, because the name is
        // empty.
        if (!picked && declaration_.steps.unpickedSearchKeepsDescription) return f("TKC");
        const auto p = orTyped(f("TKC"), picked);
        f("TKC")->setText(QString::number(p.code));
        f("TKY")->setText(fitColumn(p.name, 50));
        return p.code != 0 ? f("TKY") : f("TKC");
    });
}

void LineEntryScreen::search() {
    // A focused widget with no search of its own goes to `searchOther`.
    const auto it = searches_.constFind(QApplication::focusWidget());
    if (it == searches_.constEnd()) return searchOther();
    if (QWidget* next = it.value()()) next->setFocus(Qt::OtherFocusReason);
}

} // namespace zepu::journal
