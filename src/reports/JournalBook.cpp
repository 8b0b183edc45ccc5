/*
 * Builds the journal book's query from the typed criteria, then checks, writes and totals each
 * fetched line. buildQuery narrows the rows in SQL, and isTarget checks each fetched row against
 * the same ranges again. writeRow fills one detail row for each debit or credit line and adds its
 * amount to that side's total. endGroup writes a "計" row when three or more lines were written,
 * then resets the count and totals, so these carry from each writeRow to the next endGroup.
 */
#include "reports/JournalBook.h"

#include "platform/TextCodec.h"

#include <QSqlQuery>

namespace zepu::reports {

namespace {

// Columns of the journal book's statement, in its select order.
enum Column {
    // Each value is the select-list position row.value() reads, with AKZRCNM the alias of the
    // joined tax name; the SELECT and this order must change together.
    AKNEN,
    AKTAN,
    AKTNO,
    AKRKB,
    AKGYO,
    AKYMD,
    AKKMC,
    AKHKC,
    AKKMN,
    AKHKN,
    AKKIN,
    AKZRCNM,
    AKTKC,
    AKTKY,
    AKMEM,
};

QString digits(qint64 v, int width) {
    return fixedDigits(v, width);
}

QString amount(qint64 v) {
    return data::Money(v).formatWithZero();
} // "##,###,##0"

// Read as 64-bit so that amounts, dates and voucher numbers are not truncated.
qint64 integer(const QSqlQuery& row, Column c) {
    return row.value(c).toLongLong();
}

int journalRuns = 0; // iGCNT: journal-book runs since the program started

} // namespace

// Values are appended right after the placeholders they bind, so the text and the list stay
// paired; the year is always the first value.
void JournalBook::buildQuery(QString* sql, QVariantList* values) const {
    QString& s = *sql;
    QVariantList& v = *values;
    s = QStringLiteral("SELECT AKNEN,AKTAN,AKTNO,AKRKB,AKGYO,AKYMD,AKKMC,AKHKC,AKKMN,AKHKN,AKKIN,"
                       "M01.AHZRN AS AKZRCNM,AKTKC,AKTKY,AKMEM "
                       "FROM AKAIA LEFT JOIN AZEIA M01 ON M01.AHZRC=AKZRC "
                       "WHERE AKNEN=?");
    v << criteria_.year;
    const auto range = [&](const char* column, const data::CodeRange& r) {
        // A range that does not apply adds neither text nor values, which keeps the placeholders
        // and the values in step.
        if (!r.applies()) return;
        s += QStringLiteral(" AND %1>=? AND %1<=?").arg(QLatin1String(column));
        v << r.from << r.to;
    };
    range("AKTAN", criteria_.unit);
    range("AKTNO", criteria_.voucher);
    range("AKYMD", criteria_.date);
    range("AKTKC", criteria_.description);
    // An account range selects the lines of its side only; with both, the lines of either side.
    const auto side = [&](int kind, const data::CodeRange& account, const data::CodeRange& sub) {
        QString part = QStringLiteral("(AKRKB=%1 AND AKKMC>=? AND AKKMC<=?").arg(kind);
        v << account.from << account.to;
        if (sub.applies()) {
            part += QStringLiteral(" AND AKHKC>=? AND AKHKC<=?");
            v << sub.from << sub.to;
        }
        return part + QLatin1Char(')');
    };
    QStringList sides;
    if (criteria_.debitAccount.applies()) sides << side(1, criteria_.debitAccount, criteria_.debitSub);
    if (criteria_.creditAccount.applies()) sides << side(2, criteria_.creditAccount, criteria_.creditSub);
    // With both account ranges set this gives " AND ((AKRKB=1 AND …) OR (AKRKB=2 AND …))"; with
    // either one set, rows of kind 0 no longer match.
    if (!sides.isEmpty())
        s += QStringLiteral(" AND (") + sides.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    range("AKKIN", criteria_.amount);
    if (criteria_.memo.applies()) {
        s += QStringLiteral(" AND AKMEM>=? AND AKMEM<=?");
        v << criteria_.memo.from << criteria_.memo.to;
    }
    // Order 1 sorts by date within a unit before the voucher number; both orders end in
    // AKRKB,AKGYO, so a voucher's lines come in side and line order.
    s += criteria_.order == 1 ? QStringLiteral(" ORDER BY AKNEN,AKTAN,AKYMD,AKTNO,AKRKB,AKGYO")
                              : QStringLiteral(" ORDER BY AKNEN,AKTAN,AKTNO,AKRKB,AKGYO");
}

// The counter is shared by every JournalBook, so the first run since start shows "1件目" and later
// runs count on from there.
QString JournalBook::startedText() {
    return QStringLiteral("印刷の処理中です  %1件目").arg(++journalRuns);
}

RowKey JournalBook::key(const QSqlQuery& row) const {
    return {row.value(AKNEN).toInt(), row.value(AKTAN).toInt(), integer(row, AKTNO)};
}

// The unit range is not checked again here, and rows of any kind but 1 or 2 skip the account
// checks.
bool JournalBook::isTarget(const QSqlQuery& row) const {
    if (!criteria_.voucher.admits(integer(row, AKTNO)) || !criteria_.date.admits(integer(row, AKYMD)) ||
        !criteria_.description.admits(integer(row, AKTKC)) || !criteria_.amount.admits(integer(row, AKKIN)))
        return false;
    const qint64 kind = integer(row, AKRKB);
    const qint64 account = integer(row, AKKMC);
    const qint64 sub = integer(row, AKHKC);
    if (kind == 1 && (!criteria_.debitAccount.admits(account) || !criteria_.debitSub.admits(sub)))
        return false;
    if (kind == 2 && (!criteria_.creditAccount.admits(account) || !criteria_.creditSub.admits(sub)))
        return false;
    return !criteria_.memo.applies() || criteria_.memo.holds(row.value(AKMEM).toString());
}

void JournalBook::writeHeading(ReportPage& page) {
    // With setting 2 writeRow leaves the tax text empty, so these two cells are blanked as well.
    if (criteria_.taxSetting != 2) return;
    page.report().cell(QStringLiteral("J3")).setValue(QString());
    page.report().cell(QStringLiteral("AB4")).setValue(QString());
}

void JournalBook::writeRow(ReportPage& page, const QSqlQuery& row) {
    const qint64 kind = integer(row, AKRKB);
    if (kind != 1 && kind != 2) return; // a voucher's header row writes nothing
    page.newDetailRow();
    const qint64 ymd = integer(row, AKYMD);
    const qint64 money = integer(row, AKKIN);
    const qint64 sub = integer(row, AKHKC);
    // Each text goes through fitted_ with the byte width of its cell: 4 for the tax name, 30 for
    // names, 50 for the description and memo.
    const auto text = [&](Column c, int bytes) { return fitted_(row.value(c).toString(), bytes); };
    const QString tax = criteria_.taxSetting == 2 ? QString() : text(AKZRCNM, 4);
    const QString description = text(AKTKY, 50);
    const QString memo = text(AKMEM, 50);
    const QString accountName = text(AKKMN, 30);
    const QString subName = text(AKHKN, 30);

    // The voucher number follows six spaces, and the date stands on a second line of the same
    // cell.
    page.set(0, QStringLiteral("      ") + digits(integer(row, AKTNO), 6) + QStringLiteral("\r\n") +
                    slashDate(ymd));
    page.set(1, description);
    // Account and sub-account stand in two lines of one cell, their names in the next.
    QString code = digits(integer(row, AKKMC), 4);
    QString names = accountName;
    // A sub-account of 0 leaves only the account code and name.
    if (sub != 0) {
        code += QStringLiteral("\r\n ") + QLatin1Char(' ') + digits(sub, 3);
        names += QStringLiteral("\r\n") + subName;
    }
    // A debit line fills columns 2 to 4 and a credit line fills 5 to 7; for example, a credit's
    // code goes in column 5.
    const int side = kind == 1 ? 0 : 3; // the credit columns stand three to the right
    page.set(2 + side, code);
    page.set(3 + side, names);
    page.set(4 + side, amount(money));
    page.set(8, memo);
    page.set(9, tax);
    // Columns 10 to 27 repeat the line's values as fixed-width digits and plain texts.
    page.setDigits(10, integer(row, AKNEN), 4);
    page.setDigits(11, integer(row, AKTAN), 2);
    page.set(12, page.unitName);
    page.setDigits(13, integer(row, AKTNO), 6);
    page.setDigits(14, ymd, 8);
    page.setDigits(15, integer(row, AKTKC), 5);
    page.set(16, description);
    // Debit codes and names go in columns 17 to 20 and credit ones in 21 to 24, while the amount
    // stays in column 25 for both.
    const int data = kind == 1 ? 17 : 21;
    page.setDigits(data, integer(row, AKKMC), 4);
    page.setDigits(data + 1, sub, 3);
    page.set(data + 2, accountName);
    page.set(data + 3, subName);
    page.setDigits(25, money, 8);
    page.set(26, memo);
    page.set(27, tax);

    // Only written lines are counted, because header rows returned above.
    ++lines_;
    page.countRow();
    (kind == 1 ? debitTotal : creditTotal) += data::Money(money);
}

void JournalBook::endGroup(ReportPage& page) {
    // A voucher with one or two lines gets no total row; in the digit columns only the debit total
    // goes into column 25.
    if (lines_ >= 3) {
        page.newDetailRow();
        page.set(1, QStringLiteral("計"));
        page.set(4, debitTotal.formatWithZero());
        page.set(7, creditTotal.formatWithZero());
        page.setDigits(10, page.year, 4);
        page.setDigits(11, page.unit, 2);
        page.set(12, page.unitName);
        page.set(16, QStringLiteral("計"));
        page.setDigits(25, debitTotal.yen(), 8);
        page.countRow();
    }
    // These are reset whether or not a total row was written, so the next voucher starts from
    // zero.
    lines_ = 0;
    debitTotal = data::Money();
    creditTotal = data::Money();
}

} // namespace zepu::reports
