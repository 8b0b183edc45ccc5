#pragma once

#include "screens/ListDialog.h"

namespace zepu::journal {

// The voucher history list over CKAIA: every write of a voucher row with its log kind, workstation,
// date and time. Opened by journal entry's F15 as the inquiry list is: with year and unit it shows
// the history of the voucher number given (0 included); a row click returns the row's voucher key.
class AI1012FRM : public screens::ListDialog {
    Q_OBJECT
public:
    explicit AI1012FRM(QWidget* owner);

    static screens::ListDeclaration declaration();
};

// Creates the list over `owner`, sets year, unit and voucher number, shows it modally and releases
// it. True when a row was clicked.
bool showAI1012FRM(QWidget* owner, int year, int unit, int voucher);

} // namespace zepu::journal
