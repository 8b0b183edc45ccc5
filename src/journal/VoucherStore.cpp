#include "journal/VoucherStore.h"

#include "data/DataModule.h"
#include "data/Settings.h"
#include "data/TableStore.h"
#include "data/Transaction.h"
#include "journal/LineCommit.h"
#include "journal/WorkLines.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"

#include <QSqlQuery>
#include <utility>

namespace zepu::journal {

using data::DataModule;
using data::Money;
using enum data::LogKind;
using platform::TextCodec::fitColumn;

namespace {

const QString VoucherCondition = QStringLiteral("AKNEN=? AND AKTAN=? AND AKTNO=?");
const QString RowCondition = VoucherCondition + QStringLiteral(" AND AKRKB=? AND AKGYO=?");

QVariantList keyValues(const VoucherId& v) { return {v.year, v.unit, v.number}; }
QVariantList keyValues(const VoucherId& v, int side, int line) { return {v.year, v.unit, v.number, side, line}; }

// The save moment's date as yyyymmdd and time as hhmmss, from its fields: every row of a save
// stamps them.
int dateStamp(const QDateTime& now) {
    const QDate d = now.date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}
int timeStamp(const QDateTime& now) {
    const QTime t = now.time();
    return t.hour() * 10000 + t.minute() * 100 + t.second();
}

QString historyStatement(const QString& condition) {
    return QStringLiteral("INSERT INTO CKAIA SELECT AKNEN,AKTAN,AKTNO,AKRKB,AKGYO,'A',AKYMD,AKKMC,AKHKC,AKKMN,AKHKN,"
                          "AKKIN,AKZRC,AKTKC,AKTKY,AKMEM,AKFG1,AKFG2,AKFG3,AKFG4,AKFG5,AKSUR,AKTNK,AKRT1,AKRMK,"
                          "AKDT1,AKDT2,?,?,?,? FROM AKAIA WHERE ") +
           condition + QStringLiteral(" ORDER BY AKNEN,AKTAN,AKTNO,AKRKB,AKGYO");
}

const QString VoucherHistory = historyStatement(VoucherCondition);
const QString RowHistory = historyStatement(RowCondition);

// srLOGFIL: copies the voucher's rows that `statement` (VoucherHistory, RowHistory) selects by `key`
// as stored into CKAIA, in key order, with the log kind, the workstation and the save moment. The
// status is always written "A".
void writeHistory(int logKind, const QString& statement, const QVariantList& key, const QDateTime& now) {
    try {
        QVariantList values{logKind, data::Settings::shared().workstationId, dateStamp(now), timeStamp(now)};
        values += key;
        DataModule::instance().execKept(statement, values);
    } catch (AppError& e) {
        // Worded only on a failure: every row of a save writes history.
        e.addMessage(QStringLiteral("[014]ログファイルの追加に失敗しました(%1)").arg(logKind));
        throw;
    }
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

// Columns after the key, in table order; AKDT1 is written by the insert only.
const QString ValueColumns = QStringLiteral(
    "AKJTC,AKYMD,AKKMC,AKHKC,AKKMN,AKHKN,AKKIN,AKZRC,AKTKC,AKTKY,AKMEM,AKFG1,AKFG2,AKFG3,AKFG4,AKFG5,AKSUR,AKTNK,"
    "AKRT1,AKRMK");

QVariantList valuesOf(const WorkLine& r, int date) {
    WorkLines::checkedAmount(r.recorded);
    WorkLines::checkedAmount(r.base);
    return {QStringLiteral("A"), date, r.account, r.subAccount, fitColumn(r.accountName, 30),
            fitColumn(r.subAccountName, 30), r.recorded.yen(), r.taxCode, r.descriptionCode,
            fitColumn(r.description, 50), fitColumn(r.memo, 50), r.flags[0], r.flags[1], r.flags[2], r.flags[3],
            r.flags[4], r.quantity, r.unitPrice, r.rate, r.base.yen()};
}

const QString InsertRow = QStringLiteral("INSERT INTO AKAIA VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

QVariantList insertValues(const VoucherId& v, const WorkLine& r, int date, const QDateTime& now) {
    QVariantList values = keyValues(v, r.side, r.line);
    values += valuesOf(r, date);
    values << dateStamp(now) << dateStamp(now);
    return values;
}

void insertRow(const VoucherId& v, const WorkLine& r, int date, const QDateTime& now) {
    DataModule::instance().execKept(InsertRow, insertValues(v, r, date, now));
}

// The header row keeps its management flags; every row keeps its entry date.
QStringList updatedColumns(bool keepFlags) {
    QStringList columns = ValueColumns.split(QLatin1Char(','));
    if (keepFlags) columns.removeIf([](const QString& c) { return c.startsWith(QStringLiteral("AKFG")); });
    return columns;
}

QString updateStatement(bool keepFlags) {
    return QStringLiteral("UPDATE AKAIA SET ") + updatedColumns(keepFlags).join(QStringLiteral("=?,")) +
           QStringLiteral("=?,AKDT2=? WHERE ") + RowCondition;
}

const QString UpdateKeepingFlags = updateStatement(true);
const QString UpdateAll = updateStatement(false);

void updateRow(const VoucherId& v, const WorkLine& r, int date, const QDateTime& now, bool keepFlags) {
    static const QStringList columns = ValueColumns.split(QLatin1Char(','));
    const QVariantList all = valuesOf(r, date);
    QVariantList values;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (!keepFlags || !columns.at(i).startsWith(QStringLiteral("AKFG"))) values << all.at(i);
    values << dateStamp(now);
    values += keyValues(v, r.side, r.line);
    DataModule::instance().execKept(keepFlags ? UpdateKeepingFlags : UpdateAll, values);
}

const QString RowExists = QStringLiteral("SELECT 1 FROM AKAIA WHERE ") + RowCondition;

bool rowExists(const VoucherId& v, int side, int line) {
    auto q = DataModule::instance().execKept(RowExists, keyValues(v, side, line));
    return q->next();
}

const QString CounterRead = QStringLiteral("SELECT AGTNO FROM ACN1A WHERE AGTYP=2 AND AGNEN=? AND AGTAN=?");
const QString CounterUpdate = QStringLiteral("UPDATE ACN1A SET AGTNO=? WHERE AGTYP=2 AND AGNEN=? AND AGTAN=?");
const QString CounterInsert = QStringLiteral("INSERT INTO ACN1A VALUES (2,?,?,'A',?,'','','','','','','','','',0,0,0)");

// The stored counter of the year and unit, if any.
std::optional<int> counter(int year, int unit) {
    auto q = DataModule::instance().execKept(CounterRead, {year, unit});
    if (!q->next()) return std::nullopt;
    return q->value(0).toInt();
}

const QString FirstFreeNumber = QStringLiteral("SELECT MIN(n) FROM (SELECT ? AS n UNION "
                                               "SELECT AKTNO+1 FROM AKAIA WHERE AKNEN=? AND AKTAN=? AND AKTNO>=?) "
                                               "WHERE NOT EXISTS (SELECT 1 FROM AKAIA WHERE AKNEN=? AND AKTAN=? AND AKTNO=n)");

// The lowest number from `candidate` on that no stored voucher uses: the counter can have been set
// back below stored vouchers, and a save must never write into one of them.
int firstFreeNumber(int year, int unit, int candidate) {
    auto q = DataModule::instance().execKept(FirstFreeNumber, {candidate, year, unit, candidate, year, unit});
    q->next();
    return q->value(0).toInt();
}

int nextNumber(int year, int unit) { return firstFreeNumber(year, unit, counter(year, unit).value_or(0) + 1); }

// srCN1UPD: advances the counter to the number the new voucher takes.
int takeNumber(int year, int unit) {
    return withMessage(QStringLiteral("[099]コントロール１ファイルの更新に失敗しました"), [&] {
        const std::optional<int> stored = counter(year, unit);
        const int number = firstFreeNumber(year, unit, stored.value_or(0) + 1);
        if (number > LastVoucherNumber)
            throw AppError(QStringLiteral("伝票番号が%1を超えるため登録できません（%2年 会計単位%3）")
                               .arg(LastVoucherNumber)
                               .arg(year)
                               .arg(unit));
        if (stored)
            DataModule::instance().execKept(CounterUpdate, {number, year, unit});
        else
            DataModule::instance().execKept(CounterInsert, {year, unit, number});
        return number;
    });
}

// A voucher's rows as the line commit writes them: every line repeats the voucher's date.
class VoucherRows : public EntryRows {
public:
    VoucherRows(const VoucherId& voucher, int date, const QDateTime& now) : voucher_(voucher), date_(date), now_(now) {}
    bool exists(int side, int line) const override { return rowExists(voucher_, side, line); }
    QList<std::pair<int, int>> storedLines() const override;
    void insert(const WorkLine& row) const override { insertRow(voucher_, row, date_, now_); }
    void update(const WorkLine& row) const override { updateRow(voucher_, row, date_, now_, row.side == 0); }
    void remove(int side, int line) const override;
    void history(int logKind, int side, int line) const override {
        writeHistory(logKind, RowHistory, keyValues(voucher_, side, line), now_);
    }

private:
    VoucherId voucher_;
    int date_;
    QDateTime now_;
};

const QString StoredLines = QStringLiteral("SELECT AKRKB,AKGYO FROM AKAIA WHERE ") + VoucherCondition + QStringLiteral(" AND AKRKB<>0");
const QString DeleteRow = QStringLiteral("DELETE FROM AKAIA WHERE ") + RowCondition;
const QString DeleteVoucher = QStringLiteral("DELETE FROM AKAIA WHERE ") + VoucherCondition;
const QString VoucherExists = QStringLiteral("SELECT 1 FROM AKAIA WHERE ") + VoucherCondition + QStringLiteral(" LIMIT 1");
const QString HeaderRead = QStringLiteral("SELECT AKYMD,AKKMC,AKHKC,AKTKY,AKSUR,AKKIN FROM AKAIA WHERE ") + RowCondition;

QList<std::pair<int, int>> VoucherRows::storedLines() const {
    auto q = DataModule::instance().execKept(StoredLines, keyValues(voucher_));
    QList<std::pair<int, int>> keys;
    while (q->next()) keys.append({q->value(0).toInt(), q->value(1).toInt()});
    return keys;
}

void VoucherRows::remove(int side, int line) const { DataModule::instance().execKept(DeleteRow, keyValues(voucher_, side, line)); }

// A row-value comparison on the key index: the first voucher after (the last before) the one shown,
// across units and years.
const QString NextVoucher = QStringLiteral("SELECT AKNEN,AKTAN,AKTNO FROM AKAIA WHERE (AKNEN,AKTAN,AKTNO)>(?,?,?) "
                                           "ORDER BY AKNEN,AKTAN,AKTNO LIMIT 1");
const QString PreviousVoucher = QStringLiteral("SELECT AKNEN,AKTAN,AKTNO FROM AKAIA WHERE (AKNEN,AKTAN,AKTNO)<(?,?,?) "
                                               "ORDER BY AKNEN DESC,AKTAN DESC,AKTNO DESC LIMIT 1");

void checkNumber(const VoucherId& v) {
    if (v.number < 1 || v.number > LastVoucherNumber)
        throw AppError(QStringLiteral("伝票番号が正しくありません（%1）").arg(v.number));
}

} // namespace

int VoucherStore::previewNumber(int year, int unit) const {
    return withMessage(QStringLiteral("[111]マスターファイルを画面表示に失敗しました"), [&] { return nextNumber(year, unit); });
}

int VoucherStore::saveNew(int year, int unit, const VoucherHeader& header, const QDateTime& now) {
    data::Transaction transaction(DataModule::instance());
    const VoucherId voucher{year, unit, takeNumber(year, unit)};
    commitEntry(VoucherRows(voucher, header.date, now), headerRow(header), lines_.all());
    transaction.commit();
    lastSaved_ = voucher;
    return voucher.number;
}

void VoucherStore::saveChanges(const VoucherId& voucher, const VoucherHeader& header, const QDateTime& now) {
    checkNumber(voucher);
    commitEntry(VoucherRows(voucher, header.date, now), headerRow(header), lines_.all());
    lastSaved_ = voucher;
}

bool VoucherStore::erase(const VoucherId& voucher, const QDateTime& now) {
    return withMessage(QStringLiteral("[030]明細レコードのファイルに削除に失敗しました"), [&] {
        data::Transaction transaction(DataModule::instance());
        if (!exists(voucher)) return false;
        writeHistory(Deleted, VoucherHistory, keyValues(voucher), now);
        withMessage(QStringLiteral("[031]明細レコードのファイルに削除に失敗しました"), [&] {
            DataModule::instance().execKept(DeleteVoucher, keyValues(voucher));
        });
        transaction.commit();
        return true;
    });
}

bool VoucherStore::exists(const VoucherId& voucher) const {
    auto q = DataModule::instance().execKept(VoucherExists, keyValues(voucher));
    return q->next();
}

std::optional<VoucherHeader> VoucherStore::load(const VoucherId& voucher) const {
    auto header = withMessage(QStringLiteral("[303ヘッダーレコードを画面表示に失敗しました"), [&]() -> std::optional<VoucherHeader> {
        auto q = DataModule::instance().execKept(HeaderRead, keyValues(voucher, 0, 0));
        if (!q->next()) return std::nullopt;
        return VoucherHeader{.date = q->value(0).toInt(),
                             .dictionaryCode = q->value(1).toInt(),
                             .dictionarySubCode = q->value(2).toInt(),
                             .entryName = fitColumn(q->value(3).toString(), 50),
                             .quantity = q->value(4).toLongLong(),
                             .amount = Money(q->value(5).toLongLong())};
    });
    lines_.loadVoucher(voucher.year, voucher.unit, voucher.number);
    return header;
}

void VoucherStore::prepareAll() {
    const DataModule& dml = DataModule::instance();
    for (const QString& sql : {VoucherHistory, RowHistory, InsertRow, UpdateKeepingFlags,
                               UpdateAll, RowExists, CounterRead, CounterUpdate, CounterInsert, FirstFreeNumber,
                               StoredLines, DeleteRow, DeleteVoucher, VoucherExists, HeaderRead, NextVoucher, PreviousVoucher})
        dml.prepare(sql);
}

VoucherId VoucherStore::searchStart(const VoucherId& shown) const {
    if (shown.number == 0 && lastSaved_) return *lastSaved_;
    return shown;
}

std::optional<VoucherId> VoucherStore::neighbour(const VoucherId& from, bool forward) const {
    return withMessage(forward ? QStringLiteral("[0201]会計データの画面表示に失敗しました")
                               : QStringLiteral("[0203]会計データの画面表示に失敗しました"),
                       [&]() -> std::optional<VoucherId> {
        auto q = DataModule::instance().execKept(forward ? NextVoucher : PreviousVoucher, keyValues(from));
        if (!q->next()) return std::nullopt;
        return VoucherId{q->value(0).toInt(), q->value(1).toInt(), q->value(2).toInt()};
    });
}

} // namespace zepu::journal
