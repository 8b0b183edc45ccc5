/*
 * Stores journal vouchers in the vouchers table, one header row plus the lines under a year, unit
 * and number key. A new voucher draws its number from the ACN1A counter row of its year and unit,
 * skipping past any stored number. Saves write through commitEntry, while erase writes history
 * rows before removing the voucher's rows. lastSaved_ is set by each successful save and read by
 * searchStart. prepareAll prepares the table's statements and the counter queries ahead of use.
 */
#include "journal/VoucherStore.h"

#include "data/DataModule.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "journal/LineCommit.h"
#include "journal/WorkLines.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"

namespace zepu::journal {

using data::DataModule;
using data::Money;
using enum data::LogKind;
using platform::TextCodec::fitColumn;

namespace {

const data::TableStore& table() {
    // Built once, on first use, and shared by every call.
    static const data::TableStore store(data::tables::vouchers());
    return store;
}

QVariantList keyValues(const VoucherId& v) {
    // Year, unit and number, in the order of the table's first three columns, which rowOf also
    // writes first.
    return {v.year, v.unit, v.number};
}

// The header row in the shape of a line (side 0, line 0): the dictionary entry in the account
// columns, its text in the description, the header amount and quantity.
WorkLine headerRow(const VoucherHeader& h) {
    return {.account = h.dictionaryCode,
            .subAccount = h.dictionarySubCode,
            .quantity = h.quantity,
            .recorded = h.amount,
            .description = h.entryName};
}

// A voucher row in the table's column order: every line repeats the voucher's date, and the save's
// date is its entry date (kept by an update) and its change date.
QVariantList rowOf(const VoucherId& v, const WorkLine& r, int date, const QDateTime& now) {
    // Only the checks matter here; the results are discarded, and they run before anything of the
    // row is built.
    WorkLines::checkedAmount(r.recorded);
    WorkLines::checkedAmount(r.base);
    // One stamp fills both date columns at the end of the row.
    const int stamp = data::dateStamp(now);
    return {v.year,
            v.unit,
            v.number,
            r.side,
            r.line,
            QStringLiteral("A"),
            date,
            r.account,
            r.subAccount,
            fitColumn(r.accountName, 30),
            fitColumn(r.subAccountName, 30),
            r.recorded.yen(),
            r.taxCode,
            r.descriptionCode,
            fitColumn(r.description, 50),
            fitColumn(r.memo, 50),
            r.flags[0],
            r.flags[1],
            r.flags[2],
            r.flags[3],
            r.flags[4],
            r.quantity,
            r.unitPrice,
            r.rate,
            r.base.yen(),
            stamp,
            stamp};
}

StoredEntry storedVoucher(const VoucherId& v, int date, const QDateTime& now) {
    // The builder captures the key, date and time by value, so it can be called after this
    // function returns.
    return {table(), keyValues(v), [v, date, now](const WorkLine& r) { return rowOf(v, r, date, now); }};
}

// The last guard of a save: the screen checks the balance first, and nothing unbalanced is written.
void refuseUnbalanced(const QList<WorkLine>& lines) {
    if (const SideTotals totals = WorkLines::totals(lines); !totals.balanced())
        throw AppError(totals.unbalancedText());
}

// The counter rows are the ACN1A rows with AGTYP 2, one per year and unit.
const QString CounterRead = QStringLiteral("SELECT AGTNO FROM ACN1A WHERE AGTYP=2 AND AGNEN=? AND AGTAN=?");
const QString CounterUpdate =
    QStringLiteral("UPDATE ACN1A SET AGTNO=? WHERE AGTYP=2 AND AGNEN=? AND AGTAN=?");
const QString CounterInsert =
    QStringLiteral("INSERT INTO ACN1A VALUES (2,?,?,'A',?,'','','','','','','','','',0,0,0)");

// The stored counter of the year and unit, if any.
std::optional<int> counter(int year, int unit) {
    auto q = DataModule::instance().execKept(CounterRead, {year, unit});
    // No row for the year and unit makes takeNumber insert one instead of updating.
    if (!q->next()) return std::nullopt;
    return q->value(0).toInt();
}

// The candidates are the given number and every stored number from it on, plus one. The lowest
// unused one wins. Example: candidate 5 with stored 5, 6 and 8 gives candidates 5, 6, 7 and 9.
// Both 5 and 6 are taken, so the result is 7.
const QString FirstFreeNumber =
    QStringLiteral("SELECT MIN(n) FROM (SELECT ? AS n UNION "
                   "SELECT AKTNO+1 FROM AKAIA WHERE AKNEN=? AND AKTAN=? AND AKTNO>=?) "
                   "WHERE NOT EXISTS (SELECT 1 FROM AKAIA WHERE AKNEN=? AND AKTAN=? AND AKTNO=n)");

// The lowest number from `candidate` on that no stored voucher uses: the counter can have been set
// back below stored vouchers, and a save must never write into one of them.
int firstFreeNumber(int year, int unit, int candidate) {
    auto q = DataModule::instance().execKept(FirstFreeNumber, {candidate, year, unit, candidate, year, unit});
    // The candidate set always holds an unused number, because the largest stored number plus one
    // is never stored, so MIN always yields a value.
    q->next();
    return q->value(0).toInt();
}

int nextNumber(int year, int unit) {
    // Only reads: the counter is left as it is, so the number shown may differ from the one a
    // later save takes.
    return firstFreeNumber(year, unit, counter(year, unit).value_or(0) + 1);
}

// srCN1UPD: advances the counter to the number the new voucher takes.
int takeNumber(int year, int unit) {
    // The counter is read, checked against the limit and written as one step, so the stored
    // counter always equals the number the new voucher takes.
    return withMessage(QStringLiteral("[099]コントロール１ファイルの更新に失敗しました"), [&] {
        const std::optional<int> stored = counter(year, unit);
        const int number = firstFreeNumber(year, unit, stored.value_or(0) + 1);
        if (number > LastVoucherNumber)
            throw AppError(QStringLiteral("伝票番号が%1を超えるため登録できません（%2年 会計単位%3）")
                               .arg(LastVoucherNumber)
                               .arg(year)
                               .arg(unit));
        // An existing counter row is updated; a missing one is inserted.
        if (stored)
            DataModule::instance().execKept(CounterUpdate, {number, year, unit});
        else
            DataModule::instance().execKept(CounterInsert, {year, unit, number});
        return number;
    });
}

void checkNumber(const VoucherId& v) {
    if (v.number < 1 || v.number > LastVoucherNumber)
        throw AppError(QStringLiteral("伝票番号が正しくありません（%1）").arg(v.number));
}

} // namespace

int VoucherStore::previewNumber(int year, int unit) const {
    return withMessage(QStringLiteral("[111]マスターファイルを画面表示に失敗しました"),
                       [&] { return nextNumber(year, unit); });
}

int VoucherStore::saveNew(int year, int unit, const VoucherHeader& header, const QList<WorkLine>& lines,
                          const QDateTime& now) {
    // The balance is checked before a transaction is opened or a number is taken.
    refuseUnbalanced(lines);
    data::Transaction transaction(DataModule::instance());
    // The number taken is one no stored row uses.
    const VoucherId voucher{year, unit, takeNumber(year, unit)};
    StoredEntry entry = storedVoucher(voucher, header.date, now);
    entry.keyFree = true;
    commitEntry(entry, headerRow(header), lines, now);
    transaction.commit();
    // Only a save that reached its commit is remembered.
    lastSaved_ = voucher;
    return voucher.number;
}

void VoucherStore::saveChanges(const VoucherId& voucher, const VoucherHeader& header,
                               const QList<WorkLine>& lines, const data::LoadedRows& loaded,
                               const QDateTime& now) {
    // Out-of-range numbers are refused before the balance is checked and before any write.
    checkNumber(voucher);
    refuseUnbalanced(lines);
    StoredEntry entry = storedVoucher(voucher, header.date, now);
    entry.loaded = loaded;
    commitEntry(entry, headerRow(header), lines, now);
    lastSaved_ = voucher;
}

bool VoucherStore::erase(const VoucherId& voucher, const data::LoadedRows& loaded, const QDateTime& now) {
    return withMessage(QStringLiteral("[030]明細レコードのファイルに削除に失敗しました"), [&] {
        data::Transaction transaction(DataModule::instance());
        // With no loaded rows nothing is written, and the transaction is left without a commit.
        if (loaded.rows.isEmpty()) return false;
        // The rows are compared with what was loaded before the history is written and before they
        // are removed, so the history records the rows as they stand.
        table().expectUnchanged(keyValues(voucher), loaded);
        table().writeHistoryUnder(keyValues(voucher), Deleted, now);
        // Removing the rows has its own numbered message inside the outer one.
        withMessage(QStringLiteral("[031]明細レコードのファイルに削除に失敗しました"),
                    [&] { table().removeUnder(keyValues(voucher)); });
        transaction.commit();
        return true;
    });
}

bool VoucherStore::exists(const VoucherId& voucher) const {
    return table().existsUnder(keyValues(voucher));
}

LoadedVoucher VoucherStore::load(const VoucherId& voucher, const WorkLineTable& work) const {
    data::Transaction transaction(DataModule::instance(), data::Transaction::Writes::ProgramTablesOnly);
    LoadedVoucher loaded;
    loaded.rows = withMessage(QStringLiteral("[303ヘッダーレコードを画面表示に失敗しました"),
                              [&] { return table().readUnder(keyValues(voucher)); });
    // Without a header row, loaded.header keeps its default value.
    if (const auto row = headerRowOf(loaded.rows)) {
        // The column is located by name in the table's declaration, not by position.
        const auto at = [&row](QStringView column) { return row->at(table().table().indexOf(column)); };
        loaded.header = VoucherHeader{.date = at(u"AKYMD").toInt(),
                                      .dictionaryCode = at(u"AKKMC").toInt(),
                                      .dictionarySubCode = at(u"AKHKC").toInt(),
                                      .entryName = fitColumn(at(u"AKTKY").toString(), 50),
                                      .quantity = at(u"AKSUR").toLongLong(),
                                      .amount = Money(at(u"AKKIN").toLongLong())};
    }
    // The work lines are filled inside the same transaction as the header read.
    work.loadVoucher(voucher.year, voucher.unit, voucher.number);
    transaction.commit();
    return loaded;
}

void VoucherStore::prepareAll() {
    table().prepareAll();
    const DataModule& dml = DataModule::instance();
    // The four counter and numbering statements are prepared alongside the table's own statements.
    for (const QString& sql : {CounterRead, CounterUpdate, CounterInsert, FirstFreeNumber})
        dml.prepare(sql);
}

VoucherId VoucherStore::searchStart(const VoucherId& shown) const {
    // Nothing shown (number 0) after a save starts the search at the voucher last saved.
    if (shown.number == 0 && lastSaved_) return *lastSaved_;
    return shown;
}

std::optional<VoucherId> VoucherStore::neighbour(const VoucherId& from, bool forward) const {
    return withMessage(forward ? QStringLiteral("[0201]会計データの画面表示に失敗しました")
                               : QStringLiteral("[0203]会計データの画面表示に失敗しました"),
                       [&]() -> std::optional<VoucherId> {
                           const auto found = table().neighbour(keyValues(from), forward, 3);
                           if (!found) return std::nullopt;
                           // The found row's first three values are taken as year, unit and
                           // number.
                           return VoucherId{found->at(0).toInt(), found->at(1).toInt(), found->at(2).toInt()};
                       });
}

} // namespace zepu::journal
