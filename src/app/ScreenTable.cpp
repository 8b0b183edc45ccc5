#include "app/ScreenTable.h"

#include "masters/AccountingUnitMaster.h"
#include "reports/JournalBookScreen.h"
#include "reports/ReportCriteriaScreen.h"

namespace zepu::app {

ScreenTable programScreens() {
    ScreenTable screens;
    screens.insert(QStringLiteral("AX1010FRM"), [](QWidget* owner) { return masters::openAccountingUnitScreen(owner); });
    screens.insert(QStringLiteral("AP1010FRM"), [](QWidget* owner) { return reports::openJournalBookScreen(owner); });
    return screens;
}

} // namespace zepu::app
