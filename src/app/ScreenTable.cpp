#include "app/ScreenTable.h"

#include "maintenance/BatchScreen.h"
#include "maintenance/MaintenanceScreens.h"
#include "masters/AccountingUnitMaster.h"

namespace zepu::app {

ScreenTable programScreens() {
    ScreenTable screens;
    screens.insert(QStringLiteral("AX1010FRM"), [](QWidget* owner) { return masters::openAccountingUnitScreen(owner); });
    screens.insert(QStringLiteral("AE1010FRM"), [](QWidget* owner) { return maintenance::openDataInitialisationScreen(owner); });
    screens.insert(QStringLiteral("AS1010FRM"), [](QWidget* owner) { return maintenance::openDatabaseBackupScreen(owner); });
    screens.insert(QStringLiteral("ASA010FRM"), [](QWidget* owner) { return maintenance::openSystemBackupScreen(owner); });
    return screens;
}

} // namespace zepu::app
