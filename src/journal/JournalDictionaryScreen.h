#pragma once

#include "journal/DictionaryStore.h"
#include "journal/LineEntryScreen.h"

namespace zepu::journal {

// The journal dictionary maintenance screen AX3010FRM ("仕訳辞書マスター"): model vouchers kept under
// an accounting unit, a code and a sub-code, with a name and lines entered as on journal entry;
// F2 writes the whole entry.
// TAX3010FRM
class JournalDictionaryScreen : public LineEntryScreen {
    Q_OBJECT
public:
    explicit JournalDictionaryScreen(QWidget* owner);

    // Creates the screen waiting on the accounting unit in mode 2.
    static JournalDictionaryScreen* open(QWidget* owner);

    const DictionaryStore& store() const { return store_; }

private:
    void buildForm();
    void buildSteps();
    void buildExits();
    void buildSearches();

    DictionaryKey key() const;
    void showKey(const DictionaryKey& key);

    void checkKey();       // srCHK1
    void checkName();      // srCHK2
    void checkExistence(); // srCHKMOD
    void showUnitName();   // srDSPfmiACTANe
    void clearEntry();     // srCLR
    void discardShownEntry() override;
    void showEntry(); // srFILDSP
    void nextEntry(); // srKOH
    void save();      // srDSP9
    void searchOther() override;
    void openList(bool history); // srCODFIL, srDSPLOG

    DictionaryStore store_;
    data::LoadedRows loaded_;      // the shown entry's rows as loaded: what its change or delete expects
    QWidget* keyPanel_ = nullptr;  // PNL020
    QWidget* namePanel_ = nullptr; // PNL031
    bool entryFound_ = false;      // bINVAL
};

// Opens the journal dictionary screen over `owner` (the menu's "仕訳辞書マスター").
QDialog* openJournalDictionaryScreen(QWidget* owner);

} // namespace zepu::journal
