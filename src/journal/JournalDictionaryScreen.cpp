/*
 * Runs the journal dictionary maintenance screen: a key panel for unit, code and sub-code, a name
 * field, and the line panels and grid of LineEntryScreen. Its steps form a cycle: MOD applies the
 * mode, CLR clears, CTL1 takes the key and DSP1 checks it and loads the entry, CTL2 and DSP2 take
 * the name, the line steps follow, and CTL9 and DSP9 confirm and save before returning to CLR.
 * DictionaryStore does every read and write, and loaded_ keeps the rows read by showEntry, which a
 * change or a delete then expects to find unchanged. F1 searches and the inquiry and history lists
 * all re-enter the cycle at DSP1.
 */
#include "journal/JournalDictionaryScreen.h"

#include "data/CodeNames.h"
#include "data/NumberRule.h"
#include "journal/DictionaryLists.h"
#include "journal/VoucherChecks.h"
#include "platform/AppError.h"
#include "platform/EraDate.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"
#include "screens/GridSnapshot.h"
#include "screens/GridView.h"
#include "screens/ModeSwitch.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace zepu::journal {

using platform::Prompter;
using platform::TextCodec::fitColumn;
namespace Key = screens::Key;
using screens::ModeSwitch;
using screens::Step;
using namespace VoucherChecks;

namespace {

// clang-format off
const FieldLayout KeyFields[] = {
    {"fmiACTANe", 118, 6, 55, Input::Digits, "会計単位", 20, 10},
    {"fmoACTANe", 200, 6, 160, Input::Name},
    {"fmiACSWCe", 118, 38, 55, Input::Digits, "仕訳辞書ｺｰﾄﾞ", 20, 42},
    {"fmiACSHCe", 118, 70, 55, Input::Digits, "仕訳辞書補助", 20, 74},
};
const FieldLayout NameFields[] = {
    {"fmiACTKY0e", 117, 3, 340, Input::Text, "仕訳辞書名称", 20, 7},
    {"fmiDMY01e", 460, 2, 0, Input::End},
};
// clang-format on

QString padded(int value, int width) {
    // The value is right-aligned in spaces to the width: padded(7, 4) gives "   7".
    return QStringLiteral("%1").arg(value, width);
}

} // namespace

JournalDictionaryScreen::JournalDictionaryScreen(QWidget* owner)
    : LineEntryScreen(QStringLiteral("AX3010FRM"), QStringLiteral("仕訳辞書マスター"), owner,
                      {.prefix = QStringLiteral("AC"),
                       .table = DictionaryWorkTable,
                       .rules = &DictionaryLineRules,
                       .steps = {.sideSearchChecksLineKey = true,
                                 .subAccountSearchNeedsCode = true,
                                 .unpickedSearchKeepsDescription = true,
                                 .saveWhileConfirmingLine = true},
                       .lineKeysOff = {8, 9},
                       .placedOtherwise = {{"fmi%1RKBe", 80, 3, 40, Input::Digits, "貸借区分", 10, 7},
                                           {"fmi%1GYOe", 182, 3, 60, Input::Digits, "行NO", 140, 7},
                                           {"fmi%1RT1e", 623, 65, 55, Input::Digits, "計上率", 570, 69}}}) {
    // The form is built first because buildExits and buildSearches look up its fields by name as
    // they run.
    buildForm();
    buildSteps();
    buildExits();
    buildSearches();
}

JournalDictionaryScreen* JournalDictionaryScreen::open(QWidget* owner) {
    auto* screen = new JournalDictionaryScreen(owner);
    screen->startInModify();
    return screen;
}

QDialog* openJournalDictionaryScreen(QWidget* owner) {
    return JournalDictionaryScreen::open(owner);
}

// ---------------------------------------------------------------------------------------------
// Form

void JournalDictionaryScreen::buildForm() {
    addModeSwitch(Step::MOD);
    keyPanel_ = addInputPanel(QStringLiteral("PNL020"), 102);
    QWidget* entryPanel = addInputPanel(QStringLiteral("PNL030"), 168);
    namePanel_ = addInputPanel(QStringLiteral("PNL031"), 34, screens::PanelColouring::Steps, entryPanel);
    for (const FieldLayout& f : KeyFields)
        addField(keyPanel_, f);
    for (const FieldLayout& f : NameFields)
        addField(namePanel_, f);
    buildLinePanels(entryPanel);

    auto* keySearch = new QPushButton(QStringLiteral("F1"), keyPanel_);
    keySearch->setObjectName(QStringLiteral("btnKEYF1"));
    keySearch->setGeometry(380, 5, 41, 28);
    keySearch->setAutoDefault(false);
    keySearch->setFocusPolicy(Qt::ClickFocus);
    addCommandButton(keySearch);
    connect(keySearch, &QPushButton::clicked, this, [this] {
        QWidget* focused = QApplication::focusWidget();
        // A click is dropped while the focus is on any of function buttons 2 to 13; otherwise the
        // key search runs under guarded.
        for (int n = 2; n <= 13; ++n)
            if (focused && focused == functionButton(n)) return;
        guarded([this] { search(); });
    });

    buildGrid();

    // The history key opens the CSWJA list through openList(true); the inquiry list is reached
    // through searchOther instead.
    screens::KeyAction history = screens::callThenRun([this] { openList(true); });
    history.needsEnabled = false;
    buildFunctionKeys(screens::recordKeys([this] { search(); }, ModeSwitch::keys(Step::MOD),
                                          screens::runStep(Step::CTL9), {}, history));
}

// Each field is read through value(), so the key holds whatever is typed, whether checked or not.
DictionaryKey JournalDictionaryScreen::key() const {
    return {value(field(QStringLiteral("fmiACTANe"))), value(field(QStringLiteral("fmiACSWCe"))),
            value(field(QStringLiteral("fmiACSHCe")))};
}

void JournalDictionaryScreen::showKey(const DictionaryKey& k) {
    // The widths 2, 4 and 3 match the digit limits that checkKey enforces.
    field(QStringLiteral("fmiACTANe"))->setText(padded(k.unit, 2));
    field(QStringLiteral("fmiACSWCe"))->setText(padded(k.code, 4));
    field(QStringLiteral("fmiACSHCe"))->setText(padded(k.subCode, 3));
}

// ---------------------------------------------------------------------------------------------
// Steps

void JournalDictionaryScreen::buildSteps() {
    addStep(Step::MOD, [this] {
        // F10 and F11, which step through stored entries in KOH, are off while a new entry is
        // being created.
        modes()->apply(lastKey());
        setKeyEnabled(10, mode() != ModeSwitch::New);
        setKeyEnabled(11, mode() != ModeSwitch::New);
        goTo(Step::CLR);
    });
    addStep(Step::CLR, [this] {
        clearEntry();
        goTo(Step::CTL1);
    });
    addStep(Step::KOH, [this] { nextEntry(); });
    addStep(Step::CTL1, [this] {
        QLineEdit* unit = field(QStringLiteral("fmiACTANe"));
        // clearEntry keeps the unit, so the focus goes to the code once a unit is filled in.
        enterStep({.enabled = {keyPanel_},
                   .active = {keyPanel_},
                   .focus = unit->text().isEmpty() ? unit : field(QStringLiteral("fmiACSWCe")),
                   .keysOff = {2, 8, 9},
                   .check = Step::DSP1});
    });
    addStep(Step::DSP1, [this] {
        checkStep(
            Step::CLR, [this] { loadOrAbandon([this] { checkKey(); }); },
            [this] {
                // Only existing entries are loaded; New and Modify go on to the name, while
                // Display and Delete go straight to the confirm step.
                if (mode() != ModeSwitch::New) loadOrAbandon([this] { showEntry(); });
                return mode() == ModeSwitch::New || mode() == ModeSwitch::Modify ? Step::CTL2 : Step::CTL9;
            });
    });
    addStep(Step::CTL2, [this] {
        enterStep({.enabled = {entryPanel_, namePanel_},
                   .active = {entryPanel_, namePanel_},
                   .focus = field(QStringLiteral("fmiACTKY0e")),
                   .keysOn = {2},
                   .keysOff = {8, 9},
                   .check = Step::DSP2});
    });
    addStep(Step::DSP2, [this] {
        checkStep(
            Step::CLR, [this] { checkName(); }, [] { return Step::CTL3; });
    });
    addLineSteps();
    addStep(Step::CTL9, [this] { confirm({.keysOn = {2, 8, 9}, .keysOff = {}, .next = Step::DSP9}); });
    addStep(Step::DSP9, [this] { save(); });
    addStep(Step::END, [this] {
        setLastKey(Key::END);
        waitIn(Step::END);
    });
}

void JournalDictionaryScreen::clearEntry() {
    // The unit field is left filled so the next entry starts in the same unit.
    for (const char* name : {"fmiACSWCe", "fmiACSHCe"})
        field(QLatin1String(name))->clear();
    loaded_ = {};
    discardShownEntry();
    clearLines();
    todayField()->setText(platform::eraDate(QDate::currentDate()));
    clearLine();
    clearMarks();
}

void JournalDictionaryScreen::discardShownEntry() {
    field(QStringLiteral("fmiACTKY0e"))->clear();
}

void JournalDictionaryScreen::showEntry() {
    // loaded_ is emptied before the read, so a load that throws leaves no rows of the previous
    // entry for a later save to expect.
    loaded_ = {};
    const LoadedEntry loaded = store_.load(key(), lines_);
    loaded_ = loaded.rows;
    if (loaded.name) field(QStringLiteral("fmiACTKY0e"))->setText(*loaded.name);
    refreshGrid();
}

void JournalDictionaryScreen::nextEntry() {
    clearMarks();
    // F10 moves forward; any other key that reaches KOH moves back.
    const bool forward = lastKey() == Key::F10;
    loadOrAbandon([&] {
        // When the code reads as 0, the search starts from the last entry this screen's store
        // saved, if there is one.
        if (value(field(QStringLiteral("fmiACSWCe"))) == 0 && store_.lastSaved())
            showKey(*store_.lastSaved());
        const auto found =
            withMessage(forward ? QStringLiteral("[0201]仕訳辞書マスターの画面表示に失敗しました")
                                : QStringLiteral("[0203]仕訳辞書マスターの画面表示に失敗しました"),
                        [&] { return store_.neighbour(key(), forward); });
        // When no entry is found, a message says so, the current key stays, and showEntry reloads
        // that key.
        if (found)
            showKey(*found);
        else
            tellNoNeighbour(forward);
        showEntry();
    });
    goTo(Step::CTL1);
}

void JournalDictionaryScreen::save() {
    if (endOrGoBack(Step::CTL2)) return;
    // Display mode writes nothing and goes back to the key.
    if (mode() == ModeSwitch::Display) return goTo(Step::CTL1);
    const bool deleting = mode() == ModeSwitch::Delete;
    // Marks and messages left by the step F2 was pressed in go first, so the balance shows its own.
    clearMarks();
    if (!deleting) {
        // F2 skips the checks of the step it was pressed in: the name is checked again here, so an
        // earlier field's error neither stops the save nor lets a nameless entry through.
        checkRun([this] { checkName(); });
        if (checkFailed()) return goTo(Step::CTL2);
    }
    // A delete must also have balanced lines: the totals of lines_ are checked in every mode that
    // reaches here.
    const SideTotals totals =
        withMessage(QStringLiteral("[8027]明細の貸借合計チェックでエラーが発生しました"),
                    [&] { return lines_.totals(); });
    if (!totals.balanced()) {
        markError(totals.unbalancedText(), lineField(QStringLiteral("RKB")));
        // The mark goes on the line's side field, and the user returns to the line steps.
        return goTo(Step::CTL3);
    }
    if (!Prompter::confirm(QStringLiteral("更新の確認"), QStringLiteral("更新してもよいですか？")))
        return goTo(deleting ? Step::CLR : Step::CTL3);
    const QDateTime now = QDateTime::currentDateTime(); // dNOW
    QString outcome = QStringLiteral("ファイルの更新が終了しました");
    saveUnderStatus([&] {
        // A delete with no loaded rows writes nothing and reports that there is nothing to delete
        // instead of the finished message.
        if (deleting) {
            if (!store_.erase(key(), loaded_, now)) outcome = QStringLiteral("削除するデータはありません");
        } else {
            const QString name = field(QStringLiteral("fmiACTKY0e"))->text();
            // A new entry is refused if its key was stored meanwhile; a change needs loaded_, the
            // rows read at DSP1.
            if (mode() == ModeSwitch::New)
                store_.saveNew(key(), name, lines_.all(), now);
            else
                store_.saveChanges(key(), name, lines_.all(), loaded_, now);
        }
    });
    pendingStatus_ = outcome;
    // Whatever the outcome, the screen clears and waits for the next key.
    goTo(Step::CLR);
}

// ---------------------------------------------------------------------------------------------
// Checks

void JournalDictionaryScreen::checkKey() {
    if (checksSuspended()) return;
    QLineEdit* unit = field(QStringLiteral("fmiACTANe"));
    QLineEdit* code = field(QStringLiteral("fmiACSWCe"));
    QLineEdit* sub = field(QStringLiteral("fmiACSHCe"));
    // The checks are chained with &&: a failing unit skips the code and sub-code checks, and
    // existence is checked only once all three pass.
    const bool passed =
        check(unit, QStringLiteral("[8011]会計単位コードのチェックでエラーが発生しました"),
              [&]() -> std::optional<QString> {
                  // The unit name is cleared first, so a failing check leaves no stale name.
                  field(QStringLiteral("fmoACTANe"))->clear();
                  if (auto broken = checkNumber(unit->text(),
                                                {.label = QStringLiteral("会計単位コード"), .maxChars = 2}))
                      return broken;
                  // After the format check, the unit must exist in the unit master, and the name
                  // found is shown.
                  const auto name = data::CodeNames::unitName(value(unit));
                  if (!name) return QStringLiteral("会計単位マスターに存在しません");
                  field(QStringLiteral("fmoACTANe"))->setText(*name);
                  return std::nullopt;
              }) &&
        check(code, QStringLiteral("[8012]仕訳辞書コードのチェックでエラーが発生しました"),
              [&] {
                  return checkNumber(code->text(),
                                     {.label = QStringLiteral("仕訳辞書コード"), .maxChars = 4});
              }) &&
        check(sub, QStringLiteral("[8013]仕訳辞書補助コードのチェックでエラーが発生しました"), [&] {
            return checkNumber(sub->text(), {.label = QStringLiteral("仕訳辞書補助コード"), .maxChars = 3});
        });
    if (passed) checkExistence();
}

void JournalDictionaryScreen::checkExistence() {
    entryFound_ = store_.exists(key());
    QLineEdit* code = field(QStringLiteral("fmiACSWCe"));
    // The mark follows the run: it does not take the focus.
    if (!entryFound_ && mode() != ModeSwitch::New)
        markError(QStringLiteral("仕訳辞書マスターに存在しません"), code, false);
    else if (entryFound_ && mode() == ModeSwitch::New)
        markError(QStringLiteral("仕訳辞書マスターに既に存在します"), code, false);
}

void JournalDictionaryScreen::checkName() {
    QLineEdit* name = field(QStringLiteral("fmiACTKY0e"));
    check(name, QStringLiteral("[8014]仕訳辞書名称のチェックでエラーが発生しました"),
          [&]() -> std::optional<QString> {
              // A name that is empty or zero counts as missing; otherwise checkText limits it to
              // 50, the width that the store cuts it to.
              if (isEmptyOrZero(name->text())) return QStringLiteral("仕訳辞書名称を入力して下さい");
              return checkText(name->text(), QStringLiteral("仕訳辞書名称"), 50);
          });
}

// ---------------------------------------------------------------------------------------------
// Exits and searches

void JournalDictionaryScreen::buildExits() {
    using screens::FieldExit;
    const auto exit = [this](const char* name, FieldExit e) {
        addFieldExit(field(QLatin1String(name)), std::move(e));
    };
    const auto notSaving = [this] { return step() != Step::CTL9; };
    // Leaving the unit field by any route refreshes its name without running the step machine, so
    // the name shows even before the key check.
    exit("fmiACTANe", {.column = QStringLiteral("ACTAN"),
                       .on = FieldExit::On::AnyLeave,
                       .work = [this] { showUnitName(); },
                       .runsMachine = false});
    exit("fmiACSHCe", {.column = QStringLiteral("ACSHC")});
    exit("fmiACTKY0e", {.column = QStringLiteral("ACTKY0"), .when = notSaving});
    addLineExits();
}

void JournalDictionaryScreen::showUnitName() {
    QLineEdit* name = field(QStringLiteral("fmoACTANe"));
    name->clear();
    if (const auto found = data::CodeNames::unitName(value(field(QStringLiteral("fmiACTANe")))))
        name->setText(*found);
}

void JournalDictionaryScreen::buildSearches() {
    const auto f = [this](const char* name) { return field(QLatin1String(name)); };
    // The key's searches end in the key check, as if the key had been entered.
    const auto checkKeyNow = [this] {
        setLastKey(Key::F01);
        runFrom(Step::DSP1);
    };
    searches_.insert(f("fmiACTANe"), [=, this]() -> QWidget* {
        // A cancelled pick keeps the typed unit with no name, and the key check still runs.
        const auto p = screens::pickUnit(this, key().unit).value_or(screens::PickedCode{key().unit, {}});
        f("fmiACTANe")->setText(QString::number(p.code));
        f("fmoACTANe")->setText(fitColumn(p.name, 60));
        checkKeyNow();
        return nullptr;
    });
    // F1 on the code starts from the code with sub-code 0, on the sub-code from the entry typed.
    // The search lists every unit's entries, so a pick brings its unit as well.
    const auto dictionary = [=, this](bool onSubCode) -> QWidget* {
        const DictionaryKey typed = key();
        // On the code field the search starts at sub-code 0: a typed 1/20/5 starts the list at
        // unit 1, code 20, sub-code 0.
        const int subCode = onSubCode ? typed.subCode : 0;
        const auto p = screens::pickDictionaryEntry(this, typed.unit, typed.code, subCode)
                           .value_or(screens::PickedDictionaryEntry{typed.code, subCode, {}, typed.unit});
        f("fmiACTANe")->setText(QString::number(p.unit));
        f("fmiACSWCe")->setText(QString::number(p.code));
        f("fmiACSHCe")->setText(QString::number(p.subCode));
        checkKeyNow();
        return nullptr;
    };
    searches_.insert(f("fmiACSWCe"), [=] { return dictionary(false); });
    searches_.insert(f("fmiACSHCe"), [=] { return dictionary(true); });
    addLineSearches();
}

void JournalDictionaryScreen::searchOther() {
    openList(false);
}

void JournalDictionaryScreen::openList(bool history) {
    // The start key also carries the current line's side and line number.
    const DictionaryKey k = key();
    const DictionaryListKey start{.unit = k.unit,
                                  .code = k.code,
                                  .subCode = k.subCode,
                                  .side = value(lineField(QStringLiteral("RKB"))),
                                  .line = value(lineField(QStringLiteral("GYO")))};
    const auto picked = history ? showDictionaryHistory(this, start) : showDictionaryInquiry(this, start);
    // A closed list falls back to the start key, so the screen reloads the entry that was already
    // shown.
    const DictionaryListKey shown = picked.value_or(start);
    // CLR runs first and clears the shown entry and its lines; then the chosen key is written, and
    // DSP1 checks and loads it as if F1 had been pressed.
    runFrom(Step::CLR);
    showKey({shown.unit, shown.code, shown.subCode});
    setLastKey(Key::F01);
    runFrom(Step::DSP1);
}

} // namespace zepu::journal
