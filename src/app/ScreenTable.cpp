#include "app/ScreenTable.h"

#include "journal/JournalEntryScreen.h"
#include "masters/AccountingUnitMaster.h"

namespace zepu::app {

ScreenTable programScreens() {
    ScreenTable screens;
    screens.insert(QStringLiteral("AI1010FRM"), [](QWidget* owner) { return journal::openJournalEntryScreen(owner); });
    screens.insert(QStringLiteral("AX1010FRM"), [](QWidget* owner) { return masters::openAccountingUnitScreen(owner); });
    return screens;
}

} // namespace zepu::app
