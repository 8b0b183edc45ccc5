#pragma once

#include "data/Money.h"
#include "data/TableStore.h"
#include "journal/WorkLines.h"

#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

namespace zepu::journal {

// A voucher: all AKAIA rows of one year, accounting unit and voucher number.
struct VoucherId {
    int year = 0;   // AKNEN, fmiAKNENe
    int unit = 0;   // AKTAN, fmiAKTANe
    int number = 0; // AKTNO, fmiAKTNOe
    auto operator<=>(const VoucherId&) const = default;
};

// The header row of a voucher (record kind 0, line 0): which journal dictionary entry the voucher
// was built from, with the text and the quantity or amount given with it.
struct VoucherHeader {
    int date = 0;              // AKYMD, fmiAKYMDe; every line repeats it
    int dictionaryCode = 0;    // AKKMC, fmiAKSWCe
    int dictionarySubCode = 0; // AKHKC, fmiAKSHCe
    QString entryName{};       // AKTKY, fmoAKTKY0e: the entry's name or the text typed there
    qint64 quantity = 0;       // AKSUR, fmiAKSUR0e
    data::Money amount{};      // AKKIN, fmiAKKIN0e
};

// A voucher as loaded: its header row, when there is one, for the header fields, and every row of it
// as read, which a change or a delete of the voucher expects still to find stored.
struct LoadedVoucher {
    std::optional<VoucherHeader> header{};
    data::LoadedRows rows{};
};

// Voucher numbers are six digits.
constexpr int LastVoucherNumber = 999999;

// Reads and writes vouchers in AKAIA with their history rows in CKAIA and the voucher counter of
// ACN1A. A save takes the lines journal entry holds and runs in one transaction: the counter, the
// header, the lines and every history row are written together or not at all. Lines whose debits
// and credits differ are refused before anything is written. Failures throw AppError with the
// numbered messages of the routines they passed through.
class VoucherStore {
public:
    // srDEFDSP: the number a new voucher of this year and unit gets if saved now.
    int previewNumber(int year, int unit) const;

    // srCN1UPD, srHEDUPD, srITMADD: stores the live ones of `lines` (the work lines, deleted ones
    // included) as a new voucher under the next free number of the counter, which moves to it.
    // Returns the number. Refused with data::ParentMissing, writing nothing, when its accounting unit
    // is no longer stored.
    int saveNew(int year, int unit, const VoucherHeader& header, const QList<WorkLine>& lines,
                const QDateTime& now);
    // srHEDUPD, srITMUPD: rewrites the stored voucher so its lines are exactly the live ones of `lines`.
    // Refused with data::RowsChanged, writing nothing, unless its rows are still stored as `loaded`.
    void saveChanges(const VoucherId& voucher, const VoucherHeader& header, const QList<WorkLine>& lines,
                     const data::LoadedRows& loaded, const QDateTime& now);
    // srITMDEL: deletes every row of the voucher, each with its history row. False when nothing of it
    // was loaded; refused as a change is when its rows are no longer stored as loaded. The counter
    // is kept.
    bool erase(const VoucherId& voucher, const data::LoadedRows& loaded, const QDateTime& now);

    // Whether any row of the voucher is stored (bINVAL after the key check).
    bool exists(const VoucherId& voucher) const;

    // srFILDSP, and srFILCPY for the copy source: the voucher's lines become the lines of `work`
    // (origin "A"); its header and rows are returned. A copy uses the header but the date. One read
    // of the file: another program's save comes before it or after it, never between.
    LoadedVoucher load(const VoucherId& voucher, const WorkLineTable& work) const;

    // iSVNEN, iSVTAN, iSVTNO: the last voucher saved in new or modify mode.
    std::optional<VoucherId> lastSaved() const { return lastSaved_; }
    // Where next and previous start from: the voucher shown, or the last one saved when no voucher
    // number is given.
    VoucherId searchStart(const VoucherId& shown) const;
    // srKOHUP, srKOHDW: the voucher after (before) `from` in the order of year, unit and number,
    // across units and years; nothing at either end.
    std::optional<VoucherId> neighbour(const VoucherId& from, bool forward) const;

    // Prepares every statement of the store without running one: a column the store names that its
    // tables lack, or a column count that differs, throws AppError with the database's text.
    static void prepareAll();

private:
    std::optional<VoucherId> lastSaved_;
};

} // namespace zepu::journal
