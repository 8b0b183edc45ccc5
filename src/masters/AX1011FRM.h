#pragma once

#include "screens/ListDialog.h"

namespace zepu::masters {

// The inquiry list of the accounting units (AKTNA): every unit, the one in AX1010CM_iTAN current;
// a row click writes the clicked unit into AX1010CM_iTAN. Creation empties AX1010CM_iTAN.
class AX1011FRM : public screens::ListDialog {
    Q_OBJECT
public:
    explicit AX1011FRM(QWidget* owner);

    static screens::ListDeclaration declaration();
};

// The calling protocol in one, keeping the unit the caller put into AX1010CM_iTAN: creates the list
// over `owner`, sets AX1010CM_iTAN back to that unit, shows the list modally and releases it.
// True when a row was clicked.
bool showAX1011FRM(QWidget* owner);

} // namespace zepu::masters
