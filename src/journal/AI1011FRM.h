#pragma once

#include "screens/ListDialog.h"

namespace zepu::journal {

// The voucher inquiry list over AKAIA, the voucher picker of journal entry and of the year-end.
// Creation empties AI1010CM's year, unit, voucher number, record kind and line; the caller then sets
// year, unit and voucher number and shows the list modally. With year and unit the list starts on
// them and locates the voucher; a row click returns the row's key.
class AI1011FRM : public screens::ListDialog {
    Q_OBJECT
public:
    explicit AI1011FRM(QWidget* owner);

    static screens::ListDeclaration declaration();
};

// The calling protocol in one: creates the list over `owner`, sets the block's year, unit and voucher
// number, shows it modally and releases it. True when a row was clicked; AI1010CM then holds its key.
bool showAI1011FRM(QWidget* owner, int year, int unit, int voucher);

} // namespace zepu::journal
