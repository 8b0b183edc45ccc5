#pragma once

#include <QString>

namespace zepu::screens {

// The named steps of the screens' step machine. An entry step (CTLn) waits for the user; its check
// step (DSPn) reads the key that ended the wait. A misspelt step does not compile.
enum class Step {
    MOD,  // mode change
    CLR,  // clear the screen
    CLRM, // clear the lines (journal entry, journal dictionary)
    KOH,  // next or previous record
    CTL1,
    DSP1,
    CTL2,
    DSP2,
    CTL3,
    DSP3,
    CTL4,
    DSP4,
    CTL5,
    DSP5,
    CTL9,
    DSP9, // confirmation
    END,
};

// The step's name as the screens' routines call it ("CTL1").
QString stepName(Step step);

} // namespace zepu::screens
