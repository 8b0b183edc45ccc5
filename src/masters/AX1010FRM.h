#pragma once

#include "screens/MasterScreen.h"

namespace zepu::masters {

// The accounting unit master AKTNA: code, name and classification code, with history rows in CKTNA.
class AX1010FRM : public screens::MasterScreen {
    Q_OBJECT
public:
    // Creates the screen waiting on the key field in mode 2.
    static AX1010FRM* open(QWidget* owner);

protected:
    explicit AX1010FRM(QWidget* owner);

    QVariantList searchKey(const QVariantList& key) override;
    QVariantList inquiryList(const QVariantList& key) override;
    QVariantList historyList(const QVariantList& key) override;
};

} // namespace zepu::masters
