#pragma once

#include "journal/LineCommit.h"
#include "journal/WorkLines.h"

#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

namespace zepu::journal {

// A journal dictionary entry: all ASWJA rows of one accounting unit, code and sub-code.
struct DictionaryKey {
    int unit = 0;    // ACTAN, fmiACTANe
    int code = 0;    // ACSWC, fmiACSWCe
    int subCode = 0; // ACSHC, fmiACSHCe
    auto operator<=>(const DictionaryKey&) const = default;
};

// A journal dictionary entry as loaded: its stored name, if any, and every row of it as read, which a
// change or a delete of the entry expects still to find stored.
struct LoadedEntry {
    std::optional<QString> name{};
    data::LoadedRows rows{};
};

// Reads and writes journal dictionary entries in ASWJA with their history rows in CSWJA. A save
// takes the lines the journal dictionary holds and runs in one transaction: header,
// lines and every history row are written together or not at all. Failures throw AppError with the
// numbered messages of the routines they passed through.
class DictionaryStore {
public:
    // srCHKMOD: whether any row of the entry is stored (bINVAL).
    bool exists(const DictionaryKey& key) const;
    // srFILDSP: the entry's lines become the lines of `work` (origin "A"); its name and rows are
    // returned. One read of the file: another program's save comes before it or after it, never between.
    LoadedEntry load(const DictionaryKey& key, const WorkLineTable& work) const;
    // srHEDUPD with srITMADD or srITMUPD: the header with the entry's name, then the stored lines
    // made exactly the live ones of `lines` (the work lines, deleted ones included). A new entry
    // whose key another program stored first or whose accounting unit is no longer stored
    // (data::ParentMissing), or a change of an entry whose rows are no longer stored as `loaded`
    // (data::RowsChanged), is refused before anything is written.
    void saveNew(const DictionaryKey& key, const QString& name, const QList<WorkLine>& lines,
                 const QDateTime& now);
    void saveChanges(const DictionaryKey& key, const QString& name, const QList<WorkLine>& lines,
                     const data::LoadedRows& loaded, const QDateTime& now);
    // srITMDEL: every row of the entry deleted, each with its history row 30. False when nothing of it
    // was loaded; refused as a change is when its rows are no longer stored as loaded.
    bool erase(const DictionaryKey& key, const data::LoadedRows& loaded, const QDateTime& now);

    // iSVTAN, iSVSWC, iSVSHC: the last entry saved.
    std::optional<DictionaryKey> lastSaved() const { return lastSaved_; }
    // The entry after (before) `from` in the order of unit, code and sub-code; nothing at either end.
    std::optional<DictionaryKey> neighbour(const DictionaryKey& from, bool forward) const;

    // Prepares every statement of the store without running one.
    static void prepareAll();

private:
    void save(const DictionaryKey& key, const QString& name, const QList<WorkLine>& lines,
              const QDateTime& now, const std::optional<data::LoadedRows>& loaded);

    std::optional<DictionaryKey> lastSaved_;
};

} // namespace zepu::journal
