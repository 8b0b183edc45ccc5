#pragma once

#include "screens/Step.h"

#include <QList>
#include <QString>
#include <functional>

namespace zepu::screens {

// What a function key or its button does. Key and button behave alike. By default the key does
// nothing while its button is disabled, stores its code (Key::F02) in the screen's last key and runs the
// machine in the step it waits in.
struct KeyAction {
    enum class Then { Nothing, RunCurrent, RunFrom };
    std::function<void()> call{};  // screen work of the key (a search, a list)
    bool callBeforeStoring = true; // F1 stores its code, then searches; F14/F15 list, then store
    bool storesCode = true;        // "次へ(F13)" runs again with the code stored last
    Then then = Then::RunCurrent;
    Step from = Step::END;     // Then::RunFrom
    bool needsEnabled = true;  // F1 and F13 work whatever their button shows
    bool closesScreen = false; // F3: closes the screen after its run, enabled or not
};

// Stores the code, then runs the machine from `step` (F2, F4 to F7, F10, F11).
inline KeyAction runStep(Step step) {
    KeyAction a;
    a.then = KeyAction::Then::RunFrom;
    a.from = step;
    return a;
}
// Stores the code and runs the waiting step (F8, F9, F12).
inline KeyAction runWaitingStep() {
    return {};
}
// Runs the waiting step again with the last code ("次へ(F13)").
inline KeyAction runAgain() {
    KeyAction a;
    a.storesCode = false;
    a.needsEnabled = false;
    return a;
}
// Stores the code and does the screen's work; the work runs the machine itself (F1).
inline KeyAction storeAndCall(std::function<void()> work) {
    KeyAction a;
    a.call = std::move(work);
    a.then = KeyAction::Then::Nothing;
    a.needsEnabled = false;
    return a;
}
// Does the screen's work, then stores the code and runs the waiting step (F14, F15).
inline KeyAction callThenRun(std::function<void()> work) {
    KeyAction a;
    a.call = std::move(work);
    a.callBeforeStoring = false;
    return a;
}
// Ends the screen: stores the code and runs "END" while enabled, then closes in any case (F3).
inline KeyAction closeScreen() {
    KeyAction a = runStep(Step::END);
    a.closesScreen = true;
    return a;
}

// A function button the screen carries: its key number (13 is Shift+F1 "次へ", 14 Shift+F2,
// 15 Shift+F3), caption and action. Number 0 leaves a gap in the row. Key 1 sits in the top bar.
struct FunctionKey {
    int number = 0;
    QString caption{};
    KeyAction action{};
};
using FunctionKeyRow = QList<FunctionKey>;

// The rows of a screen that keeps records (masters, journal entry, control file). First row:
// 検索(F1) running `search`, 終了(F3), the mode keys F4 to F7, 次頁(F8), 前頁(F9), 次候(F10) and 前候(F11)
// running the step KOH. Second row: 更新(F2) doing `update`, 戻る(F12), 次へ(F13), `f14` (number 0 for a
// gap) and 履歴(F15) doing `history`.
QList<FunctionKeyRow> recordKeys(std::function<void()> search, const FunctionKeyRow& modeKeys,
                                 KeyAction update, FunctionKey f14, KeyAction history);

// The row of a screen that runs one job on what is typed (a book's criteria, a batch): 検索(F1)
// running `search` (none: the key does nothing), 終了(F3), 戻る(F12) and 次へ(F13).
FunctionKeyRow jobKeys(std::function<void()> search);

// What the screen's last key holds (sFKY): the code of a function key ("F01" … "F15"), another code of
// the screens ("MOD", "END", "KOH", "MD1") or the column of the field left ("AKTNK"). Handlers compare
// it with the constants of Key.
class KeyCode {
public:
    KeyCode() = default;
    // The code of function key `number` (13 is Shift+F1 "次へ", 14 Shift+F2, 15 Shift+F3).
    static KeyCode function(int number);
    // Any other code.
    static KeyCode named(const QString& text) { return KeyCode(0, text); }

    int number() const { return number_; } // 1 to 15 for a function key, 0 otherwise
    const QString& text() const { return text_; }
    bool operator==(const KeyCode&) const = default;

private:
    KeyCode(int number, QString text) : number_(number), text_(std::move(text)) {}

    int number_ = 0;
    QString text_{};
};

// The codes the handlers compare the last key with.
namespace Key {
inline const KeyCode F01 = KeyCode::function(1);
inline const KeyCode F02 = KeyCode::function(2);
inline const KeyCode F03 = KeyCode::function(3);
inline const KeyCode F10 = KeyCode::function(10);
inline const KeyCode F12 = KeyCode::function(12);
inline const KeyCode F14 = KeyCode::function(14);
inline const KeyCode MOD = KeyCode::named(QStringLiteral("MOD")); // the mode button clicked
inline const KeyCode END = KeyCode::named(QStringLiteral("END")); // the screen ended
inline const KeyCode KOH = KeyCode::named(QStringLiteral("KOH")); // the next or previous record shown
inline const KeyCode MD1 = KeyCode::named(QStringLiteral("MD1")); // a row of the screen's grid clicked
} // namespace Key

} // namespace zepu::screens
