#pragma once

#include "masters/ControlFileStore.h"
#include "screens/Screen.h"

#include <QList>

class QLineEdit;

namespace zepu::screens {
class GridView;
class ModeSwitch;
} // namespace zepu::screens

namespace zepu::masters {

// The control file screen AX7010FRM: the type button and F4 to F6 choose the record type (1 処理年度,
// 2 取引ＮＯ, 3 基本情報; it starts on 3), each with its own panel and steps; type 2 has a key panel
// (year, accounting unit) and the grid of all voucher counters. A save inserts a missing record and
// updates a present one, with history rows; nothing is deleted.
class ControlFileScreen : public screens::Screen {
    Q_OBJECT
public:
    explicit ControlFileScreen(QWidget* owner);

    int recordType() const; // iMOD
    QLineEdit* field(const QString& objectName) const;
    screens::GridView* counterGrid() const { return grid_; } // MD1DBG

private:
    void buildLayout();
    QLineEdit* addEdit(QWidget* panel, const QString& name, int width, bool digits);
    void applyType();    // srMOD
    void clear();        // srCLR
    void reloadStored(); // srINIDSP
    void reloadGrid();   // srMD1DSP
    void enterKey();     // srCTL1
    void waitOnKey();    // type 2's key step
    void abandonLoad() override;
    void clearValues(); // the counters and the basic information shown
    void checkKey();    // srCHK1
    void checkNumber(QLineEdit* e, const QString& label, int digits, const QString& failure);
    void checkBasic(); // srCHK4
    void loadRecord(); // srFILDSP
    // Shows the record of the type and key in the type's fields (empty when none is stored) and
    // keeps its row as loaded for the type's save.
    void showRecord(int type, int year, int unit);
    void showUnitName(); // srDSPfmiAGTANe
    void nextCounter();  // srKOH
    void confirmation(); // srDSP9
    data::ControlRecord record() const;
    void gridClicked(int sourceRow);
    void search(); // srCOD
    void searchTax(QLineEdit* e, int kind, QLineEdit* next);
    void showList(bool history);
    screens::Step entryStep() const;
    screens::Step checkStepOfType() const;
    int integer(const QString& objectName) const;

    screens::ModeSwitch* types_ = nullptr;
    QWidget* keyPanel_ = nullptr;           // PNL020
    QWidget* yearPanel_ = nullptr;          // PNL031
    QWidget* counterPanel_ = nullptr;       // PNL032
    QWidget* counterNumberPanel_ = nullptr; // PNL032A
    QWidget* basicPanel_ = nullptr;         // PNL033
    screens::GridView* grid_ = nullptr;
    QHash<QString, QLineEdit*> fields_;
    QList<QLineEdit*> basicFields_;
    QHash<int, data::LoadedRows> loaded_; // by record type: the row shown, as loaded
    int savedType_ = 0;                   // iSVTYP
    bool saved_ = false;
};

// Creates the screen waiting on the basic information.
ControlFileScreen* openControlFileScreen(QWidget* owner);

} // namespace zepu::masters
