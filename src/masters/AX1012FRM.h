#pragma once

#include "screens/ListDialog.h"

namespace zepu::masters {

// The history list of the accounting units (CKTNA). With a unit in AX1010CM_iTAN it shows that
// unit's history, oldest write first; a row click writes the row's unit into AX1010CM_iTAN.
// Creation empties AX1010CM_iTAN.
class AX1012FRM : public screens::ListDialog {
    Q_OBJECT
public:
    explicit AX1012FRM(QWidget* owner);

    static screens::ListDeclaration declaration();
};

// As showAX1011FRM, for the history list.
bool showAX1012FRM(QWidget* owner);

} // namespace zepu::masters
