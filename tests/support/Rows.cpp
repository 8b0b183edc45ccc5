/*
 * Builds TableRows, lists of statements that are either plain SQL or a table name with positional
 * values, which TestRoot::exec turns into inserts. Each row helper maps one fixture struct to its
 * table's column order, filling columns the struct lacks with zero or empty. voucherRows expands a
 * voucher into a header row and numbered lines. `history` copies table rows into the tables named
 * with 'C' in place of the first letter and appends four stamp values.
 */
#include "support/Rows.h"

#include <stdexcept>

namespace zepu::test {

TableRows::TableRows(const QString& sql) {
    // Empty SQL adds no statement, so an empty or default string leaves the rows empty and isEmpty
    // true.
    if (!sql.isEmpty()) statements_.append({.table = {}, .values = {}, .sql = sql});
}

TableRows::TableRows(const char* sql) : TableRows(QString::fromUtf8(sql)) {}

TableRows::TableRows(const QString& table, const QVariantList& values) {
    statements_.append({.table = table, .values = values, .sql = {}});
}

TableRows& TableRows::operator+=(const TableRows& other) {
    statements_ += other.statements_;
    return *this;
}

TableRows TableRows::history(int logKind, const QString& workstation, int date, int time) const {
    TableRows out;
    for (const Statement& s : statements_) {
        // Only table rows can be restamped; any plain SQL statement makes the whole call throw.
        if (s.table.isEmpty()) throw std::logic_error("plain SQL has no history rows");
        // The name keeps all but its first letter, so "AKAIA" becomes "CKAIA", and the values are
        // the row's own followed by log kind, workstation, date and time.
        out += TableRows(QLatin1Char('C') + s.table.mid(1),
                         s.values + QVariantList{logKind, workstation, date, time});
    }
    return out;
}

namespace {

// One statement per row, in list order; an empty list gives empty rows.
template <class Row, class Values>
TableRows rowsOf(const char* table, const QList<Row>& rows, Values values) {
    TableRows out;
    for (const Row& r : rows)
        out += TableRows(QLatin1String(table), values(r));
    return out;
}

} // namespace

TableRows unitRows(const QList<AccountingUnit>& units) {
    return rowsOf("AKTNA", units, [](const AccountingUnit& u) {
        // Values follow the table's column order, not the struct's field order: state comes second
        // here, after unit.
        return QVariantList{u.unit, u.state, u.name, u.group};
    });
}

TableRows accountRows(const QList<Account>& accounts) {
    return rowsOf("AKMKA", accounts, [](const Account& a) {
        return QVariantList{a.account, a.sub, a.state, a.name, a.kana, a.accountClass};
    });
}

TableRows balanceRows(const QList<OpeningBalance>& balances) {
    return rowsOf("AKMZA", balances, [](const OpeningBalance& b) {
        return QVariantList{b.year, b.unit, b.account, b.sub, b.state, b.balance};
    });
}

TableRows aggregationRows(const QList<AggregationSetting>& settings) {
    return rowsOf("ASTSA", settings, [](const AggregationSetting& s) {
        return QVariantList{s.statement, s.account, s.sub, s.state, s.down, s.across};
    });
}

TableRows descriptionRows(const QList<Description>& descriptions) {
    return rowsOf("ATKJA", descriptions, [](const Description& d) {
        return QVariantList{d.unit, d.code, d.state, d.text, d.kind};
    });
}

TableRows dictionaryRows(const QList<DictionaryRow>& rows) {
    return rowsOf("ASWJA", rows, [](const DictionaryRow& r) {
        // The trailing zeros fill columns that DictionaryRow has no field for.
        return QVariantList{
            r.unit,        r.entry,   r.subEntry, r.side,      r.line,   r.state, r.account, r.sub,
            r.accountName, r.subName, r.quantity, r.unitPrice, r.amount, r.tax,   r.rate,    r.recorded,
            r.description, r.text,    0,          0,           0,        0,       0};
    });
}

TableRows counterRow(int year, int unit, int last) {
    const QString none;
    // Only year, unit and last vary; the empty strings and zeros fill the rest of the row.
    return TableRows(QStringLiteral("ACN1A"), {2, year, unit, QStringLiteral("A"), last, none, none, none,
                                               none, none, none, none, none, none, 0, 0, 0});
}

TableRows voucherRow(const VoucherRow& r) {
    // clang-format off
    return TableRows(QStringLiteral("AKAIA"),
                     {r.year, r.unit, r.voucher, r.side, r.line, r.state, r.date, r.account, r.sub, r.accountName,
                      r.subName, r.amount, r.tax, r.description, r.text, r.memo, 0, 0, 0, 0, 0, r.quantity, r.unitPrice,
                      r.rate, r.recorded, r.entered, r.changed});
    // clang-format on
}

TableRows voucherRows(const Voucher& v) {
    QList<VoucherLine> rows = v.lines;
    if (v.header) rows.prepend({.side = Header, .text = v.text, .memo = v.memo});
    TableRows out;
    // Indexed by side, 0 to 2: the line number last used on that side.
    int last[3] = {0, 0, 0};
    for (const VoucherLine& l : rows) {
        const int line = l.side == Header ? 0 : l.line ? l.line : last[l.side] + 1;
        last[l.side] = line;
        // Quantity, unit price and state are not passed, so they keep VoucherRow's defaults of 0,
        // 0 and "A".
        out += voucherRow({.year = v.year,
                           .unit = v.unit,
                           .voucher = v.voucher,
                           .side = l.side,
                           .line = line,
                           .date = v.date,
                           .account = l.account,
                           .sub = l.sub,
                           .accountName = l.accountName,
                           .subName = l.subName,
                           .amount = l.amount,
                           .tax = l.tax,
                           .description = l.description,
                           .text = l.text,
                           .memo = l.memo,
                           .rate = l.rate,
                           .recorded = l.recorded,
                           .entered = v.entered,
                           .changed = v.changed});
    }
    return out;
}

} // namespace zepu::test
