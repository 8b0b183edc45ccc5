#pragma once

#include "screens/Step.h"

#include <QList>
#include <QString>
#include <functional>

namespace zepu::screens {

// What a function key or its button does. Key and button behave alike. By default the key does
// nothing while its button is disabled, stores its code ("F02") in the screen's last key and runs the
// machine in the step it waits in.
struct KeyAction {
    enum class Then { Nothing, RunCurrent, RunFrom };
    std::function<void()> call{};      // screen work of the key (a search, a list)
    bool callBeforeStoring = true;   // F1 stores its code, then searches; F14/F15 list, then store
    bool storesCode = true;          // "次へ(F13)" runs again with the code stored last
    Then then = Then::RunCurrent;
    Step from = Step::END;           // Then::RunFrom
    bool needsEnabled = true;        // F1 and F13 work whatever their button shows
    bool closesScreen = false;       // F3: closes the screen after its run, enabled or not
};

// Stores the code, then runs the machine from `step` (F2, F4 to F7, F10, F11).
inline KeyAction runStep(Step step) {
    KeyAction a;
    a.then = KeyAction::Then::RunFrom;
    a.from = step;
    return a;
}
// Stores the code and runs the waiting step (F8, F9, F12).
inline KeyAction runWaitingStep() { return {}; }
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

// The code a key stores: "F01" … "F15".
QString keyCode(int number);

} // namespace zepu::screens
