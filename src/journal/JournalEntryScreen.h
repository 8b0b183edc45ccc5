#pragma once

#include "journal/LineEntryScreen.h"
#include "journal/VoucherStore.h"

#include <optional>

class QLineEdit;

namespace zepu::journal {

// The journal entry screen AI1010FRM ("仕訳入力"): enters, changes, deletes and shows vouchers. After
// the key (year, accounting unit, voucher number) come the header (date, journal dictionary entry,
// header quantity or amount), the line key (side, line number) and the line; each line is confirmed
// into the work table, shown in the line grid, and F2 writes the whole voucher. The line panels,
// grid, line checks and line steps are the line-entry base's; this screen adds the key, the header,
// the voucher counter, F14 (copy) and the expansion of a dictionary entry.
// TAI1010FRM
class JournalEntryScreen : public LineEntryScreen {
    Q_OBJECT
public:
    explicit JournalEntryScreen(QWidget* owner);

    // Creates the screen waiting on the year in mode 2.
    static JournalEntryScreen* open(QWidget* owner);

    const VoucherStore& store() const { return store_; }

private:
    void buildForm();
    void buildSteps();
    void buildExits();
    void buildSearches();

    VoucherId key() const;
    void showKey(const VoucherId& key, bool padded);
    VoucherHeader header() const;
    bool keyStepWaits();

    // The check runs. // srCHK1, srCHK2, srCHK3, srCHK4
    void checkKey();
    void checkHeader();
    void checkExistence(); // srCHKMOD

    // Name look-ups on leaving a field. // srDSPfmiAKTANe, srDSPfmiAKSHCe
    void showUnitName();
    void showDictionaryEntry();

    void clearKey();    // srCLR1
    void clearHeader(); // srCLR2
    // The dictionary entry name box takes a typed text (no entry given) or shows the entry's name.
    void letEntryNameBeTyped(bool typed);
    void showVoucher(); // srFILDSP
    void discardShownEntry() override;
    void holdKeyStep() override { keyStepHeld_ = true; }
    void showHeader(const VoucherHeader& h, bool withDate);
    void nextVoucher(); // srKOH
    void save();        // srDSP9
    // A new voucher is stored under the next free number, which can differ from the one shown when
    // another program took it or the control file's counter was changed since: the number stored is
    // shown, and a box says when it differs.
    void tellStoredNumber(int stored);
    // srDSP2 in mode 1, where F12 confirms the header as Enter does and the lines are expanded.
    void confirmNewHeader();
    screens::Step afterHeader(); // srDSP2 once the header passed

    void searchOther() override;
    void pickVoucher(bool fromHistory); // srCODFIL, srDSPLOG
    void copyVoucher();                 // srDSPCPY

    VoucherStore store_;
    data::LoadedRows loaded_;        // the shown voucher's rows as loaded: what its change or delete expects
    QWidget* keyPanel_ = nullptr;    // PNL020
    QWidget* headerPanel_ = nullptr; // PNL031
    bool voucherFound_ = false;      // bINVAL
    bool copied_ = false;            // AI1010CM_iSND: the work lines are a copy the header must keep
    bool keyStepHeld_ = false;       // F12 in the key step or a failed load: the key step waits once
    QLineEdit* recheckFailed_ = nullptr; // header field refused when the save checked it again
};

// Opens the journal entry screen over `owner` (the menu's "仕訳入力").
QDialog* openJournalEntryScreen(QWidget* owner);

} // namespace zepu::journal
