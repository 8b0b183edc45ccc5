/*
 * Maps each form reference name used by the main menu, together with the backup button's
 * AS1010FRM, to a factory lambda that calls that screen's open function with the owner widget.
 * MainMenu passes itself as the owner and runs the dialog that comes back. Every form name in the
 * menu's table has an entry here, so none of those buttons is ignored for a missing factory.
 */
#include "app/ScreenTable.h"

#include "journal/JournalDictionaryScreen.h"
#include "journal/JournalEntryScreen.h"
#include "maintenance/BatchScreen.h"
#include "maintenance/MaintenanceScreens.h"
#include "masters/AccountMaster.h"
#include "masters/AccountingUnitMaster.h"
#include "masters/AggregationSettingMaster.h"
#include "masters/ControlFileScreen.h"
#include "masters/DescriptionMaster.h"
#include "masters/NameMaster.h"
#include "masters/OpeningBalanceMaster.h"
#include "reportscreens/JournalBookScreen.h"
#include "reportscreens/LedgerScreens.h"
#include "reportscreens/StatementScreens.h"
#include "screens/CriteriaScreen.h"
#include "yearend/YearEndScreen.h"

namespace zepu::app {

ScreenTable programScreens() {
    // QHash::insert replaces a value on a duplicate key, so a name inserted twice would keep its
    // later factory; each name here occurs once.
    ScreenTable screens;
    // Each lambda adapts an open function to ScreenFactory's signature; any exception it throws
    // reaches openScreen, which shows an AppError's text.
    screens.insert(QStringLiteral("AI1010FRM"),
                   [](QWidget* owner) { return journal::openJournalEntryScreen(owner); });
    screens.insert(QStringLiteral("AX3010FRM"),
                   [](QWidget* owner) { return journal::openJournalDictionaryScreen(owner); });
    screens.insert(QStringLiteral("AX1010FRM"),
                   [](QWidget* owner) { return masters::openAccountingUnitScreen(owner); });
    screens.insert(QStringLiteral("AX2010FRM"),
                   [](QWidget* owner) { return masters::openAccountScreen(owner); });
    screens.insert(QStringLiteral("AX4010FRM"),
                   [](QWidget* owner) { return masters::openDescriptionScreen(owner); });
    screens.insert(QStringLiteral("AX7010FRM"),
                   [](QWidget* owner) { return masters::openControlFileScreen(owner); });
    screens.insert(QStringLiteral("AX8010FRM"),
                   [](QWidget* owner) { return masters::openNameScreen(owner); });
    screens.insert(QStringLiteral("AP1010FRM"),
                   [](QWidget* owner) { return reportscreens::openJournalBookScreen(owner); });
    screens.insert(QStringLiteral("AP2010FRM"),
                   [](QWidget* owner) { return reportscreens::openCashBookScreen(owner); });
    screens.insert(QStringLiteral("AP3010FRM"),
                   [](QWidget* owner) { return reportscreens::openGeneralLedgerScreen(owner); });
    screens.insert(QStringLiteral("AP4010FRM"),
                   [](QWidget* owner) { return reportscreens::openTrialBalanceScreen(owner); });
    screens.insert(QStringLiteral("AP5010FRM"),
                   [](QWidget* owner) { return reportscreens::openIncomeTrendScreen(owner); });
    screens.insert(QStringLiteral("AP6010FRM"),
                   [](QWidget* owner) { return reportscreens::openBlueReturnScreen(owner); });
    screens.insert(QStringLiteral("AX5010FRM"),
                   [](QWidget* owner) { return masters::openOpeningBalanceScreen(owner); });
    screens.insert(QStringLiteral("AX6010FRM"),
                   [](QWidget* owner) { return masters::openAggregationSettingScreen(owner); });
    screens.insert(QStringLiteral("AU1010FRM"),
                   [](QWidget* owner) { return yearend::openYearEndScreen(owner); });
    screens.insert(QStringLiteral("AE1010FRM"),
                   [](QWidget* owner) { return maintenance::openDataInitialisationScreen(owner); });
    screens.insert(QStringLiteral("AS1010FRM"),
                   [](QWidget* owner) { return maintenance::openDatabaseBackupScreen(owner); });
    screens.insert(QStringLiteral("ASA010FRM"),
                   [](QWidget* owner) { return maintenance::openSystemBackupScreen(owner); });
    // Returned by value; the main menu's constructor moves it into its own table.
    return screens;
}

} // namespace zepu::app
