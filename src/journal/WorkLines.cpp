#include "journal/WorkLines.h"

#include "data/CodeNames.h"
#include "data/DataModule.h"
#include "data/Transaction.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"

#include <QSqlQuery>
#include <QStringList>

namespace zepu::journal {

using data::DataModule;
using data::Money;
using platform::TextCodec::fitColumn;

namespace {

// Every column a work table may have; the memo only where the declaration has one.
const QStringList AllColumns = QStringLiteral(
    "WARKB,WAGYO,WAJTC,WAMOD,WAKMC,WAHKC,WAKMN,WAHKN,WASUR,WATNK,WAKIN,WAZRC,WART1,WARMK,WATKC,WATKY,WAMEM,"
    "WAFG1,WAFG2,WAFG3,WAFG4,WAFG5,WAORKB,WAOGYO,WAOKMC,WAOKIN,WAOZRC,WAOTKY,WAORT1").split(QLatin1Char(','));
const QString Memo = QStringLiteral("WAMEM");
const QString Origin = QStringLiteral("WAMOD");
const QString OneLine = QStringLiteral(" WHERE WARKB=? AND WAGYO=?");
const QString ShownCondition = QStringLiteral(" WHERE WARKB<>0 AND WAJTC='A'");

// The stored rows of a voucher under the work table's column names; the grid copies are derived.
const QString StoredRows = QStringLiteral(
    "SELECT AKRKB AS WARKB,AKGYO AS WAGYO,'A' AS WAJTC,'A' AS WAMOD,AKKMC AS WAKMC,AKHKC AS WAHKC,AKKMN AS WAKMN,"
    "AKHKN AS WAHKN,AKSUR AS WASUR,AKTNK AS WATNK,AKKIN AS WAKIN,AKZRC AS WAZRC,AKRT1 AS WART1,AKRMK AS WARMK,"
    "AKTKC AS WATKC,AKTKY AS WATKY,AKMEM AS WAMEM,AKFG1 AS WAFG1,AKFG2 AS WAFG2,AKFG3 AS WAFG3,AKFG4 AS WAFG4,"
    "AKFG5 AS WAFG5,COALESCE(N.AIJ02,'') AS WAORKB,COALESCE(M01.AHZRN,'') AS WAOZRC "
    "FROM AKAIA LEFT JOIN AZEIA M01 ON M01.AHZRC=AKZRC "
    "LEFT JOIN ANAMA N ON N.AIKBN=52 AND N.AICOD=AKRKB "
    "WHERE AKNEN=? AND AKTAN=? AND AKTNO=? AND AKRKB<>0 AND AKGYO<>0 "
    "ORDER BY AKNEN,AKTAN,AKTNO,AKRKB,AKGYO");

// The lines of a dictionary entry under the work table's column names (origin "A"), with an empty memo.
const QString DictionaryRows = QStringLiteral(
    "SELECT ACRKB AS WARKB,ACGYO AS WAGYO,'A' AS WAJTC,'A' AS WAMOD,ACKMC AS WAKMC,ACHKC AS WAHKC,ACKMN AS WAKMN,"
    "ACHKN AS WAHKN,ACSUR AS WASUR,ACTNK AS WATNK,ACKIN AS WAKIN,ACZRC AS WAZRC,ACRT1 AS WART1,ACRMK AS WARMK,"
    "ACTKC AS WATKC,ACTKY AS WATKY,'' AS WAMEM,ACFG1 AS WAFG1,ACFG2 AS WAFG2,ACFG3 AS WAFG3,ACFG4 AS WAFG4,"
    "ACFG5 AS WAFG5,COALESCE(N.AIJ02,'') AS WAORKB,COALESCE(M01.AHZRN,'') AS WAOZRC "
    "FROM ASWJA LEFT JOIN AZEIA M01 ON M01.AHZRC=ACZRC "
    "LEFT JOIN ANAMA N ON N.AIKBN=52 AND N.AICOD=ACRKB "
    "WHERE ACTAN=? AND ACSWC=? AND ACSHC=? AND ACRKB<>0 AND ACGYO<>0 "
    "ORDER BY ACTAN,ACSWC,ACSHC,ACRKB,ACGYO");

} // namespace

namespace WorkLines {

Money checkedAmount(Money amount) {
    if (!amount.fits(AmountWidth))
        throw AppError(QStringLiteral("金額が大きすぎます（%1）。金額は８桁までです").arg(amount.formatWithZero()));
    return amount;
}

Money recordedAmount(Money amount, int rate) { return checkedAmount(rate != 0 ? amount.percent(rate) : amount); }

Money lineAmount(qint64 quantity, qint64 unitPrice) { return checkedAmount(Money(quantity) * unitPrice); }

QString sideName(int side) { return data::CodeNames::nameOf(52, side, QStringLiteral("AIJ02")).value_or(QString()); }

} // namespace WorkLines

WorkLineTable::WorkLineTable(const WorkTableDeclaration& declaration) : declaration_(declaration), columns_(AllColumns) {
    const QString& t = declaration_.table;
    if (!declaration_.hasMemo) columns_.removeAll(Memo);
    QStringList marks;
    for (qsizetype i = 0; i < columns_.size(); ++i) marks << QStringLiteral("?");
    insert_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t, columns_.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // The origin mark (WAMOD) is written by the insert only: a changed loaded line stays one.
    QStringList sets = columns_;
    sets.removeAll(Origin);
    update_ = QStringLiteral("UPDATE %1 SET ").arg(t) + sets.join(QStringLiteral("=?,")) + QStringLiteral("=?") + OneLine;
    markDeleted_ = QStringLiteral("UPDATE %1 SET WAJTC='D'").arg(t) + OneLine;
    deleteLine_ = QStringLiteral("DELETE FROM %1").arg(t) + OneLine;
    deleteAll_ = QStringLiteral("DELETE FROM %1").arg(t);
    totals_ = QStringLiteral("SELECT WARKB,WAKIN FROM %1 WHERE WARKB IN (1,2) AND WAJTC<>'D'").arg(t);
}

QString WorkLineTable::selectStatement(const QString& condition) const {
    return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY WARKB,WAGYO").arg(columns_.join(QLatin1Char(',')), declaration_.table, condition);
}

WorkLine WorkLineTable::fromQuery(const QSqlQuery& q) const {
    WorkLine w;
    w.side = q.value(QStringLiteral("WARKB")).toInt();
    w.line = q.value(QStringLiteral("WAGYO")).toInt();
    w.deletionMark = q.value(QStringLiteral("WAJTC")).toString();
    w.origin = q.value(Origin).toString();
    w.account = q.value(QStringLiteral("WAKMC")).toInt();
    w.subAccount = q.value(QStringLiteral("WAHKC")).toInt();
    w.accountName = q.value(QStringLiteral("WAKMN")).toString();
    w.subAccountName = q.value(QStringLiteral("WAHKN")).toString();
    w.quantity = q.value(QStringLiteral("WASUR")).toLongLong();
    w.unitPrice = q.value(QStringLiteral("WATNK")).toLongLong();
    w.recorded = Money(q.value(QStringLiteral("WAKIN")).toLongLong());
    w.taxCode = q.value(QStringLiteral("WAZRC")).toInt();
    w.rate = q.value(QStringLiteral("WART1")).toInt();
    w.base = Money(q.value(QStringLiteral("WARMK")).toLongLong());
    w.descriptionCode = q.value(QStringLiteral("WATKC")).toInt();
    w.description = q.value(QStringLiteral("WATKY")).toString();
    if (declaration_.hasMemo) w.memo = q.value(Memo).toString();
    for (int i = 0; i < 5; ++i) w.flags[static_cast<size_t>(i)] = q.value(QStringLiteral("WAFG%1").arg(i + 1)).toInt();
    w.sideName = q.value(QStringLiteral("WAORKB")).toString();
    w.taxShortName = q.value(QStringLiteral("WAOZRC")).toString();
    w.shownName = w.subAccount != 0 ? w.subAccountName : w.accountName;
    return w;
}

// The column values of a work line in the table's column order, texts fitted to their widths;
// the grid copies are derived.
QVariantList WorkLineTable::values(const WorkLine& w) const {
    const QString description = fitColumn(w.description, 50);
    const QHash<QString, QVariant> byName{
        {QStringLiteral("WARKB"), w.side}, {QStringLiteral("WAGYO"), w.line},
        {QStringLiteral("WAJTC"), fitColumn(w.deletionMark, 1)}, {Origin, fitColumn(w.origin, 1)},
        {QStringLiteral("WAKMC"), w.account}, {QStringLiteral("WAHKC"), w.subAccount},
        {QStringLiteral("WAKMN"), fitColumn(w.accountName, 30)}, {QStringLiteral("WAHKN"), fitColumn(w.subAccountName, 30)},
        {QStringLiteral("WASUR"), w.quantity}, {QStringLiteral("WATNK"), w.unitPrice},
        {QStringLiteral("WAKIN"), w.recorded.yen()}, {QStringLiteral("WAZRC"), w.taxCode}, {QStringLiteral("WART1"), w.rate},
        {QStringLiteral("WARMK"), w.base.yen()}, {QStringLiteral("WATKC"), w.descriptionCode},
        {QStringLiteral("WATKY"), description}, {Memo, fitColumn(w.memo, 50)},
        {QStringLiteral("WAFG1"), w.flags[0]}, {QStringLiteral("WAFG2"), w.flags[1]}, {QStringLiteral("WAFG3"), w.flags[2]},
        {QStringLiteral("WAFG4"), w.flags[3]}, {QStringLiteral("WAFG5"), w.flags[4]},
        {QStringLiteral("WAORKB"), fitColumn(w.sideName, 4)}, {QStringLiteral("WAOGYO"), w.line},
        {QStringLiteral("WAOKMC"), fitColumn(w.subAccount != 0 ? w.subAccountName : w.accountName, 30)},
        {QStringLiteral("WAOKIN"), w.recorded.yen()}, {QStringLiteral("WAOZRC"), fitColumn(w.taxShortName, 4)},
        {QStringLiteral("WAOTKY"), description}, {QStringLiteral("WAORT1"), w.rate}};
    QVariantList out;
    for (const QString& c : columns_) out << byName.value(c);
    return out;
}

void WorkLineTable::insert(const WorkLine& w) const { DataModule::instance().exec(insert_, values(w)); }

void WorkLineTable::update(const WorkLine& w) const {
    QVariantList bound = values(w);
    bound.removeAt(columns_.indexOf(Origin));
    bound << w.side << w.line;
    DataModule::instance().exec(update_, bound);
}

QList<WorkLine> WorkLineTable::select(const QString& condition, const QVariantList& bound) const {
    QSqlQuery q = DataModule::instance().execForward(selectStatement(condition), bound);
    QList<WorkLine> lines;
    while (q.next()) lines << fromQuery(q);
    return lines;
}

void WorkLineTable::store(const LineInput& in) const {
    withMessage(QStringLiteral("[021]モニター域ファイルの更新に失敗しました"), [&] {
        WorkLine w;
        w.side = in.side;
        w.line = in.line;
        w.account = in.account;
        w.subAccount = in.subAccount;
        w.accountName = in.accountName;
        w.subAccountName = in.subAccountName;
        w.quantity = in.quantity;
        w.unitPrice = in.unitPrice;
        w.recorded = WorkLines::recordedAmount(in.amount, in.rate);
        w.taxCode = in.taxCode;
        w.rate = in.rate;
        w.base = in.amount;
        w.descriptionCode = in.descriptionCode;
        w.description = in.description;
        w.memo = in.memo;
        w.sideName = WorkLines::sideName(in.side);
        w.taxShortName = in.taxShortName;
        WorkLines::checkedAmount(w.base);
        // Read, then update or insert: the key's uniqueness is kept here, not by an index on the table.
        // A line keeps its origin, so a revived loaded line is updated by the save. Either write is
        // one statement: a failure leaves the line as it was.
        if (read(in.side, in.line))
            update(w);
        else
            insert(w);
    });
}

void WorkLineTable::remove(int side, int line) const {
    withMessage(QStringLiteral("[022]モニター域ファイルの削除に失敗しました"), [&] {
        const auto existing = read(side, line);
        if (!existing) return;
        if (existing->origin == StoredOrigin)
            DataModule::instance().exec(markDeleted_, {side, line});
        else
            DataModule::instance().exec(deleteLine_, {side, line});
    });
}

std::optional<WorkLine> WorkLineTable::read(int side, int line) const {
    return withMessage(QStringLiteral("[103]モニター域ファイルよりを入力画面表示に失敗しました"), [&]() -> std::optional<WorkLine> {
        const QList<WorkLine> found = select(OneLine, {side, line});
        if (found.isEmpty()) return std::nullopt;
        return found.first();
    });
}

QList<WorkLine> WorkLineTable::shown() const {
    return withMessage(QStringLiteral("[102]モニター域にファイルを画面表示に失敗しました"), [&] { return select(ShownCondition); });
}

QString WorkLineTable::shownStatement() const { return selectStatement(ShownCondition); }

QList<WorkLine> WorkLineTable::all() const { return select(QStringLiteral(" WHERE WARKB<>0")); }

void WorkLineTable::clear() const { DataModule::instance().exec(deleteAll_); }

void WorkLineTable::loadVoucher(int year, int unit, int number) const {
    withMessage(QStringLiteral("[101]マスターファイルを画面表示に失敗しました"), [&] {
        data::Transaction transaction(DataModule::instance());
        clear();
        QSqlQuery q = DataModule::instance().execForward(StoredRows, {year, unit, number});
        while (q.next()) insert(fromQuery(q));
        transaction.commit();
    });
}

QList<WorkLine> WorkLineTable::dictionaryLines(int unit, int code, int subCode) const {
    QSqlQuery q = DataModule::instance().execForward(DictionaryRows, {unit, code, subCode});
    QList<WorkLine> lines;
    while (q.next()) lines << fromQuery(q);
    return lines;
}

void WorkLineTable::loadDictionaryEntry(int unit, int code, int subCode) const {
    withMessage(QStringLiteral("[101]マスターファイルを画面表示に失敗しました"), [&] {
        data::Transaction transaction(DataModule::instance());
        clear();
        for (const WorkLine& w : dictionaryLines(unit, code, subCode)) insert(w);
        transaction.commit();
    });
}

void WorkLineTable::expand(int unit, int dictionaryCode, int dictionarySubCode, Money headerAmount, qint64 headerQuantity) const {
    using WorkLines::checkedAmount;
    using WorkLines::recordedAmount;
    withMessage(QStringLiteral("[102]マスターファイルを画面表示に失敗しました"), [&] {
        // All or nothing: a refused amount leaves the lines as they were.
        data::Transaction transaction(DataModule::instance());
        clear();
        for (WorkLine w : dictionaryLines(unit, dictionaryCode, dictionarySubCode)) {
            w.origin.clear(); // typed on this voucher, not loaded from it
            // A line without its own amount takes a share of the header amount, or its unit price
            // times the header quantity, each by its recording rate; its base likewise.
            if (w.recorded == Money()) {
                if (headerAmount != Money()) w.recorded = recordedAmount(headerAmount, w.rate);
                if (headerQuantity != 0) {
                    w.quantity = headerQuantity;
                    w.recorded = recordedAmount(Money(w.unitPrice) * headerQuantity, w.rate);
                }
            }
            if (w.base == Money()) {
                if (headerAmount != Money()) w.base = headerAmount;
                if (headerQuantity != 0) w.base = Money(w.unitPrice) * headerQuantity;
            }
            checkedAmount(w.recorded);
            checkedAmount(w.base);
            insert(w);
        }
        transaction.commit();
    });
}

SideTotals WorkLineTable::totals() const {
    return withMessage(QStringLiteral("[8030]明細の貸借合計チェックでエラーが発生しました"), [&] {
        // Summed here rather than by SQL so an overflow is refused instead of turning into a real.
        SideTotals sums;
        QSqlQuery q = DataModule::instance().execForward(totals_);
        while (q.next()) {
            const Money amount(q.value(1).toLongLong());
            if (q.value(0).toInt() == 1)
                sums.debit += amount;
            else
                sums.credit += amount;
        }
        return sums;
    });
}

void WorkLineTable::prepareAll() const {
    const DataModule& dml = DataModule::instance();
    for (const QString& sql : {insert_, update_, markDeleted_, deleteLine_, deleteAll_, selectStatement(OneLine),
                               selectStatement(ShownCondition), StoredRows, DictionaryRows, totals_})
        dml.prepare(sql);
}

} // namespace zepu::journal
