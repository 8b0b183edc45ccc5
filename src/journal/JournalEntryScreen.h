#pragma once

#include "journal/VoucherStore.h"
#include "screens/Screen.h"

#include <QHash>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace zepu::screens {
class GridView;
} // namespace zepu::screens

namespace zepu::journal {

// The journal entry screen AI1010FRM ("仕訳入力"): enters, changes, deletes and shows vouchers. After
// the key (year, accounting unit, voucher number) come the header (date, journal dictionary entry,
// header quantity or amount), the line key (side, line number) and the line; each line is confirmed
// into the work table, shown in the line grid, and F2 writes the whole voucher.
// TAI1010FRM
class JournalEntryScreen : public screens::Screen {
    Q_OBJECT
public:
    explicit JournalEntryScreen(QWidget* owner);

    // Creates the screen waiting on the year in mode 2.
    static JournalEntryScreen* open(QWidget* owner);

    QLineEdit* field(const QString& objectName) const { return fields_.value(objectName); }
    screens::GridView* lineGrid() const { return grid_; }
    const VoucherStore& store() const { return store_; }

private:
    void buildForm();
    void buildSteps();
    void buildExits();
    void buildSearches();
    void defineGridColumns(); // srDEFDBG
    void refreshGrid();       // srFILDSPMD1

    int value(QLineEdit* e) const;
    data::Money amount(QLineEdit* e) const;
    VoucherId key() const;
    void showKey(const VoucherId& key, bool padded);
    VoucherHeader header() const;
    void enterStep(const screens::EntryStep& entry);
    bool keyStepWaits();

    // The check runs. // srCHK1, srCHK2, srCHK3, srCHK4
    void checkKey();
    void checkHeader();
    void checkLineKey();
    void checkLine();
    void checkExistence(); // srCHKMOD
    // Marks `field` with the rule's message; false when it failed. A failure of the rule itself
    // carries the check's numbered message.
    bool check(QLineEdit* field, const char* failure, const std::function<std::optional<QString>()>& rule);

    // Name look-ups on leaving a field. // srDSPfmiAKTANe, srDSPfmiAKSHCe, srDSPfmiAKKMCe, srDSPfmiAKHKCe, srDSPfmiAKTKCe
    void showUnitName();
    void showDictionaryEntry();
    void showAccountName();
    void showSubAccountName();
    void showDescription();
    void multiplyQuantity(); // srDSPfmiAKTNKe

    void clearKey();      // srCLR1
    void clearHeader();   // srCLR2
    void clearLine();     // srCLRM
    // The dictionary entry name box takes a typed text (no entry given) or shows the entry's name.
    void letEntryNameBeTyped(bool typed);
    void showVoucher();   // srFILDSP
    void showHeader(const VoucherHeader& h, bool withDate);
    void showWorkLine();  // srFILINPMD1
    void nextVoucher();   // srKOH
    void confirmLine();   // srDSP5
    void askDeleteLine(); // srDSP4 with no account
    void save();          // srDSP9
    screens::Step afterHeader(); // srDSP2 once the header passed

    void search();        // srCOD
    void pickVoucher(bool fromHistory); // srCODFIL, srDSPLOG
    void copyVoucher();   // srDSPCPY

    VoucherStore store_;
    QHash<QString, QLineEdit*> fields_;
    // F1 on a code field: picks, writes the pick back and names the field that takes the focus.
    QHash<QWidget*, std::function<QWidget*()>> searches_;
    QLabel* taxLabel_ = nullptr; // Label338
    screens::GridView* grid_ = nullptr;
    QWidget* keyPanel_ = nullptr;     // PNL020
    QWidget* entryPanel_ = nullptr;   // PNL030
    QWidget* headerPanel_ = nullptr;  // PNL031
    QWidget* lineKeyPanel_ = nullptr; // PNL032
    QWidget* linePanel_ = nullptr;    // PNL033
    int taxSetting_ = 0;              // iAGZFG
    int accountClass_ = 0;            // iABKBN
    QString taxShortName_;            // sAHZRCNM
    bool voucherFound_ = false;       // bINVAL
    bool copied_ = false;             // AI1010CM_iSND: the work lines are a copy the header must keep
    bool waitAfterClear_ = false;     // F12 in the key step: the key step waits after the clear
    QLineEdit* lastMarked_ = nullptr;   // the field the last failed check marked
    QLineEdit* recheckFailed_ = nullptr; // header field refused when the save checked it again
    QString pendingStatus_;           // shown once the screen next waits
    WorkLineTable lines_{JournalWorkTable}; // WAI1010A
};

// Opens the journal entry screen over `owner` (the menu's "仕訳入力").
QDialog* openJournalEntryScreen(QWidget* owner);

} // namespace zepu::journal
