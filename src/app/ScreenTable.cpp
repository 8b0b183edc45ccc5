#include "app/ScreenTable.h"

#include "masters/AccountingUnitMaster.h"
#include "masters/AggregationSettingMaster.h"
#include "masters/OpeningBalanceMaster.h"

namespace zepu::app {

ScreenTable programScreens() {
    ScreenTable screens;
    screens.insert(QStringLiteral("AX1010FRM"), [](QWidget* owner) { return masters::openAccountingUnitScreen(owner); });
    screens.insert(QStringLiteral("AX5010FRM"), [](QWidget* owner) { return masters::openOpeningBalanceScreen(owner); });
    screens.insert(QStringLiteral("AX6010FRM"), [](QWidget* owner) { return masters::openAggregationSettingScreen(owner); });
    return screens;
}

} // namespace zepu::app
