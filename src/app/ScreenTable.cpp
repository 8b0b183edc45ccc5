#include "app/ScreenTable.h"

#include "masters/AX1010FRM.h"

namespace zepu::app {

ScreenTable programScreens() {
    ScreenTable screens;
    screens.insert(QStringLiteral("AX1010FRM"), [](QWidget* owner) { return masters::AX1010FRM::open(owner); });
    return screens;
}

} // namespace zepu::app
