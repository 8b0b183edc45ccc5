/*
 * Tests VoucherStore. It numbers new vouchers from the ACN1A counter, writes voucher rows to AKAIA
 * and one CKAIA history row per row written, rewrites or erases a loaded voucher, loads a voucher
 * into the work lines, and walks between stored vouchers. Each test builds a VoucherFixture
 * database and types lines into the shared journalLines() work table. It passes
 * journalLines().all() and the fixture's fixed moment f.now to the store; saveChanges and erase
 * also take the rows from an earlier load of the same voucher. Failures come back as AppError,
 * with messages() and text() compared. f.dump() snapshots taken before a save show that a refused
 * or failed save leaves the tables exactly as they were.
 */
#include "journal/VoucherStore.h"
#include "VoucherFixture.h"
#include "journal/WorkLines.h"
#include "platform/AppError.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zepu::journal;
using zepu::AppError;
using zepu::data::Money;
using zepu::test::counterRow;
using zepu::test::journalLines;
using zepu::test::TableRows;
using zepu::test::VoucherFixture;

// Before the tests use it in their data tables.
Q_DECLARE_METATYPE(VoucherId)

namespace {

using Rows = QList<QVariantList>;

// The header amount 5000 equals the debit and credit totals of typeBalancedLines. A later test
// clears it, so a header amount is not required to match the lines.
VoucherHeader header(int date = 20240506) {
    return {.date = date,
            .dictionaryCode = 12,
            .dictionarySubCode = 3,
            .entryName = QStringLiteral("肥料購入"),
            .quantity = 0,
            .amount = Money(5000)};
}

// Two debit lines and a credit line; a fourth line typed and then removed never reaches the file.
void typeBalancedLines() {
    // line(side, line, account, amount): debits 3000 + 2000 = 5000 and credit 5000 balance once
    // (2,2)'s 999 is removed.
    journalLines().store(VoucherFixture::line(1, 1, 5110, 3000));
    journalLines().store(VoucherFixture::line(1, 2, 5120, 2000));
    journalLines().store(VoucherFixture::line(2, 1, 1010, 5000));
    journalLines().store(VoucherFixture::line(2, 2, 1020, 999));
    journalLines().remove(2, 2);
}

// The messages joined by '/', followed by the final text, so a failing QVERIFY2 prints the whole
// chain.
QString errorChain(const AppError& e) {
    return e.messages().join(QLatin1Char('/')) + QLatin1Char('/') + e.text();
}

} // namespace

class VoucherStoreTest : public QObject {
    Q_OBJECT
private slots:
    // The number comes from the counter, or from the next free number above it when the counter was
    // set back onto stored vouchers; the counter moves to the number taken.
    void newVoucherTakesTheNextFreeNumber_data() {
        QTest::addColumn<TableRows>("fixture");
        QTest::addColumn<int>("number");
        QTest::newRow("no counter yet") << TableRows() << 1;
        // The counter at 41 gives 42; a counter for unit 2 does not apply to unit 1, which starts
        // at 1.
        QTest::newRow("counter at 41") << counterRow(2024, 1, 41) << 42;
        QTest::newRow("other unit's counter") << counterRow(2024, 2, 41) << 1;
        // The counter at 2 is passed by stored vouchers 3 and 4, so 5 is taken. With 3 and 5
        // stored, the gap at 4 is taken instead.
        QTest::newRow("set back onto 3 and 4")
            << counterRow(2024, 1, 2) + VoucherFixture::voucher(2024, 1, 3) +
                   VoucherFixture::voucher(2024, 1, 4)
            << 5;
        QTest::newRow("set back, gap at 4") << counterRow(2024, 1, 2) + VoucherFixture::voucher(2024, 1, 3) +
                                                   VoucherFixture::voucher(2024, 1, 5)
                                            << 4;
    }
    void newVoucherTakesTheNextFreeNumber() {
        QFETCH(TableRows, fixture);
        QFETCH(int, number);
        VoucherFixture f(fixture);
        // The number and amount of every stored voucher row, to show the save did not touch them.
        const QString before = f.root.value("SELECT GROUP_CONCAT(AKTNO||':'||AKKIN) FROM AKAIA").toString();
        VoucherStore store;
        // previewNumber gives the same number that saveNew then takes.
        QCOMPARE(store.previewNumber(2024, 1), number);
        typeBalancedLines();
        QCOMPARE(store.saveNew(2024, 1, header(), journalLines().all(), f.now), number);
        // The counter row of year 2024 and unit 1 with AGTYP 2 is set to the number just taken.
        QCOMPARE(f.root.value("SELECT AGTNO FROM ACN1A WHERE AGTYP=2 AND AGNEN=2024 AND AGTAN=1").toInt(),
                 number);
        // The header plus three lines; the removed line (2,2) is not written.
        QCOMPARE(
            f.root
                .value(QStringLiteral("SELECT COUNT(*) FROM AKAIA WHERE AKNEN=2024 AND AKTAN=1 AND AKTNO=%1")
                           .arg(number))
                .toInt(),
            4);
        // The vouchers stored before are untouched.
        QCOMPARE(
            f.root
                .value(QStringLiteral("SELECT GROUP_CONCAT(AKTNO||':'||AKKIN) FROM AKAIA WHERE AKTNO<>%1")
                           .arg(number))
                .toString(),
            before);
        QCOMPARE(store.lastSaved(), (VoucherId{2024, 1, number}));
    }

    void newVoucherRowsAndHistory() {
        VoucherFixture f;
        VoucherStore store;
        typeBalancedLines();
        // Texts are bound as typed, and cut to their column's width in CP932 bytes.
        zepu::journal::LineInput quoted = VoucherFixture::line(1, 2, 5120, 2000, 50);
        // A description full of quotes and SQL text is stored exactly as typed and changes no
        // other column.
        quoted.description = QStringLiteral("',AKKIN=1,AKMEM='");
        quoted.subAccount = 2;
        // Only 15 double-byte characters, 30 CP932 bytes, are kept of this name.
        quoted.subAccountName = QStringLiteral("とても長い補助科目の名前が三十バイトを超える");
        quoted.taxCode = 1;
        quoted.memo = QStringLiteral("メモ");
        quoted.quantity = 4;
        quoted.unitPrice = 500;
        journalLines().store(quoted);
        journalLines().store(VoucherFixture::line(1, 3, 5130, 1000));
        QCOMPARE(store.saveNew(2024, 1, header(), journalLines().all(), f.now), 1);

        // Account names and the sub-account name come from the store, not from the typed line. The
        // header row takes its account and sub-account columns from the dictionary codes 12 and 3.
        const Rows rows =
            f.root.rows("SELECT AKRKB,AKGYO,AKJTC,AKYMD,AKKMC,AKHKC,AKKMN,AKHKN,AKKIN,AKZRC,AKTKY,AKMEM,"
                        "AKSUR,AKTNK,AKRT1,AKRMK,AKDT1,AKDT2 FROM AKAIA ORDER BY AKRKB,AKGYO");
        const Rows expected{
            {0, 0, "A", 20240506, 12, 3, "", "", 5000, 0, "肥料購入", "", 0, 0, 0, 0, 20240506, 20240506},
            {1, 1, "A", 20240506, 5110, 0, "科目5110", "", 3000, 0, "", "", 0, 0, 0, 3000, 20240506,
             20240506},
            {1, 2, "A", 20240506, 5120, 2, "科目5120", "とても長い補助科目の名前が三十", 1000, 1,
             "',AKKIN=1,AKMEM='", "メモ", 4, 500, 50, 2000, 20240506, 20240506},
            {1, 3, "A", 20240506, 5130, 0, "科目5130", "", 1000, 0, "", "", 0, 0, 0, 1000, 20240506,
             20240506},
            {2, 1, "A", 20240506, 1010, 0, "科目1010", "", 5000, 0, "", "", 0, 0, 0, 5000, 20240506,
             20240506},
        };
        QCOMPARE(rows.size(), expected.size());
        // Compared as strings, so an integer read back under another variant type still matches.
        for (qsizetype i = 0; i < rows.size(); ++i)
            for (qsizetype c = 0; c < expected.at(i).size(); ++c)
                QCOMPARE(rows.at(i).at(c).toString(), expected.at(i).at(c).toString());

        // One history row of kind 10 per row, header first, with the workstation and the save moment.
        QCOMPARE(
            f.root.rows("SELECT CKLGKB,CKRKB,CKGYO,CKWSID,CKDATE,CKTIME,CKTKY FROM CKAIA ORDER BY rowid"),
            (Rows{{10, 0, 0, "FARM1", 20240506, 70809, "肥料購入"},
                  {10, 1, 1, "FARM1", 20240506, 70809, ""},
                  {10, 1, 2, "FARM1", 20240506, 70809, "',AKKIN=1,AKMEM='"},
                  {10, 1, 3, "FARM1", 20240506, 70809, ""},
                  {10, 2, 1, "FARM1", 20240506, 70809, ""}}));
    }

    // A voucher longer than one insert statement takes keeps every line, in order, each with its
    // history row.
    void longVoucherKeepsEveryLine() {
        VoucherFixture f;
        qint64 total = 0;
        // 70 debit lines of 1 to 70 give a total of 70 × 71 / 2 = 2485, which the single credit
        // line carries.
        for (int line = 1; line <= 70; ++line) {
            journalLines().store(VoucherFixture::line(1, line, 5110, line));
            total += line;
        }
        journalLines().store(VoucherFixture::line(2, 1, 1010, total));
        QCOMPARE(VoucherStore().saveNew(2024, 1, header(), journalLines().all(), f.now), 1);
        // The header row's amount is 5000 from header(), not the lines' total.
        Rows expected{{0, 0, 5000}};
        for (int line = 1; line <= 70; ++line)
            expected << QVariantList{1, line, line};
        expected << QVariantList{2, 1, total};
        QCOMPARE(f.root.rows("SELECT AKRKB,AKGYO,AKKIN FROM AKAIA ORDER BY rowid"), expected);
        // The history rows of kind 10 come in the same order and with the same amounts as the
        // voucher rows.
        QCOMPARE(f.root.rows("SELECT CKRKB,CKGYO,CKKIN FROM CKAIA WHERE CKLGKB=10 ORDER BY rowid"), expected);
    }

    void voucherWithoutLinesIsItsHeader() {
        VoucherFixture f;
        VoucherStore store;
        // No lines balance at 0 against 0, so the header is saved alone and still takes number 1.
        QCOMPARE(store.saveNew(2024, 1, header(), journalLines().all(), f.now), 1);
        QCOMPARE(f.history(), (Rows{{10, 0, 0}}));
        QCOMPARE(f.root.value("SELECT AGTNO FROM ACN1A WHERE AGTYP=2").toInt(), 1);
    }

    void numberBeyondSixDigitsIsRefused() {
        // The counter at 999999 makes the next number 1000000, which has seven digits.
        VoucherFixture f(counterRow(2024, 1, 999999));
        const QString before = f.dump();
        typeBalancedLines();
        try {
            VoucherStore().saveNew(2024, 1, header(), journalLines().all(), f.now);
            QFAIL("saved voucher 1000000");
        } catch (const AppError& e) {
            QVERIFY2(e.text().contains("999999"), qPrintable(e.text()));
            QCOMPARE(e.messages(), QStringList{"[099]コントロール１ファイルの更新に失敗しました"});
        }
        // The refusal leaves counter, vouchers and history unchanged.
        QCOMPARE(f.dump(), before);
    }

    // Line (1,1) is changed, (1,2) removed, (2,1) kept, (2,2) added, the lines balanced; a stored
    // line the work table does not hold (as after a copy from another voucher) goes too, so the
    // stored lines are exactly the work lines.
    void modifyRewritesTheVoucher() {
        // Voucher 7's stored rows; (2,9) is stored but will be missing from the work table. The
        // header row's AKFG1 is set to 1 so the test can check it survives the rewrite.
        VoucherFixture f(
            VoucherFixture::row(2024, 1, 7, 0, 0, 0) + VoucherFixture::row(2024, 1, 7, 1, 1, 3000, 5110) +
            VoucherFixture::row(2024, 1, 7, 1, 2, 2000, 5120) +
            VoucherFixture::row(2024, 1, 7, 2, 1, 5000, 1010) +
            VoucherFixture::row(2024, 1, 7, 2, 9, 1, 1010) + "UPDATE AKAIA SET AKFG1=1 WHERE AKRKB=0;");
        VoucherStore store;
        const VoucherId v{2024, 1, 7};
        const LoadedVoucher loaded = store.load(v, journalLines());
        QVERIFY(loaded.header);
        // Deleting (2,9) straight from the work table leaves a stored line the screen no longer
        // holds.
        f.dml->exec(QStringLiteral("DELETE FROM WAI1010A WHERE WARKB=2 AND WAGYO=9"));
        journalLines().store(VoucherFixture::line(1, 1, 5110, 7000));
        journalLines().remove(1, 2);
        journalLines().store(VoucherFixture::line(2, 2, 1020, 2000));
        // The new date 20240510 goes to every row's AKYMD. The header amount is cleared, so the
        // header row stores 0.
        VoucherHeader h = header(20240510);
        h.amount = Money();
        // Debits 7000 against credits 5000 + 2000 balance, so the change is saved.
        store.saveChanges(v, h, journalLines().all(), loaded.rows, f.now);

        // History follows key order. Each row still there gets a before row (21) and an after row
        // (22), kept (2,1) included; removed rows get 30 and the added (2,2) gets 10.
        QCOMPARE(f.history(), (Rows{{21, 0, 0},
                                    {22, 0, 0},
                                    {21, 1, 1},
                                    {22, 1, 1},
                                    {30, 1, 2},
                                    {21, 2, 1},
                                    {22, 2, 1},
                                    {10, 2, 2},
                                    {30, 2, 9}}));
        // Every history row of one save carries the same date and time.
        QCOMPARE(f.root.value("SELECT COUNT(DISTINCT CKDATE||CKTIME) FROM CKAIA").toInt(), 1);
        // Rows already stored keep their entry date 20240101 in AKDT1, and the added row takes the
        // save date. Every row's AKDT2 becomes the save date.
        QCOMPARE(f.root.rows("SELECT AKRKB,AKGYO,AKKIN,AKYMD,AKDT1,AKDT2 FROM AKAIA ORDER BY AKRKB,AKGYO"),
                 (Rows{{0, 0, 0, 20240510, 20240101, 20240506},
                       {1, 1, 7000, 20240510, 20240101, 20240506},
                       {2, 1, 5000, 20240510, 20240101, 20240506},
                       {2, 2, 2000, 20240510, 20240506, 20240506}}));
        // The header keeps its management flags; the before-image shows what was replaced.
        QCOMPARE(f.root.value("SELECT AKFG1 FROM AKAIA WHERE AKRKB=0").toInt(), 1);
        // The before row of (1,1) holds the stored 3000, not the new 7000.
        QCOMPARE(f.root.value("SELECT CKKIN FROM CKAIA WHERE CKLGKB=21 AND CKRKB=1").toInt(), 3000);
        QCOMPARE(store.lastSaved(), v);
    }

    // Every column of AKAIA and CKAIA after a save of voucher 7 (header with flag 1 and a stored
    // status "X", lines (1,1) 3,000, (1,2) 2,000 and (2,1) 5,000) or of a new voucher beside it. A
    // change keeps the header's flags and every row's entry date; history rows show the status "A".
    // Unbalanced lines are refused with nothing written, also when a removed line unbalances them.
    void saveWritesTheRows_data() {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<Rows>("edits"); // {side, line, account, amount} stored, {side, line} removed
        QTest::addColumn<QStringList>("vouchers");
        QTest::addColumn<QStringList>("history");
        const QStringList stored{
            "2024|1|7|0|0|X|20240401|12|0|||5000|0|0|肥料||1|0|0|0|0|0|0|0|5000|20240101|20240101",
            "2024|1|7|1|1|A|20240401|5110|0|||3000|0|0|||0|0|0|0|0|0|0|0|3000|20240101|20240101",
            "2024|1|7|1|2|A|20240401|5120|0|||2000|0|0|||0|0|0|0|0|0|0|0|2000|20240101|20240101",
            "2024|1|7|2|1|A|20240401|1010|0|||5000|0|0|||0|0|0|0|0|0|0|0|5000|20240101|20240101"};
        const Rows newLines{{1, 1, 5110, 3000}, {1, 2, 5120, 2000}, {2, 1, 1010, 5000}};
        // The counter at 7 gives number 8. The new voucher's rows sit beside voucher 7's, which
        // are unchanged.
        QTest::newRow("new voucher")
            << false << newLines
            << stored +
                   QStringList{
                       "2024|1|8|0|0|A|20240506|12|3|||5000|0|0|肥料購入||0|0|0|0|0|0|0|0|0|20240506|20240506",
                       "2024|1|8|1|1|A|20240506|5110|0|科目5110||3000|0|0|||0|0|0|0|0|0|0|0|3000|20240506|20240506",
                       "2024|1|8|1|2|A|20240506|5120|0|科目5120||2000|0|0|||0|0|0|0|0|0|0|0|2000|20240506|20240506",
                       "2024|1|8|2|1|A|20240506|1010|0|科目1010||5000|0|0|||0|0|0|0|0|0|0|0|5000|20240506|20240506"}
            << QStringList{
                   "2024|1|8|0|0|A|20240506|12|3|||5000|0|0|肥料購入||0|0|0|0|0|0|0|0|0|20240506|20240506|10|FARM1|20240506|70809",
                   "2024|1|8|1|1|A|20240506|5110|0|科目5110||3000|0|0|||0|0|0|0|0|0|0|0|3000|20240506|20240506|10|FARM1|20240506|70809",
                   "2024|1|8|1|2|A|20240506|5120|0|科目5120||2000|0|0|||0|0|0|0|0|0|0|0|2000|20240506|20240506|10|FARM1|20240506|70809",
                   "2024|1|8|2|1|A|20240506|1010|0|科目1010||5000|0|0|||0|0|0|0|0|0|0|0|5000|20240506|20240506|10|FARM1|20240506|70809"};
        // Removing (1,2) and setting (1,1) to 4000 with a new (1,3) of 1000 gives debits 5000
        // against the credit 5000.
        QTest::newRow("line removed, changed and added")
            << true << Rows{{1, 2}, {1, 1, 5110, 4000}, {1, 3, 5130, 1000}}
            << QStringList{"2024|1|7|0|0|A|20240506|12|3|||5000|0|0|肥料購入||1|0|0|0|0|0|0|0|0|20240101|20240506",
                           "2024|1|7|1|1|A|20240506|5110|0|科目5110||4000|0|0|||0|0|0|0|0|0|0|0|4000|20240101|20240506",
                           "2024|1|7|1|3|A|20240506|5130|0|科目5130||1000|0|0|||0|0|0|0|0|0|0|0|1000|20240506|20240506",
                           "2024|1|7|2|1|A|20240506|1010|0|||5000|0|0|||0|0|0|0|0|0|0|0|5000|20240101|20240506"}
            << QStringList{
                   "2024|1|7|0|0|A|20240401|12|0|||5000|0|0|肥料||1|0|0|0|0|0|0|0|5000|20240101|20240101|21|FARM1|20240506|70809",
                   "2024|1|7|0|0|A|20240506|12|3|||5000|0|0|肥料購入||1|0|0|0|0|0|0|0|0|20240101|20240506|22|FARM1|20240506|70809",
                   "2024|1|7|1|1|A|20240401|5110|0|||3000|0|0|||0|0|0|0|0|0|0|0|3000|20240101|20240101|21|FARM1|20240506|70809",
                   "2024|1|7|1|1|A|20240506|5110|0|科目5110||4000|0|0|||0|0|0|0|0|0|0|0|4000|20240101|20240506|22|FARM1|20240506|70809",
                   "2024|1|7|1|2|A|20240401|5120|0|||2000|0|0|||0|0|0|0|0|0|0|0|2000|20240101|20240101|30|FARM1|20240506|70809",
                   "2024|1|7|1|3|A|20240506|5130|0|科目5130||1000|0|0|||0|0|0|0|0|0|0|0|1000|20240506|20240506|10|FARM1|20240506|70809",
                   "2024|1|7|2|1|A|20240401|1010|0|||5000|0|0|||0|0|0|0|0|0|0|0|5000|20240101|20240101|21|FARM1|20240506|70809",
                   "2024|1|7|2|1|A|20240506|1010|0|||5000|0|0|||0|0|0|0|0|0|0|0|5000|20240101|20240506|22|FARM1|20240506|70809"};
        // Debit 3000 against credit 2999 is refused.
        QTest::newRow("unbalanced new voucher")
            << false << Rows{{1, 1, 5110, 3000}, {2, 1, 1010, 2999}} << stored << QStringList();
        // Removing (1,2) alone leaves debit 3000 against credit 5000.
        QTest::newRow("unbalanced by a removed line") << true << Rows{{1, 2}} << stored << QStringList();
    }
    void saveWritesTheRows() {
        QFETCH(bool, modify);
        QFETCH(Rows, edits);
        QFETCH(QStringList, vouchers);
        QFETCH(QStringList, history);
        VoucherFixture f(counterRow(2024, 1, 7) + VoucherFixture::row(2024, 1, 7, 0, 0, 5000, 12, "肥料") +
                         VoucherFixture::row(2024, 1, 7, 1, 1, 3000, 5110) +
                         VoucherFixture::row(2024, 1, 7, 1, 2, 2000, 5120) +
                         VoucherFixture::row(2024, 1, 7, 2, 1, 5000, 1010) +
                         "UPDATE AKAIA SET AKJTC='X',AKFG1=1 WHERE AKRKB=0;");
        const QString before = f.dump();
        VoucherStore store;
        const VoucherId stored{2024, 1, 7};
        // saveNew needs no stored rows, so the new-voucher cases skip the load.
        const LoadedVoucher loaded = modify ? store.load(stored, journalLines()) : LoadedVoucher{};
        for (const QVariantList& e : edits) {
            // Two values are a removal; four are a stored line.
            if (e.size() == 2)
                journalLines().remove(e[0].toInt(), e[1].toInt());
            else
                journalLines().store(
                    VoucherFixture::line(e[0].toInt(), e[1].toInt(), e[2].toInt(), e[3].toLongLong()));
        }
        // A case without history rows is one the store must refuse.
        const bool refused = history.isEmpty();
        try {
            if (modify)
                store.saveChanges(stored, header(), journalLines().all(), loaded.rows, f.now);
            else
                store.saveNew(2024, 1, header(), journalLines().all(), f.now);
            QVERIFY2(!refused, "unbalanced lines saved");
        } catch (const AppError& e) {
            QVERIFY2(refused, qPrintable(errorChain(e)));
            // The refusal names both totals, with thousands separators.
            QCOMPARE(e.text(), QStringLiteral("借方と貸方の合計金額が合いません（借方 3,000 円、貸方 %1 円）")
                                   .arg(modify ? "5,000" : "2,999"));
            // A balance refusal has text only, with no message chain.
            QVERIFY(e.messages().isEmpty());
            QCOMPARE(f.dump(), before);
            // After a refusal lastSaved stays empty.
            QVERIFY(!store.lastSaved());
        }
        // Reads every column of each row as text joined by '|', in the form of the expected
        // strings.
        const auto cells = [&f](const char* sql) {
            QStringList out;
            for (const QVariantList& r : f.root.rows(sql)) {
                QStringList row;
                for (const QVariant& v : r)
                    row << v.toString();
                out << row.join(QLatin1Char('|'));
            }
            return out;
        };
        // These checks also run after a refusal, where vouchers is the stored voucher 7 unchanged
        // and history is empty.
        QCOMPARE(cells("SELECT * FROM AKAIA ORDER BY AKTNO,AKRKB,AKGYO"), vouchers);
        QCOMPARE(cells("SELECT * FROM CKAIA ORDER BY rowid"), history);
    }

    // A delete copies every row into the history (header first) and then removes the voucher,
    // balanced or not; the counter stays.
    void deleteWritesHistoryThenRemoves_data() {
        QTest::addColumn<TableRows>("fixture");
        QTest::newRow("balanced") << VoucherFixture::voucher(2024, 1, 3);
        // Header 0 against debits 10 and 20: an unbalanced voucher is still deleted.
        QTest::newRow("unbalanced") << VoucherFixture::row(2024, 1, 3, 0, 0, 0) +
                                           VoucherFixture::row(2024, 1, 3, 1, 1, 10) +
                                           VoucherFixture::row(2024, 1, 3, 1, 2, 20);
    }
    void deleteWritesHistoryThenRemoves() {
        QFETCH(TableRows, fixture);
        // Voucher 4 and the counter at 3 show that the delete touches voucher 3's rows and nothing
        // else.
        VoucherFixture f(fixture + counterRow(2024, 1, 3) + VoucherFixture::voucher(2024, 1, 4));
        // The expected history: log kind 30 for each of voucher 3's rows, in key order.
        const Rows rows = f.root.rows("SELECT 30,AKRKB,AKGYO FROM AKAIA WHERE AKTNO=3 ORDER BY AKRKB,AKGYO");
        VoucherStore store;
        QVERIFY(store.erase({2024, 1, 3}, store.load({2024, 1, 3}, journalLines()).rows, f.now));
        QCOMPARE(f.history(), rows);
        QCOMPARE(f.root.value("SELECT COUNT(*) FROM AKAIA WHERE AKTNO=3").toInt(), 0);
        QCOMPARE(f.root.value("SELECT COUNT(*) FROM AKAIA WHERE AKTNO=4").toInt(), 3);
        // Deleting the voucher under the counter's number leaves the counter at 3.
        QCOMPARE(f.root.value("SELECT AGTNO FROM ACN1A WHERE AGTYP=2").toInt(), 3);
        // Nothing stored: nothing written, and the caller is told.
        QVERIFY(!store.erase({2024, 1, 3}, store.load({2024, 1, 3}, journalLines()).rows, f.now));
        QCOMPARE(f.history().size(), rows.size());
        QVERIFY(!store.lastSaved());
    }

    // A failing statement in the middle of a save leaves the file as it was; once the cause is gone
    // the same save writes the voucher once, under the same number.
    void failedSaveChangesNothing_data() {
        QTest::addColumn<bool>("modify");
        QTest::newRow("new") << false;
        QTest::newRow("modify") << true;
    }
    void failedSaveChangesNothing() {
        QFETCH(bool, modify);
        // The trigger aborts the insert of line (1,2), part-way through the save and after other
        // rows have been written.
        VoucherFixture f(counterRow(2024, 1, 6) + VoucherFixture::voucher(2024, 1, 6) +
                         "CREATE TRIGGER fail AFTER INSERT ON AKAIA WHEN NEW.AKRKB=1 AND NEW.AKGYO=2 "
                         "BEGIN SELECT RAISE(ABORT,'disk I/O error'); END;");
        VoucherStore store;
        const VoucherId stored{2024, 1, 6};
        // Lines of 600 + 400 against 1000 balance, so only the trigger can stop the save.
        const LoadedVoucher loaded = modify ? store.load(stored, journalLines()) : LoadedVoucher{};
        journalLines().store(VoucherFixture::line(1, 1, 5110, 600));
        journalLines().store(VoucherFixture::line(1, 2, 5120, 400));
        journalLines().store(VoucherFixture::line(2, 1, 1010, 1000));
        const QString before = f.dump();
        const auto save = [&] {
            if (modify)
                store.saveChanges(stored, header(), journalLines().all(), loaded.rows, f.now);
            else
                store.saveNew(2024, 1, header(), journalLines().all(), f.now);
        };
        try {
            save();
            QFAIL("the trigger did not fire");
        } catch (const AppError& e) {
            QVERIFY2(e.text().contains("disk I/O error"), qPrintable(errorChain(e)));
            const QString last = modify ? "[020]明細レコードのファイルに更新に失敗しました"
                                        : "[010]明細レコードのファイルに追加に失敗しました";
            // The chain starts with the failed line insert, then adds the failing step: [010] for
            // a new voucher, [020] for a change.
            QCOMPARE(e.messages(), (QStringList{"[011]明細レコードのファイルに追加に失敗しました", last}));
        }
        QCOMPARE(f.dump(), before);
        // A failed save leaves lastSaved empty.
        QVERIFY(!store.lastSaved());

        f.root.exec("DROP TRIGGER fail");
        // The same stored rows and work lines are saved again.
        save();
        // The failed new save did not move the counter from 6, so the retry takes 7. The change
        // keeps number 6, and the counter stays at 6.
        const int number = modify ? 6 : 7;
        QCOMPARE(
            f.root.value(QStringLiteral("SELECT COUNT(*) FROM AKAIA WHERE AKTNO=%1").arg(number)).toInt(), 4);
        QCOMPARE(f.root.value("SELECT AGTNO FROM ACN1A WHERE AGTYP=2").toInt(), 7 - (modify ? 1 : 0));
        // Line (1,2) has exactly one history row, so the failed attempt left no history behind.
        QCOMPARE(
            f.root
                .value(QStringLiteral("SELECT COUNT(*) FROM CKAIA WHERE CKTNO=%1 AND CKRKB=1 AND CKGYO=2")
                           .arg(number))
                .toInt(),
            1);
    }

    void loadAndCopy() {
        VoucherFixture f(VoucherFixture::row(2024, 1, 3, 0, 0, 700, 12, "ﾋﾘｮｳ") +
                         VoucherFixture::row(2024, 1, 3, 1, 1, 700, 5110) +
                         VoucherFixture::row(2024, 1, 3, 2, 1, 700, 1010) +
                         "UPDATE AKAIA SET AKZRC=2,AKRT1=50,AKRMK=1400 WHERE AKRKB=1;");
        VoucherStore store;
        // load fills the work table with the voucher's lines and returns the header read from its
        // header row.
        const auto h = store.load({2024, 1, 3}, journalLines()).header;
        QVERIFY(h);
        // 20240401 is the fixture's default date, as no date was given to row().
        QCOMPARE(h->date, 20240401);
        QCOMPARE(h->dictionaryCode, 12);
        QCOMPARE(h->entryName, QStringLiteral("ﾋﾘｮｳ"));
        QCOMPARE(h->amount, Money(700));
        const QList<WorkLine> lines = journalLines().shown();
        QCOMPARE(lines.size(), 2);
        // Loaded lines are marked StoredOrigin.
        QCOMPARE(lines.at(0).origin, StoredOrigin);
        QCOMPARE(lines.at(0).sideName, QStringLiteral("借方"));
        // Tax code 2 shows the short name 8%軽.
        QCOMPARE(lines.at(0).taxShortName, QStringLiteral("8%軽"));
        // The entered amount is AKRMK's 1400, not AKKIN's 700.
        QCOMPARE(lines.at(0).enteredAmount(), Money(1400));
        QCOMPARE(lines.at(1).sideName, QStringLiteral("貸方"));

        // A voucher that is not stored: no header, and no work lines left from before.
        QVERIFY(!store.load({2024, 1, 4}, journalLines()).header);
        // A load that finds nothing still clears the work table.
        QVERIFY(journalLines().all().isEmpty());
    }

    // Next and previous walk vouchers in the order of year, unit and number, across units and
    // years; at either end there is none, and the store tells the user nothing (the screen does).
    void nextAndPrevious_data() {
        QTest::addColumn<VoucherId>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<VoucherId>("found");
        // The stored vouchers, in order: 2023/5/9, 2024/1/1, 2024/1/12, 2024/2/1, 2025/1/3.
        QTest::newRow("next in unit") << VoucherId{2024, 1, 1} << true << VoucherId{2024, 1, 12};
        QTest::newRow("next unit") << VoucherId{2024, 1, 12} << true << VoucherId{2024, 2, 1};
        QTest::newRow("previous unit") << VoucherId{2024, 2, 1} << false << VoucherId{2024, 1, 12};
        QTest::newRow("next year") << VoucherId{2024, 2, 1} << true << VoucherId{2025, 1, 3};
        QTest::newRow("previous year") << VoucherId{2024, 1, 1} << false << VoucherId{2023, 5, 9};
        // 2024/1/5 is not stored; backward from it, 2024/1/1 is the nearest.
        QTest::newRow("from an unstored number") << VoucherId{2024, 1, 5} << false << VoucherId{2024, 1, 1};
        // An empty key moves forward to the first voucher. Backward from it, as past either end,
        // there is no voucher.
        QTest::newRow("from nothing") << VoucherId{} << true << VoucherId{2023, 5, 9};
        QTest::newRow("after the last") << VoucherId{2025, 1, 3} << true << VoucherId{};
        QTest::newRow("before the first") << VoucherId{2023, 5, 9} << false << VoucherId{};
        QTest::newRow("nothing before nothing") << VoucherId{} << false << VoucherId{};
    }
    void nextAndPrevious() {
        QFETCH(VoucherId, from);
        QFETCH(bool, forward);
        QFETCH(VoucherId, found);
        VoucherFixture f(VoucherFixture::voucher(2023, 5, 9) + VoucherFixture::voucher(2024, 1, 1) +
                         VoucherFixture::voucher(2024, 1, 12) + VoucherFixture::voucher(2024, 2, 1) +
                         VoucherFixture::voucher(2025, 1, 3));
        const auto result = VoucherStore().neighbour(from, forward);
        // value_or turns "no voucher" into an empty VoucherId, so the data can write it as
        // VoucherId{}.
        QCOMPARE(result.value_or(VoucherId{}), found);
        // The store shows no message, not even at an end.
        QVERIFY(f.prompter.shown.isEmpty());
    }

    // Without a voucher number, next and previous start from the voucher saved last.
    void searchStartsFromTheLastSave() {
        VoucherFixture f(VoucherFixture::voucher(2024, 1, 1) + VoucherFixture::voucher(2024, 3, 1) +
                         counterRow(2024, 2, 4));
        VoucherStore store;
        // Before any save, a number of 0 stays 0.
        QCOMPARE(store.searchStart({2024, 2, 0}), (VoucherId{2024, 2, 0}));
        typeBalancedLines();
        store.saveNew(2024, 2, header(), journalLines().all(), f.now);
        // The save in unit 2 took 5 from the counter at 4, so a key without a number starts from
        // 2024/2/5.
        QCOMPARE(store.searchStart({2024, 2, 0}), (VoucherId{2024, 2, 5}));
        // A key with a number keeps it, even after a save elsewhere.
        QCOMPARE(store.searchStart({2024, 1, 1}), (VoucherId{2024, 1, 1}));
        // Forward from 2024/2/5 the next stored voucher is 2024/3/1, in the next unit.
        QCOMPARE(store.neighbour(store.searchStart({2024, 2, 0}), true), (VoucherId{2024, 3, 1}));
    }

    // Every statement of the voucher store and the work lines names columns the installed tables
    // have, with the counts their positional inserts need, also those of paths few tests reach.
    void statementsPrepareAgainstTheSchema() {
        // The fixture installs the tables the statements are prepared against.
        VoucherFixture f;
        VoucherStore::prepareAll();
        journalLines().prepareAll();
        // The dictionary's work table is prepared separately from journalLines().
        WorkLineTable(DictionaryWorkTable).prepareAll();
    }
};

ZEPU_TEST_CLASS(VoucherStoreTest)
#include "VoucherStoreTest.moc"
