#pragma once

#include "platform/WinColor.h"

#include <QFont>

namespace zepu::screens {

// The colours and the font the screens, lists and dialogs share, as Windows values.
namespace Look {
constexpr unsigned int idlePanel = 16443110;   // cCOLOR1: form, idle panels, status texts
constexpr unsigned int activePanel = 13826810; // cCOLOR2: the input panel of the waiting step
constexpr unsigned int readOnly = 16119285;    // message line, today's date, dummy and name fields
constexpr unsigned int error = 6579455;        // marked field and message line
constexpr unsigned int busy = 14745599;        // message line while a list's rows are read
constexpr unsigned int listGrid = 15792895;    // background of a list's grid
constexpr unsigned int working = 15395562;     // message line while a batch job reports its steps

// The face the screens, the menu and the message boxes ask for.
constexpr const char* fontFamily = "Meiryo UI";

// The screens' face at the screens' 16 pixels, or its stand-in.
inline QFont screenFont(int pixelSize = 16) {
    return platform::screenFont(QString::fromLatin1(fontFamily), pixelSize);
}
} // namespace Look

} // namespace zepu::screens
