#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace zepu::test {

// Rows a test writes into its root before the program opens it. A row goes in as a positional insert
// with its values bound; plain SQL (a DELETE, an UPDATE, a trigger) converts in and runs as written.
class TableRows {
public:
    struct Statement {
        QString table; // empty: `sql` runs as written
        QVariantList values;
        QString sql;
    };

    TableRows() = default;
    TableRows(const QString& sql); // NOLINT(google-explicit-constructor): fixtures take SQL text too
    TableRows(const char* sql);    // NOLINT(google-explicit-constructor)
    TableRows(const QString& table, const QVariantList& values);

    bool isEmpty() const { return statements_.isEmpty(); }
    const QList<Statement>& statements() const { return statements_; }

    // The same rows in their tables' history tables, stamped with log kind, workstation, date and time.
    TableRows history(int logKind, const QString& workstation, int date, int time) const;

    TableRows& operator+=(const TableRows& other);
    friend TableRows operator+(TableRows a, const TableRows& b) { return a += b; }

private:
    QList<Statement> statements_;
};

// 会計単位マスター AKTNA.
struct AccountingUnit {
    int unit = 1;
    QString name{};
    int group = 0; // 分類コード
    QString state = QStringLiteral("A");
};
TableRows unitRows(const QList<AccountingUnit>& units);

// 科目マスター AKMKA.
struct Account {
    int account = 0;
    int sub = 0;
    QString name{};
    QString kana{};
    int accountClass = 0;
    QString state = QStringLiteral("A");
};
TableRows accountRows(const QList<Account>& accounts);

// 科目残高ファイル AKMZA: the opening balance of an account in a year and unit.
struct OpeningBalance {
    int year = 2024;
    int unit = 1;
    int account = 0;
    int sub = 0;
    qint64 balance = 0;
    QString state = QStringLiteral("A");
};
TableRows balanceRows(const QList<OpeningBalance>& balances);

// 集計設定ファイル ASTSA: where a statement adds an account up.
struct AggregationSetting {
    int statement = 0;
    int account = 0;
    int sub = 0;
    int down = 0;   // 集計位置縦
    int across = 0; // 集計位置横
    QString state = QStringLiteral("A");
};
TableRows aggregationRows(const QList<AggregationSetting>& settings);

// 摘要辞書マスター ATKJA.
struct Description {
    int unit = 1;
    int code = 0;
    QString text{};
    int kind = 0;
    QString state = QStringLiteral("A");
};
TableRows descriptionRows(const QList<Description>& descriptions);

// 仕訳辞書マスター ASWJA: one row of an entry (side 0 the entry's heading row).
struct DictionaryRow {
    int unit = 1;
    int entry = 0;
    int subEntry = 0;
    int side = 0;
    int line = 0;
    int account = 0;
    int sub = 0;
    QString accountName{};
    QString subName{};
    qint64 quantity = 0;
    qint64 unitPrice = 0;
    qint64 amount = 0;
    int tax = 0;
    int rate = 0;
    qint64 recorded = 0;
    int description = 0;
    QString text{};
    QString state = QStringLiteral("A");
};
TableRows dictionaryRows(const QList<DictionaryRow>& rows);

// The last voucher number of a year and unit (ACN1A type 2).
TableRows counterRow(int year, int unit, int last);

// 会計データファイル AKAIA: the record kind of a row.
enum Side { Header = 0, Debit = 1, Credit = 2 };

// One AKAIA row; what is not given is zero or empty.
struct VoucherRow {
    int year = 2024;
    int unit = 1;
    int voucher = 1;
    int side = Debit;
    int line = 1;
    int date = 20240401;
    int account = 0;
    int sub = 0;
    QString accountName{};
    QString subName{};
    qint64 amount = 0;
    int tax = 0;
    int description = 0;
    QString text{};
    QString memo{};
    qint64 quantity = 0;
    qint64 unitPrice = 0;
    int rate = 0;
    qint64 recorded = 0;
    int entered = 0;
    int changed = 0;
    QString state = QStringLiteral("A");
};
TableRows voucherRow(const VoucherRow& row);

// A line of a voucher below; a line number of 0 takes the next on its side.
struct VoucherLine {
    int side = Debit;
    int line = 0;
    int account = 0;
    int sub = 0;
    QString accountName{};
    QString subName{};
    qint64 amount = 0;
    int tax = 0;
    int description = 0;
    QString text{};
    QString memo{};
    int rate = 0;
    qint64 recorded = 0;
};

// A voucher: its header row (text and memo are the header's) unless `header` is false, then its lines,
// every row with the voucher's key, date and entry and change dates.
struct Voucher {
    int year = 2024;
    int unit = 1;
    int voucher = 1;
    int date = 20240401;
    QString text{};
    QString memo{};
    int entered = 0;
    int changed = 0;
    bool header = true;
    QList<VoucherLine> lines{};
};
TableRows voucherRows(const Voucher& voucher);

} // namespace zepu::test

Q_DECLARE_METATYPE(zepu::test::TableRows)
