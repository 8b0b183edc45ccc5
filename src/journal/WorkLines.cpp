/*
 * Keeps a screen's voucher lines in a work table while they are entered, and holds the amount
 * rules those lines obey. Each WorkLineTable builds its insert, update and delete statements once
 * from its declaration. StoredRows and DictionaryRows read stored lines under the work table's
 * column names, so one WorkLine mapping serves both. Writes that touch several rows (store,
 * remove, the loaders, expand) run in one Transaction and then re-settle the rate shares. settle
 * rereads the whole table, so booked amounts stay consistent across lines. withMessage wraps the
 * public calls so a failure carries that routine's numbered message.
 */
#include "journal/WorkLines.h"

#include "data/CodeNames.h"
#include "data/DataModule.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace zepu::journal {

using data::DataModule;
using data::Money;
using platform::TextCodec::fitColumn;

namespace {

// Every column a work table may have; the memo only where the declaration has one.
const QStringList AllColumns =
    QStringLiteral(
        "WARKB,WAGYO,WAJTC,WAMOD,WAKMC,WAHKC,WAKMN,WAHKN,WASUR,WATNK,WAKIN,WAZRC,WART1,WARMK,WATKC,WATKY,WAMEM,"
        "WAFG1,WAFG2,WAFG3,WAFG4,WAFG5,WAORKB,WAOGYO,WAOKMC,WAOKIN,WAOZRC,WAOTKY,WAORT1")
        .split(QLatin1Char(','));
// OneLine binds side first, then line number. The insert, update and delete helpers all append it
// and pass those two values last.
const QString Memo = QStringLiteral("WAMEM");
const QString Origin = QStringLiteral("WAMOD");
const QString OneLine = QStringLiteral(" WHERE WARKB=? AND WAGYO=?");
// Side 0 rows and lines marked deleted are both left out. This is the live-line view the grid
// shows.
const QString ShownCondition = QStringLiteral(" WHERE WARKB<>0 AND WAJTC='A'");

// The stored lines of an entry (a voucher, a journal dictionary entry) under the work table's
// column names, origin "A": a work column WAxxx reads the table's column of the same ending, an empty
// text where the table has none (the dictionary's memo); the grid copies of the side and tax names
// are joined. The key columns before side and line are bound.
QString storedLines(const data::TableSpec& t) {
    // The table's column prefix is its first column name's first two characters. For the vouchers
    // table, AKNEN gives "AK", so the work column WAKIN reads AKKIN.
    const QString prefix = t.columns.first().name.left(2);
    const auto column = [&](const QString& work) { return prefix + work.mid(2); };
    QStringList select;
    // Only the columns up to WAFG5 come from the table itself. Of the grid copies, only WAORKB and
    // WAOZRC are added below, from the joins.
    for (const QString& work : AllColumns.mid(0, AllColumns.indexOf(QStringLiteral("WAFG5")) + 1)) {
        // Every stored line reads as live ('A') and as of stored origin ('A'), so a later remove
        // marks it instead of dropping it.
        if (work == QStringLiteral("WAJTC") || work == Origin)
            select << QStringLiteral("'A' AS ") + work;
        else
            select << (t.indexOf(column(work)) >= 0 ? column(work) : QStringLiteral("''")) +
                          QStringLiteral(" AS ") + work;
    }
    // Every key column orders the rows. All but the last two (side and line) become bound
    // conditions, so the caller binds them in key order.
    QStringList entry, order;
    for (int i = 0; i < t.keyCount; ++i) {
        if (i < t.keyCount - 2) entry << t.columns.at(i).name + QStringLiteral("=?");
        order << t.columns.at(i).name;
    }
    const QString side = column(QStringLiteral("WARKB"));
    return QStringLiteral(
               "SELECT %1,COALESCE(N.AIJ02,'') AS WAORKB,COALESCE(M01.AHZRN,'') AS WAOZRC FROM %2 "
               "LEFT JOIN AZEIA M01 ON M01.AHZRC=%3 LEFT JOIN ANAMA N ON N.AIKBN=52 AND N.AICOD=%4 "
               "WHERE %5 AND %4<>0 AND %6<>0 ORDER BY %7")
        .arg(select.join(QLatin1Char(',')), t.master, column(QStringLiteral("WAZRC")), side,
             entry.join(QStringLiteral(" AND ")), column(QStringLiteral("WAGYO")),
             order.join(QLatin1Char(',')));
}

// Built once, from the table specs, when the program starts. Every WorkLineTable shares these two
// statements.
const QString StoredRows = storedLines(data::tables::vouchers());
const QString DictionaryRows = storedLines(data::tables::dictionaryEntries());

} // namespace

namespace WorkLines {

// Returns its argument unchanged; it only refuses values wider than the amount column.
Money checkedAmount(Money amount) {
    if (!amount.fits(AmountWidth))
        throw AppError(
            QStringLiteral("金額が大きすぎます（%1）。金額は８桁までです").arg(amount.formatWithZero()));
    return amount;
}

// At rate 0 the whole amount is booked; otherwise the share is truncated toward zero. For example,
// 1001 at rate 33 books 330.
Money recordedAmount(Money amount, int rate) {
    return checkedAmount(rate != 0 ? amount.percent(rate) : amount);
}

Money lineAmount(qint64 quantity, qint64 unitPrice) {
    return checkedAmount(Money(quantity) * unitPrice);
}

// Sorting the members puts each group in line order. That order decides which line carries the
// rest of an exact split.
void settleShares(QList<WorkLine>& lines, const QList<qsizetype>& members) {
    QList<qsizetype> order = members;
    std::sort(order.begin(), order.end());
    // The members by side and base, each group in line order.
    QList<QList<qsizetype>> groups;
    // Finding a group is a linear search that compares each group's first member by side and base.
    // Members sharing neither fall into a new group.
    for (const qsizetype i : std::as_const(order)) {
        const WorkLine& w = lines.at(i);
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const QList<qsizetype>& g) {
            return lines.at(g.first()).side == w.side && lines.at(g.first()).base == w.base;
        });
        if (group == groups.end())
            groups.append(QList<qsizetype>{i});
        else
            group->append(i);
    }
    for (const QList<qsizetype>& group : std::as_const(groups)) {
        int rates = 0;
        Money booked;
        // The comparison below is strict, so among tied rates the earliest line stays the carrier.
        // For example, 1001 at rates 50 and 50 books 500 and 500, and the first line becomes 501.
        qsizetype largest = group.first();
        for (const qsizetype i : group) {
            WorkLine& w = lines[i];
            // Every member's share is recomputed from its base. A rest given by an earlier
            // settlement is dropped before it is worked out again.
            w.recorded = recordedAmount(w.base, w.rate);
            rates += w.rate;
            booked += w.recorded;
            if (w.rate > lines.at(largest).rate) largest = i;
        }
        // Rates that do not add up to 100 share no whole amount: each line keeps its truncated share.
        // Each share is truncated toward zero, so the rest has the sign of the base and the sum comes
        // out exact.
        if (rates != 100) continue;
        WorkLine& carrier = lines[largest];
        // Adding the rest can push the carrier beyond the column, so the sum is checked again.
        // With a base of −1001, the shares are −500 and −500, and the carrier gets −501.
        carrier.recorded = checkedAmount(carrier.recorded + (carrier.base - booked));
    }
}

// Works on a copy of the lines and returns it; the caller's list is untouched.
QList<WorkLine> expandedLines(QList<WorkLine> lines, Money headerAmount, qint64 headerQuantity) {
    // When neither a header amount nor a header quantity is given, no line takes an amount from
    // the header. Each line keeps its own.
    const bool fromHeader = headerAmount != Money() || headerQuantity != 0;
    // The amount a line without its own shares by its rate.
    const auto whole = [&](const WorkLine& w) {
        // A header quantity takes precedence over a header amount. With quantity 3 and unit price
        // 200, the whole is 600 whatever the header amount is.
        return headerQuantity != 0 ? Money(w.unitPrice) * headerQuantity : headerAmount;
    };
    QList<qsizetype> shares; // the lines sharing their base by a rate
    for (qsizetype i = 0; i < lines.size(); ++i) {
        WorkLine& w = lines[i];
        w.origin.clear(); // typed on this voucher, not loaded from it
        // A line whose stored amount is zero takes its amount from the header.
        const bool fromWhole = w.recorded == Money() && fromHeader;
        if (fromWhole) {
            if (headerQuantity != 0) w.quantity = headerQuantity;
            w.recorded = recordedAmount(whole(w), w.rate);
        }
        // A line can keep its own booked amount yet still take the whole as its base, when it
        // stored no base.
        if (w.base == Money() && fromHeader) w.base = whole(w);
        // Only header-filled lines with a rate, whose base is the whole, share it. For example,
        // rates 60 and 40 on a header amount of 1000 book 600 and 400.
        if (fromWhole && w.rate != 0 && w.base == whole(w)) shares << i;
        // Amounts taken unchanged from the dictionary are checked too, so an oversized stored
        // value is refused here.
        checkedAmount(w.recorded);
        checkedAmount(w.base);
    }
    settleShares(lines, shares);
    return lines;
}

QString sideName(int side) {
    // Kind 52, column AIJ02: the same lookup that storedLines joins for WAORKB.
    return data::CodeNames::nameOf(52, side, QStringLiteral("AIJ02")).value_or(QString());
}

SideTotals totals(const QList<WorkLine>& lines) {
    // Summed with the money type rather than by SQL so an overflow is refused instead of turning into a real.
    SideTotals sums;
    for (const WorkLine& w : lines) {
        // Deleted lines count toward neither side. A line whose side is neither 1 nor 2 is ignored
        // as well.
        if (!w.live()) continue;
        if (w.side == 1) sums.debit += w.recorded;
        if (w.side == 2) sums.credit += w.recorded;
    }
    return sums;
}

} // namespace WorkLines

QString SideTotals::unbalancedText() const {
    return QStringLiteral("借方と貸方の合計金額が合いません（借方 %1 円、貸方 %2 円）")
        .arg(debit.formatWithZero(), credit.formatWithZero());
}

// columns_ fixes the order of every bound value list that values() produces. Dropping the memo
// keeps it in step with a table that has none.
WorkLineTable::WorkLineTable(const WorkTableDeclaration& declaration)
    : declaration_(declaration), columns_(AllColumns) {
    const QString& t = declaration_.table;
    if (!declaration_.hasMemo) columns_.removeAll(Memo);
    QStringList marks;
    for (qsizetype i = 0; i < columns_.size(); ++i)
        marks << QStringLiteral("?");
    insert_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(t, columns_.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    // The origin mark (WAMOD) is written by the insert only: a changed loaded line stays one.
    QStringList sets = columns_;
    sets.removeAll(Origin);
    // Joining with "=?," leaves the last column bare, so a final "=?" completes the SET list.
    update_ = QStringLiteral("UPDATE %1 SET ").arg(t) + sets.join(QStringLiteral("=?,")) +
              QStringLiteral("=?") + OneLine;
    // The booked amount is written twice: into WAKIN and into its grid copy WAOKIN.
    rebook_ = QStringLiteral("UPDATE %1 SET WAKIN=?,WAOKIN=?").arg(t) + OneLine;
    // Marking instead of deleting keeps the row, which tells a save to delete the stored voucher
    // row.
    markDeleted_ = QStringLiteral("UPDATE %1 SET WAJTC='D'").arg(t) + OneLine;
    deleteLine_ = QStringLiteral("DELETE FROM %1").arg(t) + OneLine;
    deleteAll_ = QStringLiteral("DELETE FROM %1").arg(t);
}

QString WorkLineTable::selectStatement(const QString& condition) const {
    // The condition is appended verbatim and must start with a space, as OneLine and
    // ShownCondition do.
    return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY WARKB,WAGYO")
        .arg(columns_.join(QLatin1Char(',')), declaration_.table, condition);
}

// Where each column of a work line is in a result, found once per query rather than by name on
// every row.
struct WorkLineTable::ResultColumns {
    // The enumerators must stay in the same order as the names array below. SideName skips four
    // slots because WAFG2 to WAFG5 are reached as Flag1 + i.
    enum {
        Side,
        Line,
        Mark,
        OriginMark,
        Account,
        Sub,
        AccountName,
        SubName,
        Quantity,
        UnitPrice,
        Recorded,
        Tax,
        Rate,
        Base,
        DescriptionCode,
        Description,
        MemoText,
        Flag1,
        SideName = Flag1 + 5,
        TaxShortName,
        Count
    };
    // A name the result lacks gets index −1; on the dictionary table that is WAMEM. fromQuery then
    // reads the memo only when the declaration has one.
    std::array<int, Count> at{};
    explicit ResultColumns(const QSqlQuery& q) {
        static const std::array<QString, Count> names{QStringLiteral("WARKB"),
                                                      QStringLiteral("WAGYO"),
                                                      QStringLiteral("WAJTC"),
                                                      Origin,
                                                      QStringLiteral("WAKMC"),
                                                      QStringLiteral("WAHKC"),
                                                      QStringLiteral("WAKMN"),
                                                      QStringLiteral("WAHKN"),
                                                      QStringLiteral("WASUR"),
                                                      QStringLiteral("WATNK"),
                                                      QStringLiteral("WAKIN"),
                                                      QStringLiteral("WAZRC"),
                                                      QStringLiteral("WART1"),
                                                      QStringLiteral("WARMK"),
                                                      QStringLiteral("WATKC"),
                                                      QStringLiteral("WATKY"),
                                                      Memo,
                                                      QStringLiteral("WAFG1"),
                                                      QStringLiteral("WAFG2"),
                                                      QStringLiteral("WAFG3"),
                                                      QStringLiteral("WAFG4"),
                                                      QStringLiteral("WAFG5"),
                                                      QStringLiteral("WAORKB"),
                                                      QStringLiteral("WAOZRC")};
        const QSqlRecord record = q.record();
        for (size_t i = 0; i < names.size(); ++i)
            at[i] = record.indexOf(names[i]);
    }
};

WorkLine WorkLineTable::fromQuery(const QSqlQuery& q, const ResultColumns& c) const {
    using C = ResultColumns;
    const auto v = [&q, &c](int column) { return q.value(c.at[static_cast<size_t>(column)]); };
    WorkLine w;
    w.side = v(C::Side).toInt();
    w.line = v(C::Line).toInt();
    w.deletionMark = v(C::Mark).toString();
    w.origin = v(C::OriginMark).toString();
    w.account = v(C::Account).toInt();
    w.subAccount = v(C::Sub).toInt();
    w.accountName = v(C::AccountName).toString();
    w.subAccountName = v(C::SubName).toString();
    w.quantity = v(C::Quantity).toLongLong();
    w.unitPrice = v(C::UnitPrice).toLongLong();
    w.recorded = Money(v(C::Recorded).toLongLong());
    w.taxCode = v(C::Tax).toInt();
    w.rate = v(C::Rate).toInt();
    w.base = Money(v(C::Base).toLongLong());
    w.descriptionCode = v(C::DescriptionCode).toInt();
    w.description = v(C::Description).toString();
    if (declaration_.hasMemo) w.memo = v(C::MemoText).toString();
    for (int i = 0; i < 5; ++i)
        w.flags[static_cast<size_t>(i)] = v(C::Flag1 + i).toInt();
    w.sideName = v(C::SideName).toString();
    w.taxShortName = v(C::TaxShortName).toString();
    // Sub-account 0 stands for the account itself, so its name is shown. The shown name is derived
    // here rather than read from WAOKMC.
    w.shownName = w.subAccount != 0 ? w.subAccountName : w.accountName;
    return w;
}

// The column values of a work line in the table's column order (AllColumns, without the memo where
// the table has none), texts fitted to their widths; the grid copies are derived.
QVariantList WorkLineTable::values(const WorkLine& w) const {
    // Fitted once because the description fills both WATKY and its grid copy WAOTKY.
    const QString description = fitColumn(w.description, 50);
    QVariantList out;
    out.reserve(AllColumns.size());
    out << w.side << w.line << fitColumn(w.deletionMark, 1) << fitColumn(w.origin, 1) << w.account
        << w.subAccount << fitColumn(w.accountName, 30) << fitColumn(w.subAccountName, 30) << w.quantity
        << w.unitPrice << w.recorded.yen() << w.taxCode << w.rate << w.base.yen() << w.descriptionCode
        << description;
    if (declaration_.hasMemo) out << fitColumn(w.memo, 50);
    // Every value after the flags is a grid copy, in AllColumns order: the side name, then line,
    // shown name, booked amount, tax short name, description and rate.
    out << w.flags[0] << w.flags[1] << w.flags[2] << w.flags[3] << w.flags[4] << fitColumn(w.sideName, 4)
        << w.line << fitColumn(w.subAccount != 0 ? w.subAccountName : w.accountName, 30) << w.recorded.yen()
        << fitColumn(w.taxShortName, 4) << description << w.rate;
    return out;
}

void WorkLineTable::insert(const WorkLine& w) const {
    DataModule::instance().execKept(insert_, values(w));
}

void WorkLineTable::update(const WorkLine& w) const {
    QVariantList bound = values(w);
    // values() follows columns_, so the origin's index there is its index here too. Leaving it out
    // keeps a revived loaded line's stored origin.
    bound.removeAt(columns_.indexOf(Origin));
    // These two values fill the WHERE of OneLine, after all the SET values.
    bound << w.side << w.line;
    DataModule::instance().execKept(update_, bound);
}

QList<WorkLine> WorkLineTable::select(const QString& condition, const QVariantList& bound) const {
    auto q = DataModule::instance().execKept(selectStatement(condition), bound);
    QList<WorkLine> lines;
    const ResultColumns columns(*q);
    while (q->next())
        lines << fromQuery(*q, columns);
    return lines;
}

void WorkLineTable::store(const LineInput& in) const {
    // Everything, including the amount checks, runs inside withMessage. A refused amount therefore
    // throws before the transaction opens and leaves the table untouched.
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
        // The booked amount is the share at the line's rate. The amount as typed is kept as the
        // base, so later settlements can recompute from it.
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
        // All or nothing: a failure leaves the lines as they were.
        data::Transaction transaction(DataModule::instance(), data::Transaction::Writes::ProgramTablesOnly);
        // Read, then update or insert: the key's uniqueness is kept here, not by an index on the table.
        // A line keeps its origin, so a revived loaded line is updated by the save.
        const std::optional<WorkLine> existing = read(in.side, in.line);
        if (existing)
            update(w);
        else
            insert(w);
        // The shares of the base the line had lose it, those of its base now gain it.
        settle(in.side, existing ? QList<Money>{w.base, existing->base} : QList<Money>{w.base});
        transaction.commit();
    });
}

// Settles the shares of those bases on the side among its live lines, rewriting the booked amount of
// each line whose share changes.
void WorkLineTable::settle(int side, const QList<Money>& bases) const {
    // Rereads every line, so the line just written joins the settlement. Its own booked amount may
    // be rewritten by rebook_.
    QList<WorkLine> lines = all();
    QList<qsizetype> members;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const WorkLine& w = lines.at(i);
        if (w.live() && w.side == side && w.rate != 0 && bases.contains(w.base)) members << i;
    }
    // Kept to compare against, so only the rows whose booked amount changed are written back.
    const QList<WorkLine> before = lines;
    WorkLines::settleShares(lines, members);
    for (const qsizetype i : std::as_const(members)) {
        const WorkLine& w = lines.at(i);
        if (w.recorded != before.at(i).recorded)
            DataModule::instance().execKept(rebook_, {w.recorded.yen(), w.recorded.yen(), w.side, w.line});
    }
}

void WorkLineTable::remove(int side, int line) const {
    withMessage(QStringLiteral("[022]モニター域ファイルの削除に失敗しました"), [&] {
        const auto existing = read(side, line);
        // A missing line returns before any transaction is opened.
        if (!existing) return;
        data::Transaction transaction(DataModule::instance(), data::Transaction::Writes::ProgramTablesOnly);
        // A line of stored origin only gets the deleted mark, so a save can remove its stored row.
        // A line typed here has no stored row and is dropped outright.
        if (existing->origin == StoredOrigin)
            DataModule::instance().execKept(markDeleted_, {side, line});
        else
            DataModule::instance().execKept(deleteLine_, {side, line});
        // The removed line is no longer live, so it is left out of the settlement of its former
        // base.
        settle(side, {existing->base});
        transaction.commit();
    });
}

std::optional<WorkLine> WorkLineTable::read(int side, int line) const {
    return withMessage(QStringLiteral("[103]モニター域ファイルよりを入力画面表示に失敗しました"),
                       [&]() -> std::optional<WorkLine> {
                           // Returns the first match. store's read-then-write keeps at most one
                           // row per side and line.
                           const QList<WorkLine> found = select(OneLine, {side, line});
                           if (found.isEmpty()) return std::nullopt;
                           return found.first();
                       });
}

QList<WorkLine> WorkLineTable::shown() const {
    return withMessage(QStringLiteral("[102]モニター域にファイルを画面表示に失敗しました"),
                       [&] { return select(ShownCondition); });
}

QString WorkLineTable::shownStatement() const {
    return selectStatement(ShownCondition);
}

QList<WorkLine> WorkLineTable::all() const {
    // Unlike shown(), lines marked deleted are included.
    return select(QStringLiteral(" WHERE WARKB<>0"));
}

void WorkLineTable::clear() const {
    // Opens no transaction of its own. Each loader calls it inside its transaction, so a failed
    // load keeps the previous lines.
    DataModule::instance().execKept(deleteAll_);
}

void WorkLineTable::loadVoucher(int year, int unit, int number) const {
    withMessage(QStringLiteral("[101]マスターファイルを画面表示に失敗しました"), [&] {
        data::Transaction transaction(DataModule::instance(), data::Transaction::Writes::ProgramTablesOnly);
        clear();
        // Binds year, unit and number, the voucher key columns that come before side and line.
        auto q = DataModule::instance().execKept(StoredRows, {year, unit, number});
        const ResultColumns columns(*q);
        while (q->next())
            insert(fromQuery(*q, columns));
        transaction.commit();
    });
}

QList<WorkLine> WorkLineTable::dictionaryLines(int unit, int code, int subCode) const {
    // No withMessage and no transaction of its own. Callers supply both, and expand changes the
    // lines in memory before any insert.
    auto q = DataModule::instance().execKept(DictionaryRows, {unit, code, subCode});
    QList<WorkLine> lines;
    const ResultColumns columns(*q);
    while (q->next())
        lines << fromQuery(*q, columns);
    return lines;
}

void WorkLineTable::loadDictionaryEntry(int unit, int code, int subCode) const {
    withMessage(QStringLiteral("[101]マスターファイルを画面表示に失敗しました"), [&] {
        data::Transaction transaction(DataModule::instance(), data::Transaction::Writes::ProgramTablesOnly);
        clear();
        for (const WorkLine& w : dictionaryLines(unit, code, subCode))
            insert(w);
        transaction.commit();
    });
}

void WorkLineTable::expand(int unit, int dictionaryCode, int dictionarySubCode, Money headerAmount,
                           qint64 headerQuantity) const {
    withMessage(QStringLiteral("[102]マスターファイルを画面表示に失敗しました"), [&] {
        // All or nothing: a refused amount leaves the lines as they were.
        data::Transaction transaction(DataModule::instance(), data::Transaction::Writes::ProgramTablesOnly);
        clear();
        // An unknown entry yields no lines, so the table is left empty after the clear.
        for (const WorkLine& w : WorkLines::expandedLines(
                 dictionaryLines(unit, dictionaryCode, dictionarySubCode), headerAmount, headerQuantity))
            insert(w);
        transaction.commit();
    });
}

SideTotals WorkLineTable::totals() const {
    return withMessage(QStringLiteral("[8030]明細の貸借合計チェックでエラーが発生しました"),
                       [&] { return WorkLines::totals(all()); });
}

void WorkLineTable::prepareAll() const {
    const DataModule& dml = DataModule::instance();
    // Includes the two shared stored-line statements, so each table that prepares also checks the
    // vouchers and dictionary queries.
    for (const QString& sql :
         {insert_, update_, rebook_, markDeleted_, deleteLine_, deleteAll_, selectStatement(OneLine),
          selectStatement(ShownCondition), StoredRows, DictionaryRows})
        dml.prepare(sql);
}

} // namespace zepu::journal
