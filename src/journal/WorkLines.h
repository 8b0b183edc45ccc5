#pragma once

#include "data/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QSqlQuery;

namespace zepu::journal {

// Deletion marks (WAJTC) and origin marks (WAMOD) of a work line.
inline const QString LiveMark = QStringLiteral("A");
inline const QString DeletedMark = QStringLiteral("D");
inline const QString StoredOrigin = QStringLiteral("A"); // loaded or copied from a stored voucher

// What the line fields of journal entry hold when a line is confirmed.
struct LineInput {
    int side = 0;             // fmiAKRKBe: 1 debit, 2 credit
    int line = 0;             // fmiAKGYOe
    int account = 0;          // fmiAKKMCe
    int subAccount = 0;       // fmiAKHKCe, 0 the account itself
    QString accountName{};    // fmoAKKMNe
    QString subAccountName{}; // fmoAKHKNe
    qint64 quantity = 0;      // fmiAKSURe
    qint64 unitPrice = 0;     // fmiAKTNKe
    data::Money amount{};     // fmiAKKINe, the amount as entered
    int taxCode = 0;          // fmiAKZRCe
    QString taxShortName{};   // sAHZRCNM, found by the tax-code check
    int rate = 0;             // fmiAKRT1e, recording rate 0 to 100
    int descriptionCode = 0;  // fmiAKTKCe
    QString description{};    // fmiAKTKYe
    QString memo{};           // fmiAKMEMe
};

// One row of the work table WAI1010A: a voucher line while it is entered or changed.
struct WorkLine {
    int side = 0;                    // WARKB
    int line = 0;                    // WAGYO
    QString deletionMark = LiveMark; // WAJTC
    QString origin{};                // WAMOD
    int account = 0;                 // WAKMC
    int subAccount = 0;              // WAHKC
    QString accountName{};           // WAKMN
    QString subAccountName{};        // WAHKN
    qint64 quantity = 0;             // WASUR
    qint64 unitPrice = 0;            // WATNK
    data::Money recorded{};          // WAKIN, the amount booked
    int taxCode = 0;                 // WAZRC
    int rate = 0;                    // WART1
    data::Money base{};              // WARMK, the amount as entered
    int descriptionCode = 0;         // WATKC
    QString description{};           // WATKY
    QString memo{};                  // WAMEM
    std::array<int, 5> flags{};      // WAFG1..WAFG5
    // Copies for the line grid (WAORKB, WAOKMC, WAOZRC); the others repeat the columns above.
    QString sideName{};
    QString shownName{};
    QString taxShortName{};

    bool live() const { return deletionMark != DeletedMark; }
    // The amount the line fields show: the recording base when a rate applies.
    data::Money enteredAmount() const { return rate != 0 ? base : recorded; }
};

struct SideTotals {
    data::Money debit{};  // iGOKE1
    data::Money credit{}; // iGOKE2
    bool balanced() const { return debit == credit; }
    // The mark on the side field when the totals differ (the save stops), naming both totals.
    QString unbalancedText() const;
};

// Amount rules of the work lines, the same on every line-entry screen.
namespace WorkLines {

// Amount columns hold eight characters with the sign (−9,999,999 to 99,999,999).
constexpr int AmountWidth = 8;

// The amount itself when it fits an amount column, else refused with a clear message.
data::Money checkedAmount(data::Money amount);
// The amount booked for an amount entered at a recording rate: the share truncated toward zero,
// the whole amount at rate 0. A result beyond the column is refused.
data::Money recordedAmount(data::Money amount, int rate);
// srDSPfmiAKTNKe: quantity × unit price for the amount field, refused beyond the column.
data::Money lineAmount(qint64 quantity, qint64 unitPrice);

// The amounts booked by lines that share their recording base by 計上率 (the lines at `members`, each
// of a rate other than 0): those of one side and one base whose rates add up to 100 book that base
// exactly, what the truncation of their shares leaves going on the first of them (in the order of
// `lines`) with the largest rate; any other member books its share truncated toward zero. A line of
// rate 0 is never a member: it books the amount it was given. Any amount beyond the column is refused.
void settleShares(QList<WorkLine>& lines, const QList<qsizetype>& members);

// srDSPSETFIL without the tables: the lines of a journal dictionary entry as a voucher's new lines.
// A line without its own amount takes the header amount, or its unit price times the header quantity
// (the quantity then its own), each by its recording rate; a line without its own recording base takes
// that amount as its base. The lines so sharing their base by a rate (not 0) are settled by
// settleShares; a line with its own amount keeps it. Any amount beyond the column is refused.
QList<WorkLine> expandedLines(QList<WorkLine> entryLines, data::Money headerAmount, qint64 headerQuantity);

// The side's name of kind 52 as stored, empty when there is none.
QString sideName(int side);

// srCHKMEI: the booked totals of the live lines of each side.
SideTotals totals(const QList<WorkLine>& lines);

} // namespace WorkLines

// Which work table a line-entry screen keeps its lines in. The tables share their column names;
// the dictionary's has no memo column.
struct WorkTableDeclaration {
    QString table;
    bool hasMemo = true;
};

inline const WorkTableDeclaration JournalWorkTable{QStringLiteral("WAI1010A"), true};
inline const WorkTableDeclaration DictionaryWorkTable{QStringLiteral("WAX3010A"), false};

// A work table: the lines of the voucher or dictionary entry between load and save. Each method
// is one statement or one short run of them on the program's connection; values are bound and
// columns are read by name. Failures throw AppError carrying the routine's numbered message.
class WorkLineTable {
public:
    explicit WorkLineTable(const WorkTableDeclaration& declaration);

    const WorkTableDeclaration& declaration() const { return declaration_; }

    // srMD1UPDFIL: stores the line as the work line of its side and line number; a line marked
    // deleted comes back to life with its origin kept. The line books the amount typed, or its share
    // by its rate; the shares of its side are then settled (settleShares) for its recording base and
    // the one it had, so lines that share one amount by rates adding up to 100 book all of it.
    void store(const LineInput& input) const;
    // srMD1DELFIL: a loaded line is marked deleted (the save deletes its row); a line typed here is
    // dropped; the shares of its base that remain on its side are settled. Nothing when there is no
    // such line.
    void remove(int side, int line) const;
    // srFILINPMD1: the work line of that side and line number, marked or not.
    std::optional<WorkLine> read(int side, int line) const;
    // srFILDSPMD1: the live lines in side and line order, as the grid shows them.
    QList<WorkLine> shown() const;
    // The grid's statement for the same lines, with the work table's column names.
    QString shownStatement() const;
    // Every line, deleted ones included, in side and line order: what a save walks.
    QList<WorkLine> all() const;
    // Empties the table.
    void clear() const;
    // Replaces the lines by those stored for the voucher (origin "A"); used by loading and copying.
    void loadVoucher(int year, int unit, int number) const;
    // srFILDSPITM: replaces the lines by those of the journal dictionary entry (origin "A").
    void loadDictionaryEntry(int unit, int code, int subCode) const;
    // srDSPSETFIL: replaces the lines by the lines of the journal dictionary entry, their amounts
    // taken from the entry or from the header amount / header quantity (WorkLines::expandedLines). An
    // unknown entry leaves no line.
    void expand(int unit, int dictionaryCode, int dictionarySubCode, data::Money headerAmount,
                qint64 headerQuantity) const;
    // srCHKMEI: the booked totals of the live lines of each side.
    SideTotals totals() const;

    // Prepares every statement on the work table without running one: a column named here that the
    // tables lack, or a column count that differs, throws AppError with the database's text.
    void prepareAll() const;

private:
    QString selectStatement(const QString& condition) const;
    QList<WorkLine> dictionaryLines(int unit, int code, int subCode) const;
    QList<WorkLine> select(const QString& condition, const QVariantList& bound = {}) const;
    struct ResultColumns;
    WorkLine fromQuery(const QSqlQuery& q, const ResultColumns& columns) const;
    QVariantList values(const WorkLine& w) const;
    void insert(const WorkLine& w) const;
    void update(const WorkLine& w) const;
    void settle(int side, const QList<data::Money>& bases) const;

    WorkTableDeclaration declaration_;
    QStringList columns_;
    QString insert_, update_, rebook_, markDeleted_, deleteLine_, deleteAll_;
};

} // namespace zepu::journal
