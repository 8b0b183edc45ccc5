#include "journal/WorkLines.h"

#include "data/CodeNames.h"
#include "data/DataModule.h"
#include "data/Transaction.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"

#include <QSqlQuery>
#include <QStringList>

namespace zepu::journal::WorkLines {

using data::DataModule;
using data::Money;
using platform::TextCodec::fitColumn;

namespace {

const QString Columns = QStringLiteral(
    "WARKB,WAGYO,WAJTC,WAMOD,WAKMC,WAHKC,WAKMN,WAHKN,WASUR,WATNK,WAKIN,WAZRC,WART1,WARMK,WATKC,WATKY,WAMEM,"
    "WAFG1,WAFG2,WAFG3,WAFG4,WAFG5,WAORKB,WAOGYO,WAOKMC,WAOKIN,WAOZRC,WAOTKY,WAORT1");
const QString Insert = QStringLiteral("INSERT INTO WAI1010A (%1) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
                           .arg(Columns);
const QString OneLine = QStringLiteral(" WHERE WARKB=? AND WAGYO=?");
// The origin mark (WAMOD) is written by the insert only: a changed line of the stored voucher stays one.
const qsizetype OriginIndex = Columns.split(QLatin1Char(',')).indexOf(QStringLiteral("WAMOD"));
const QString Update = [] {
    QStringList sets = Columns.split(QLatin1Char(','));
    sets.removeAt(OriginIndex);
    return QStringLiteral("UPDATE WAI1010A SET ") + sets.join(QStringLiteral("=?,")) + QStringLiteral("=?") + OneLine;
}();
const QString MarkDeleted = QStringLiteral("UPDATE WAI1010A SET WAJTC='D'") + OneLine;
const QString DeleteLine = QStringLiteral("DELETE FROM WAI1010A") + OneLine;
const QString DeleteAll = QStringLiteral("DELETE FROM WAI1010A");
const QString ShownCondition = QStringLiteral(" WHERE WARKB<>0 AND WAJTC='A'");
const QString Totals = QStringLiteral("SELECT WARKB,WAKIN FROM WAI1010A WHERE WARKB IN (1,2) AND WAJTC<>'D'");

QString selectStatement(const QString& condition) {
    return QStringLiteral("SELECT %1 FROM WAI1010A%2 ORDER BY WARKB,WAGYO").arg(Columns, condition);
}

// The stored rows of a voucher in the work table's column order.
const QString StoredRows = QStringLiteral(
    "SELECT AKRKB,AKGYO,'A','A',AKKMC,AKHKC,AKKMN,AKHKN,AKSUR,AKTNK,AKKIN,AKZRC,AKRT1,AKRMK,"
    "AKTKC,AKTKY,AKMEM,AKFG1,AKFG2,AKFG3,AKFG4,AKFG5,COALESCE(N.AIJ02,''),AKGYO,'',AKKIN,"
    "COALESCE(M01.AHZRN,''),AKTKY,AKRT1 "
    "FROM AKAIA LEFT JOIN AZEIA M01 ON M01.AHZRC=AKZRC "
    "LEFT JOIN ANAMA N ON N.AIKBN=52 AND N.AICOD=AKRKB "
    "WHERE AKNEN=? AND AKTAN=? AND AKTNO=? AND AKRKB<>0 AND AKGYO<>0 "
    "ORDER BY AKNEN,AKTAN,AKTNO,AKRKB,AKGYO");

// The lines of a dictionary entry in the work table's column order, with an empty memo.
const QString DictionaryRows = QStringLiteral(
    "SELECT ACRKB,ACGYO,'A','',ACKMC,ACHKC,ACKMN,ACHKN,ACSUR,ACTNK,ACKIN,ACZRC,ACRT1,ACRMK,"
    "ACTKC,ACTKY,'',ACFG1,ACFG2,ACFG3,ACFG4,ACFG5,COALESCE(N.AIJ02,''),ACGYO,'',ACKIN,"
    "COALESCE(M01.AHZRN,''),ACTKY,ACRT1 "
    "FROM ASWJA LEFT JOIN AZEIA M01 ON M01.AHZRC=ACZRC "
    "LEFT JOIN ANAMA N ON N.AIKBN=52 AND N.AICOD=ACRKB "
    "WHERE ACTAN=? AND ACSWC=? AND ACSHC=? AND ACRKB<>0 AND ACGYO<>0 "
    "ORDER BY ACTAN,ACSWC,ACSHC,ACRKB,ACGYO");

WorkLine fromQuery(const QSqlQuery& q) {
    WorkLine w;
    w.side = q.value(0).toInt();
    w.line = q.value(1).toInt();
    w.deletionMark = q.value(2).toString();
    w.origin = q.value(3).toString();
    w.account = q.value(4).toInt();
    w.subAccount = q.value(5).toInt();
    w.accountName = q.value(6).toString();
    w.subAccountName = q.value(7).toString();
    w.quantity = q.value(8).toLongLong();
    w.unitPrice = q.value(9).toLongLong();
    w.recorded = Money(q.value(10).toLongLong());
    w.taxCode = q.value(11).toInt();
    w.rate = q.value(12).toInt();
    w.base = Money(q.value(13).toLongLong());
    w.descriptionCode = q.value(14).toInt();
    w.description = q.value(15).toString();
    w.memo = q.value(16).toString();
    for (int i = 0; i < 5; ++i) w.flags[static_cast<size_t>(i)] = q.value(17 + i).toInt();
    w.sideName = q.value(22).toString();
    w.shownName = q.value(24).toString();
    w.taxShortName = q.value(26).toString();
    return w;
}

// The 29 column values of a work line, texts fitted to their widths; the grid copies are derived.
QVariantList values(const WorkLine& w) {
    const QString shownName = fitColumn(w.subAccount != 0 ? w.subAccountName : w.accountName, 30);
    const QString description = fitColumn(w.description, 50);
    return {w.side, w.line, fitColumn(w.deletionMark, 1), fitColumn(w.origin, 1), w.account, w.subAccount, fitColumn(w.accountName, 30),
            fitColumn(w.subAccountName, 30), w.quantity, w.unitPrice, w.recorded.yen(), w.taxCode, w.rate,
            w.base.yen(), w.descriptionCode, description, fitColumn(w.memo, 50), w.flags[0], w.flags[1], w.flags[2],
            w.flags[3], w.flags[4], fitColumn(w.sideName, 4), w.line, shownName, w.recorded.yen(),
            fitColumn(w.taxShortName, 4), description, w.rate};
}

void insert(const WorkLine& w) { DataModule::instance().exec(Insert, values(w)); }

void update(const WorkLine& w) {
    QVariantList bound = values(w);
    bound.removeAt(OriginIndex);
    bound << w.side << w.line;
    DataModule::instance().exec(Update, bound);
}

QList<WorkLine> select(const QString& condition, const QVariantList& bound = {}) {
    QSqlQuery q = DataModule::instance().execForward(selectStatement(condition), bound);
    QList<WorkLine> lines;
    while (q.next()) lines << fromQuery(q);
    return lines;
}

} // namespace

Money checkedAmount(Money amount) {
    if (!amount.fits(AmountWidth))
        throw AppError(QStringLiteral("金額が大きすぎます（%1）。金額は８桁までです").arg(amount.formatWithZero()));
    return amount;
}

Money recordedAmount(Money amount, int rate) { return checkedAmount(rate != 0 ? amount.percent(rate) : amount); }

Money lineAmount(qint64 quantity, qint64 unitPrice) { return checkedAmount(Money(quantity) * unitPrice); }

QString sideName(int side) { return data::CodeNames::nameOf(52, side, QStringLiteral("AIJ02")).value_or(QString()); }

void store(const LineInput& in) {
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
        w.recorded = recordedAmount(in.amount, in.rate);
        w.taxCode = in.taxCode;
        w.rate = in.rate;
        w.base = in.amount;
        w.descriptionCode = in.descriptionCode;
        w.description = in.description;
        w.memo = in.memo;
        w.sideName = sideName(in.side);
        w.taxShortName = in.taxShortName;
        checkedAmount(w.base);
        // Read, then update or insert: the key's uniqueness is kept here, not by an index on the table.
        // A line keeps its origin, so a revived line of the stored voucher is updated by the save. Either
        // write is one statement: a failure leaves the line as it was.
        if (read(in.side, in.line))
            update(w);
        else
            insert(w);
    });
}

void remove(int side, int line) {
    withMessage(QStringLiteral("[022]モニター域ファイルの削除に失敗しました"), [&] {
        const auto existing = read(side, line);
        if (!existing) return;
        if (existing->origin == StoredOrigin)
            DataModule::instance().exec(MarkDeleted, {side, line});
        else
            DataModule::instance().exec(DeleteLine, {side, line});
    });
}

std::optional<WorkLine> read(int side, int line) {
    return withMessage(QStringLiteral("[103]モニター域ファイルよりを入力画面表示に失敗しました"), [&]() -> std::optional<WorkLine> {
        const QList<WorkLine> found = select(OneLine, {side, line});
        if (found.isEmpty()) return std::nullopt;
        return found.first();
    });
}

QList<WorkLine> shown() {
    return withMessage(QStringLiteral("[102]モニター域にファイルを画面表示に失敗しました"), [] { return select(ShownCondition); });
}

QString shownStatement() { return selectStatement(ShownCondition); }

QList<WorkLine> all() { return select(QStringLiteral(" WHERE WARKB<>0")); }

void clear() { DataModule::instance().exec(DeleteAll); }

void loadVoucher(int year, int unit, int number) {
    withMessage(QStringLiteral("[101]マスターファイルを画面表示に失敗しました"), [&] {
        data::Transaction transaction(DataModule::instance());
        clear();
        QSqlQuery q = DataModule::instance().execForward(StoredRows, {year, unit, number});
        while (q.next()) insert(fromQuery(q));
        transaction.commit();
    });
}

void expand(int unit, int dictionaryCode, int dictionarySubCode, Money headerAmount, qint64 headerQuantity) {
    withMessage(QStringLiteral("[102]マスターファイルを画面表示に失敗しました"), [&] {
        // All or nothing: a refused amount leaves the lines as they were.
        data::Transaction transaction(DataModule::instance());
        clear();
        QSqlQuery q = DataModule::instance().execForward(DictionaryRows, {unit, dictionaryCode, dictionarySubCode});
        while (q.next()) {
            WorkLine w = fromQuery(q);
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

SideTotals totals() {
    return withMessage(QStringLiteral("[8030]明細の貸借合計チェックでエラーが発生しました"), [] {
        // Summed here rather than by SQL so an overflow is refused instead of turning into a real.
        SideTotals sums;
        QSqlQuery q = DataModule::instance().execForward(Totals);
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

void prepareAll() {
    const DataModule& dml = DataModule::instance();
    for (const QString& sql : {Insert, Update, MarkDeleted, DeleteLine, DeleteAll, selectStatement(OneLine), selectStatement(ShownCondition),
                               StoredRows, DictionaryRows, Totals})
        dml.prepare(sql);
}

} // namespace zepu::journal::WorkLines
