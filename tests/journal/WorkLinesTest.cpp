/*
 * Checks the work-line rules behind the journal grid using Qt Test slots, most of them
 * data-driven. It covers the rate and eight-digit arithmetic in WorkLines' static functions, and
 * storing, removing and reviving lines through a WorkLineTable. It also covers side totals and the
 * expansion of dictionary entries into lines, including how rate shares settle. Most slots first
 * build a VoucherFixture, seeded in some slots with a voucher or dictionary rows. They then act
 * through journalLines() and read back shown(), all(), read() or totals(). recordedAmount and
 * sharesByRate use no fixture and call WorkLines' functions on plain values.
 */
#include "journal/WorkLines.h"
#include "VoucherFixture.h"
#include "journal/VoucherStore.h"
#include "platform/AppError.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zepu::journal;
using zepu::AppError;
using zepu::data::Money;
using zepu::test::journalLines;
using zepu::test::VoucherFixture;

namespace {

// Side, line and booked amount of the lines the grid shows.
QList<QList<qint64>> shownLines() {
    QList<QList<qint64>> out;
    // Only shown() lines count here, so a line marked deleted drops out even though all() still
    // holds it.
    for (const WorkLine& w : journalLines().shown())
        out << QList<qint64>{w.side, w.line, w.recorded.yen()};
    return out;
}

// Journal dictionary entry (unit 1, code 10, sub-code 1): a header row (never expanded) and lines
// with their own amount, rate, unit price and recording base.
zepu::test::TableRows dictionary(const QList<QList<qint64>>& lines) {
    // Every row, header included, is keyed unit 1, entry 10, sub-entry 1, so expand() with any
    // other key finds nothing in these rows.
    QList<zepu::test::DictionaryRow> rows{
        {.unit = 1, .entry = 10, .subEntry = 1, .accountName = QStringLiteral("見出し"), .amount = 99}};
    // Each tuple is side, line, account, unit price, amount, rate and recording base, in that
    // order. Tax code 1 and the text 摘要 go on every line, and expansion() checks both on each
    // expanded line.
    for (const QList<qint64>& l : lines)
        rows << zepu::test::DictionaryRow{.unit = 1,
                                          .entry = 10,
                                          .subEntry = 1,
                                          .side = int(l[0]),
                                          .line = int(l[1]),
                                          .account = int(l[2]),
                                          .accountName = QStringLiteral("科目"),
                                          .unitPrice = l[3],
                                          .amount = l[4],
                                          .tax = 1,
                                          .rate = int(l[5]),
                                          .recorded = l[6],
                                          .text = QStringLiteral("摘要")};
    return zepu::test::dictionaryRows(rows);
}

} // namespace

// Each slot with a matching _data slot runs once per data row, and its QFETCH names must match the
// columns added there.
class WorkLinesTest : public QObject {
    Q_OBJECT
private slots:
    // The booked amount is rate percent of the amount, truncated toward zero: 999 at 50 gives 499,
    // -999 gives -499, and rate 0 books the whole amount. 42949673 × 100 = 4,294,967,300 exceeds
    // 32 bits, yet the row expects 42949673 back.
    void recordedAmount_data() {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<int>("rate");
        QTest::addColumn<qint64>("recorded");
        QTest::newRow("30%") << qint64(1000) << 30 << qint64(300);
        QTest::newRow("odd half") << qint64(999) << 50 << qint64(499);
        QTest::newRow("negative toward zero") << qint64(-999) << 50 << qint64(-499);
        QTest::newRow("rate 0 is all") << qint64(1235) << 0 << qint64(1235);
        QTest::newRow("80% of 30,000,000") << qint64(30000000) << 80 << qint64(24000000);
        QTest::newRow("past 32 bits") << qint64(42949673) << 100 << qint64(42949673);
        QTest::newRow("largest") << qint64(99999999) << 100 << qint64(99999999);
    }
    void recordedAmount() {
        QFETCH(qint64, amount);
        QFETCH(int, rate);
        QFETCH(qint64, recorded);
        QCOMPARE(WorkLines::recordedAmount(Money(amount), rate), Money(recorded));
    }

    void amountsBeyondTheColumnAreRefused() {
        // lineAmount multiplies quantity by unit price: 3 × 1200 = 3600, and -9999 × 999 =
        // -9989001 is accepted.
        QCOMPARE(WorkLines::lineAmount(3, 1200), Money(3600));
        QCOMPARE(WorkLines::lineAmount(-9999, 999), Money(-9989001));
        // 99999 × 99999 = 9,999,800,001 has ten digits. Both pairs must throw an AppError whose
        // text names the eight-digit limit.
        for (const auto& [quantity, price] : {std::pair<qint64, qint64>{99999, 99999}, {-99999, 1000}}) {
            try {
                WorkLines::lineAmount(quantity, price);
                QFAIL("an amount past eight digits was accepted");
            } catch (const AppError& e) {
                QVERIFY2(e.text().contains("８桁"), qPrintable(e.text()));
            }
        }
        VoucherFixture f;
        journalLines().store(VoucherFixture::line(1, 1, 5110, 100));
        try {
            journalLines().store(VoucherFixture::line(1, 1, 5110, 123456789));
            QFAIL("a nine-digit amount was stored");
        } catch (const AppError& e) {
            QCOMPARE(e.messages(), QStringList{"[021]モニター域ファイルの更新に失敗しました"});
        }
        QCOMPARE(shownLines(), (QList<QList<qint64>>{{1, 1, 100}}));
    }

    // Storing a line twice keeps the second; a removed line of the stored voucher is marked and
    // hidden until it is stored again; a removed typed line is gone. The same with or without a
    // unique index on the work table: the key is kept by the store.
    void storeRemoveAndRevive_data() {
        QTest::addColumn<QString>("schema");
        QTest::newRow("unique index") << QString();
        QTest::newRow("no unique index") << QStringLiteral("DROP INDEX WAI1010A_KEY;");
    }
    void storeRemoveAndRevive() {
        QFETCH(QString, schema);
        // The schema text is prepended to the voucher rows. In the second row it drops the work
        // table's unique index, so only the store keeps keys distinct.
        VoucherFixture f(schema + VoucherFixture::voucher(2024, 1, 3, 800));
        // Loading voucher 2024/1/3 fills the work lines with its debit and credit of 800, and the
        // debit line keeps StoredOrigin after it is confirmed again.
        VoucherStore().load({2024, 1, 3}, journalLines());
        journalLines().store(VoucherFixture::line(1, 1, 5110, 800)); // a stored line confirmed again
        QVERIFY(journalLines().totals().balanced());
        QCOMPARE(journalLines().read(1, 1)->origin, StoredOrigin);
        journalLines().store(VoucherFixture::line(1, 2, 5120, 1000, 30));
        journalLines().store(VoucherFixture::line(1, 2, 5120, 2000, 30));
        QCOMPARE(shownLines(), (QList<QList<qint64>>{{1, 1, 800}, {1, 2, 600}, {2, 1, 800}}));
        const auto typed = journalLines().read(1, 2);
        QVERIFY(typed);
        QCOMPARE(typed->enteredAmount(), Money(2000));
        QCOMPARE(typed->origin, QString());
        QCOMPARE(typed->sideName, QStringLiteral("借方"));

        journalLines().remove(1, 1);
        journalLines().remove(1, 2);
        journalLines().remove(1, 7); // nothing there
        QCOMPARE(shownLines(), (QList<QList<qint64>>{{2, 1, 800}}));
        QCOMPARE(journalLines().all().size(), 2);
        QCOMPARE(journalLines().read(1, 1)->deletionMark, DeletedMark);
        QCOMPARE(journalLines().totals().debit, Money(0));

        // Storing over the marked line revives it as live and stored, and its 900 now outweighs
        // the credit of 800.
        journalLines().store(VoucherFixture::line(1, 1, 5110, 900));
        const auto revived = journalLines().read(1, 1);
        QCOMPARE(revived->deletionMark, LiveMark);
        QCOMPARE(revived->origin, StoredOrigin);
        QCOMPARE(journalLines().totals().debit, Money(900));
        QVERIFY(!journalLines().totals().balanced());
    }

    // Both work tables keep their lines by the same rules; only journal entry's has a memo column.
    void eitherWorkTable_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("memo");
        QTest::newRow("journal entry") << QStringLiteral("WAI1010A") << QStringLiteral("メモ");
        QTest::newRow("dictionary") << QStringLiteral("WAX3010A") << QString();
    }
    void eitherWorkTable() {
        QFETCH(QString, table);
        QFETCH(QString, memo);
        VoucherFixture f;
        // The same WorkLineTable type runs on either table descriptor, chosen by the row's table
        // name.
        const WorkLineTable lines(table == JournalWorkTable.table ? JournalWorkTable : DictionaryWorkTable);
        // 1000 at rate 30 books 300, which matches the 300 credit, so totals balance. The memo is
        // set for both tables but only read back on the journal table, and the sub-account name
        // becomes the shown name.
        LineInput in = VoucherFixture::line(1, 2, 5110, 1000, 30);
        in.subAccount = 3;
        in.subAccountName = QStringLiteral("補助");
        in.memo = QStringLiteral("メモ");
        lines.store(in);
        lines.store(VoucherFixture::line(2, 1, 1010, 300));
        const auto w = lines.read(1, 2);
        QVERIFY(w);
        QCOMPARE(w->recorded, Money(300));
        QCOMPARE(w->enteredAmount(), Money(1000));
        QCOMPARE(w->memo, memo);
        QCOMPARE(w->shownName, QStringLiteral("補助"));
        // The raw row for side 1 in the chosen table must carry the sub-account name, the booked
        // 300 and the side name 借方.
        QCOMPARE(f.root.programRows(
                     QStringLiteral("SELECT WAOKMC,WAOKIN,WAORKB FROM %1 WHERE WARKB=1").arg(table)),
                 (QList<QVariantList>{{QStringLiteral("補助"), 300, QStringLiteral("借方")}}));
        QVERIFY(lines.totals().balanced());
        // Removing a typed line deletes it outright, leaving only the credit line.
        lines.remove(1, 2);
        QCOMPARE(lines.all().size(), 1);
    }

    void totalsCompareTheSides() {
        VoucherFixture f;
        // Debit 3000 + 2000 = 5000 against credit 4999 is one yen apart, which is enough to be
        // unbalanced.
        journalLines().store(VoucherFixture::line(1, 1, 5110, 3000));
        journalLines().store(VoucherFixture::line(1, 2, 5110, 2000));
        journalLines().store(VoucherFixture::line(2, 1, 1010, 4999));
        SideTotals t = journalLines().totals();
        QCOMPARE(t.debit, Money(5000));
        QCOMPARE(t.credit, Money(4999));
        QVERIFY(!t.balanced());
        journalLines().clear();
        QVERIFY(journalLines().totals().balanced()); // no lines at all passes
    }

    // Dictionary lines: side, line, account, unit price, fixed amount, rate, fixed recording base.
    void expansion_data() {
        QTest::addColumn<QList<QList<qint64>>>("lines");
        QTest::addColumn<qint64>("headerAmount");
        QTest::addColumn<qint64>("headerQuantity");
        // Expected: side, line, quantity, booked amount, recording base.
        QTest::addColumn<QList<QList<qint64>>>("expected");
        // A fixed amount of 7000 books itself whatever the header amount, and the header amount
        // 10000 is kept as each line's recording base.
        QTest::newRow("fixed amounts stay")
            << QList<QList<qint64>>{{1, 1, 5110, 0, 7000, 0, 0}, {2, 1, 1010, 0, 7000, 0, 0}} << qint64(10000)
            << qint64(0) << QList<QList<qint64>>{{1, 1, 0, 7000, 10000}, {2, 1, 0, 7000, 10000}};
        // Rate 60 books 6000 of 10000, and rate 0 with no amount books the whole 10000. A fixed
        // base of 2500 is kept as the base, yet that line still books 10000.
        QTest::newRow("share of the header amount")
            << QList<QList<qint64>>{{1, 1, 5110, 0, 0, 60, 0},
                                    {1, 2, 5120, 0, 0, 0, 0},
                                    {2, 1, 1010, 0, 0, 0, 2500}}
            << qint64(10000) << qint64(0)
            << QList<QList<qint64>>{{1, 1, 0, 6000, 10000}, {1, 2, 0, 10000, 10000}, {2, 1, 0, 10000, 2500}};
        // With unit prices the base is 1200 × header quantity 3 = 3600, and the quantity 3 is set
        // on each line. Rate 50 on the credit books 1800.
        QTest::newRow("unit price times header quantity")
            << QList<QList<qint64>>{{1, 1, 5110, 1200, 0, 0, 0}, {2, 1, 1010, 1200, 0, 50, 0}} << qint64(0)
            << qint64(3) << QList<QList<qint64>>{{1, 1, 3, 3600, 3600}, {2, 1, 3, 1800, 3600}};
        QTest::newRow("nothing given") << QList<QList<qint64>>{{1, 1, 5110, 0, 0, 0, 0}} << qint64(0)
                                       << qint64(0) << QList<QList<qint64>>{{1, 1, 0, 0, 0}};
    }
    void expansion() {
        QFETCH(QList<QList<qint64>>, lines);
        QFETCH(qint64, headerAmount);
        QFETCH(qint64, headerQuantity);
        QFETCH(QList<QList<qint64>>, expected);
        VoucherFixture f(dictionary(lines));
        journalLines().store(VoucherFixture::line(1, 9, 9999, 1)); // replaced by the expansion
        journalLines().expand(1, 10, 1, Money(headerAmount), headerQuantity);
        QList<QList<qint64>> got;
        for (const WorkLine& w : journalLines().all()) {
            got << QList<qint64>{w.side, w.line, w.quantity, w.recorded.yen(), w.base.yen()};
            QCOMPARE(w.origin, QString());
            QCOMPARE(w.taxShortName, QStringLiteral("10%"));
            QCOMPARE(w.description, QStringLiteral("摘要"));
        }
        QCOMPARE(got, expected);
    }

    // Shares of the header amount (or of one unit price × the header quantity) by 計上率. Lines: side,
    // rate, unit price, own amount. A side whose shared lines' rates add up to 100 books the whole
    // amount, the truncation's rest on its first line of the largest rate; other sides stay truncated.
    void sharesByRate_data() {
        QTest::addColumn<QList<QList<qint64>>>("lines");
        QTest::addColumn<qint64>("headerAmount");
        QTest::addColumn<qint64>("headerQuantity");
        QTest::addColumn<QList<qint64>>("booked"); // each line's booked amount
        QTest::addColumn<QList<qint64>>("sides");  // debit and credit totals
        using L = QList<QList<qint64>>;
        using A = QList<qint64>;
        // A rate-0 credit line books the whole header amount, so the credit total is what the
        // debit shares must reach.
        const L fullCredit{{2, 0, 0, 0}};
        // 95% of 1,234,567 truncates to 1,172,838 and 5% to 61,728. Their sum is one short, so the
        // 95 line takes the rest and books 1,172,839.
        QTest::newRow("95/5 of 1,234,567") << L{{1, 95, 0, 0}, {1, 5, 0, 0}} + fullCredit << qint64(1234567)
                                           << qint64(0) << A{1172839, 61728, 1234567} << A{1234567, 1234567};
        QTest::newRow("97/3 of 1,000,001") << L{{1, 97, 0, 0}, {1, 3, 0, 0}} + fullCredit << qint64(1000001)
                                           << qint64(0) << A{970001, 30000, 1000001} << A{1000001, 1000001};
        QTest::newRow("33/33/34 of 100") << L{{1, 33, 0, 0}, {1, 33, 0, 0}, {1, 34, 0, 0}} + fullCredit
                                         << qint64(100) << qint64(0) << A{33, 33, 34, 100} << A{100, 100};
        // 33/34/33 of 101 truncate to 33, 34 and 33, which sum to 100. The rest goes to the 34
        // line, the largest rate, not to the first line.
        QTest::newRow("33/34/33 of 101") << L{{1, 33, 0, 0}, {1, 34, 0, 0}, {1, 33, 0, 0}} + fullCredit
                                         << qint64(101) << qint64(0) << A{33, 35, 33, 101} << A{101, 101};
        // Both halves of 1 truncate to 0, and on a tie of rates the first line takes the rest.
        QTest::newRow("50/50 of 1") << L{{1, 50, 0, 0}, {1, 50, 0, 0}} + fullCredit << qint64(1) << qint64(0)
                                    << A{1, 0, 1} << A{1, 1};
        QTest::newRow("80/20 of 12,347") << L{{1, 80, 0, 0}, {1, 20, 0, 0}} + fullCredit << qint64(12347)
                                         << qint64(0) << A{9878, 2469, 12347} << A{12347, 12347};
        // A rate of 60 alone does not add up to 100, so 600.6 stays truncated to 600 with no rest
        // added.
        QTest::newRow("60 alone of 1,001")
            << L{{1, 60, 0, 0}} + fullCredit << qint64(1001) << qint64(0) << A{600, 1001} << A{600, 1001};
        QTest::newRow("95/5 of -1,234,567")
            << L{{1, 95, 0, 0}, {1, 5, 0, 0}} + fullCredit << qint64(-1234567) << qint64(0)
            << A{-1172839, -61728, -1234567} << A{-1234567, -1234567};
        // Debit 30/70 of 999 gives 299 + 699, and the rest goes to the 70 line as 700. Credit
        // 50/50 gives 499 each, and the rest goes to the first line.
        QTest::newRow("both sides shared, 70/30 and 50/50 of 999")
            << L{{1, 30, 0, 0}, {1, 70, 0, 0}, {2, 50, 0, 0}, {2, 50, 0, 0}} << qint64(999) << qint64(0)
            << A{299, 700, 500, 499} << A{999, 999};
        // The line with its own 300 keeps it, and its rate 50 is left out. So 60 + 40 still add up
        // to 100 and share 1001 as 601 and 400, and debit totals 1301.
        QTest::newRow("fixed amount untouched and not counted")
            << L{{1, 60, 0, 0}, {1, 50, 0, 300}, {1, 40, 0, 0}} + fullCredit << qint64(1001) << qint64(0)
            << A{601, 300, 400, 1001} << A{1301, 1001};
        QTest::newRow("70/30 of one unit price 333 × 7")
            << L{{1, 70, 333, 0}, {1, 30, 333, 0}, {2, 0, 333, 0}} << qint64(0) << qint64(7)
            << A{1632, 699, 2331} << A{2331, 2331};
        // Unit prices 333 and 334 give different bases, 2331 and 2338, so no base has rates adding
        // up to 100. The lines stay at 1631 and 701.
        QTest::newRow("70/30 of unit prices 333 and 334 × 7 stay")
            << L{{1, 70, 333, 0}, {1, 30, 334, 0}, {2, 0, 333, 0}} << qint64(0) << qint64(7)
            << A{1631, 701, 2331} << A{2332, 2331};
        // -7 × 333 = -2331 halves to -1165.5, which truncates toward zero. The rest of -1 goes to
        // the first line.
        QTest::newRow("-7 × 333 at 50/50") << L{{1, 50, 333, 0}, {1, 50, 333, 0}, {2, 0, 333, 0}} << qint64(0)
                                           << qint64(-7) << A{-1166, -1165, -2331} << A{-2331, -2331};
    }
    void sharesByRate() {
        QFETCH(QList<QList<qint64>>, lines);
        QFETCH(qint64, headerAmount);
        QFETCH(qint64, headerQuantity);
        QFETCH(QList<qint64>, booked);
        QFETCH(QList<qint64>, sides);
        QList<WorkLine> entry;
        // Line numbers run on from 1 across both sides, so no two lines share a number.
        for (const QList<qint64>& l : lines)
            entry << WorkLine{.side = int(l[0]),
                              .line = int(entry.size()) + 1,
                              .unitPrice = l[2],
                              .recorded = Money(l[3]),
                              .rate = int(l[1])};
        const QList<WorkLine> expanded = WorkLines::expandedLines(entry, Money(headerAmount), headerQuantity);
        QList<qint64> got;
        for (const WorkLine& w : expanded)
            got << w.recorded.yen();
        QCOMPARE(got, booked);
        const SideTotals totals = WorkLines::totals(expanded);
        QCOMPARE((QList<qint64>{totals.debit.yen(), totals.credit.yen()}), sides);
    }

    // The debit lines of a stored voucher (booked amount, rate, recording base), loaded as in mode 2,
    // then changed line by line ({line, amount typed, rate} confirms a line, {line} deletes it): each
    // change settles the shares of the bases it touches, so lines of one base whose rates add up to
    // 100 book the whole base, and every other line books what it was given.
    void sharesSettleOnEveryChange_data() {
        QTest::addColumn<QList<QList<qint64>>>("lines");
        QTest::addColumn<QList<QList<qint64>>>("changes");
        QTest::addColumn<QList<qint64>>("booked"); // each live debit line's booked amount
        using L = QList<QList<qint64>>;
        using A = QList<qint64>;
        // The split books base 1001 at 70/30: 700.7 and 300.3 truncate to 700 and 300, and the 70
        // line holds the rest as 701.
        const L split{{701, 70, 1001}, {300, 30, 1001}};
        // Rate-0 lines book the amount typed, whole.
        QTest::newRow("rate 0 retyped as its base")
            << L{{500, 0, 10000}, {3000, 0, 3000}} << L{{1, 10000, 0}} << A{10000, 3000};
        QTest::newRow("rate 0 retyped") << L{{500, 0, 10000}} << L{{1, 700, 0}} << A{700};
        QTest::newRow("share retyped as another amount") << split << L{{2, 2000, 30}} << A{700, 600};
        QTest::newRow("remainder line confirmed unchanged") << split << L{{1, 1001, 70}} << A{701, 300};
        QTest::newRow("other share confirmed unchanged") << split << L{{2, 1001, 30}} << A{701, 300};
        // 70 + 20 = 90 no longer adds up to 100, so both lines fall back to truncation: 700 and
        // 200.
        QTest::newRow("one rate changed") << split << L{{2, 1001, 20}} << A{700, 200};
        QTest::newRow("rates changed to add up again")
            << split << L{{1, 1001, 60}, {2, 1001, 40}} << A{601, 400};
        QTest::newRow("a share set to rate 0") << split << L{{2, 300, 0}} << A{700, 300};
        // Both lines move to base 35898: 25128.6 and 10769.4 truncate to 25128 and 10769, and the
        // rest makes the first 25129.
        QTest::newRow("every base retyped in mode 2") << L{{35899, 70, 51283}, {15384, 30, 51283}}
                                                      << L{{1, 35898, 70}, {2, 35898, 30}} << A{25129, 10769};
        QTest::newRow("remainder line deleted") << split << L{{1}} << A{300};
        QTest::newRow("other share deleted") << split << L{{2}} << A{700};
        // With the 20 share gone, 50 + 50 of 1001 truncate to 500 each, and the first line gets
        // the rest.
        QTest::newRow("a third share deleted, the rest add up")
            << L{{500, 50, 1001}, {500, 50, 1001}, {200, 20, 1001}} << L{{3}} << A{501, 500};
        QTest::newRow("a deleted share confirmed again") << split << L{{1}, {1, 1001, 70}} << A{701, 300};
        QTest::newRow("a share moved to another split's base")
            << L{{701, 70, 1001}, {300, 30, 1001}, {1401, 70, 2001}, {600, 30, 2001}} << L{{2, 2001, 30}}
            << A{700, 600, 1400, 600};
        QTest::newRow("a new line completing a split")
            << L{{700, 70, 1001}} << L{{2, 1001, 30}} << A{701, 300};
        // -700.7 and -300.3 truncate toward zero, and the rest of -1 makes the first line -701.
        QTest::newRow("negative split confirmed")
            << L{{-701, 70, -1001}, {-300, 30, -1001}} << L{{2, -1001, 30}} << A{-701, -300};
    }
    void sharesSettleOnEveryChange() {
        QFETCH(QList<QList<qint64>>, lines);
        QFETCH(QList<QList<qint64>>, changes);
        QFETCH(QList<qint64>, booked);
        zepu::test::Voucher v{.year = 2024, .unit = 1, .voucher = 3};
        qint64 debit = 0;
        for (const QList<qint64>& l : lines) {
            v.lines << zepu::test::VoucherLine{.side = zepu::test::Debit,
                                               .account = 5110,
                                               .amount = l[0],
                                               .rate = int(l[1]),
                                               .recorded = l[2]};
            debit += l[0];
        }
        // One credit line of the debit sum keeps the loaded voucher balanced.
        v.lines << zepu::test::VoucherLine{.side = zepu::test::Credit, .account = 1010, .amount = debit};
        VoucherFixture f(zepu::test::voucherRows(v));
        VoucherStore().load({2024, 1, 3}, journalLines());
        for (const QList<qint64>& c : changes) {
            // A one-element change removes that debit line, and a three-element change stores it
            // typed at that amount and rate.
            if (c.size() == 1)
                journalLines().remove(1, int(c[0]));
            else
                journalLines().store(VoucherFixture::line(1, int(c[0]), 5110, c[1], int(c[2])));
        }
        QList<qint64> got;
        qint64 sum = 0;
        // Only debit lines are compared, and each one's booked amount must also match that line's
        // WAI1010A row.
        for (const WorkLine& w : journalLines().shown()) {
            if (w.side != 1) continue;
            got << w.recorded.yen();
            sum += w.recorded.yen();
            // The grid's copy books the same.
            QCOMPARE(
                f.root.programRows(
                    QStringLiteral("SELECT WAOKIN FROM WAI1010A WHERE WARKB=1 AND WAGYO=%1").arg(w.line)),
                (QList<QVariantList>{{w.recorded.yen()}}));
        }
        QCOMPARE(got, booked);
        QCOMPARE(journalLines().totals().debit, Money(sum));
    }

    void expansionOfNoEntryLeavesNoLines() {
        VoucherFixture f(dictionary({{1, 1, 5110, 0, 700, 0, 0}}));
        // None of these keys matches the dictionary entry, so each expansion empties the lines,
        // including the typed line stored just before it.
        for (const auto& [code, sub] : {std::pair{10, 2}, {0, 0}, {11, 1}}) {
            journalLines().store(VoucherFixture::line(1, 1, 5110, 1));
            journalLines().expand(1, code, sub, Money(1000), 0);
            QVERIFY(journalLines().all().isEmpty());
        }
        // An entry of another unit is not this unit's.
        journalLines().expand(2, 10, 1, Money(1000), 0);
        QVERIFY(journalLines().all().isEmpty());
    }

    // A product past the amount column is refused and the lines stay as they were.
    void expansionOverflowChangesNothing() {
        // The credit line's unit price 99999 × header quantity 99999 = 9,999,800,001, which is the
        // product refused with message [102].
        VoucherFixture f(dictionary({{1, 1, 5110, 0, 500, 0, 0}, {2, 1, 1010, 99999, 0, 0, 0}}));
        journalLines().store(VoucherFixture::line(1, 1, 5110, 42));
        try {
            journalLines().expand(1, 10, 1, Money(0), 99999);
            QFAIL("expanded past eight digits");
        } catch (const AppError& e) {
            QCOMPARE(e.messages(), QStringList{"[102]マスターファイルを画面表示に失敗しました"});
        }
        QCOMPARE(shownLines(), (QList<QList<qint64>>{{1, 1, 42}}));
    }
};

ZEPU_TEST_CLASS(WorkLinesTest)
#include "WorkLinesTest.moc"
