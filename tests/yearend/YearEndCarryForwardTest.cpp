/*
 * Tests the year-end carry-forward, which rebuilds the 2025 balance rows in AKMZA from the 2024
 * balances and vouchers. Each test builds a fresh TestRoot from fixture rows and opens the data
 * module before running. It then calls the local carryForward wrapper, which collects the progress
 * texts and turns any AppError into a flat message list. Results are checked against AKMZA and the
 * history table CKMZA. The data-driven cases cover closing balances by account class, the owner's
 * accounts chosen by exact name, both delete choices, refusals before any write, and failures or
 * cancels that must leave everything as it was.
 */
#include "yearend/YearEndCarryForward.h"
#include "YearEndRows.h"
#include "platform/AppError.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QTest>

using namespace zepu::test;
using zepu::yearend::CarryForwardOutcome;
using zepu::yearend::CarryForwardRequest;

namespace {

using Rows = QList<QVariantList>;

// The result of one run; when an AppError is thrown, outcome keeps its default Done, so failing
// cases are told apart by a non-empty messages list instead.
struct Run {
    CarryForwardOutcome outcome = CarryForwardOutcome::Done;
    QStringList progress;
    QStringList messages; // the numbered messages, innermost first, then the error's own text
};

// The progress callback returns false on the call whose running count equals cancelAt. With
// cancelAt 5 the fifth progress text asks the run to stop. With the default 0 the count, which
// starts at 1, never matches, so the run is never cancelled.
Run carryForward(const CarryForwardRequest& request, int cancelAt = 0) {
    Run run;
    try {
        run.outcome = zepu::yearend::carryForward(request, [&](const QString& text) {
            run.progress << text;
            return run.progress.size() != cancelAt;
        });
    } catch (const zepu::AppError& e) {
        // The numbered messages come first and the error's own text is appended last, so in a run
        // with two numbered messages the text sits at index 2.
        run.messages = e.messages();
        run.messages << e.text();
    }
    return run;
}

// Ordered by unit, account and sub-account, so the rows can be compared against fixed lists of
// {unit, account, sub, balance}.
Rows balances(const TestRoot& root, int year = 2025) {
    return root.rows(
        QStringLiteral("SELECT AETAN,AEKMC,AEHKC,AEZAN FROM AKMZA WHERE AENEN=%1 ORDER BY 1,2,3").arg(year));
}

// Only unit 1 of 2025 is read. A missing row gives a null value whose toLongLong is 0, so a
// missing row and a zero balance compare the same.
qint64 balanceOf(const TestRoot& root, int account, int sub = 0) {
    return root
        .value(
            QStringLiteral("SELECT AEZAN FROM AKMZA WHERE AENEN=2025 AND AETAN=1 AND AEKMC=%1 AND AEHKC=%2")
                .arg(account)
                .arg(sub))
        .toLongLong();
}

} // namespace

class YearEndCarryForwardTest : public QObject {
    Q_OBJECT
private slots:
    void carriesTheWorkedBook() {
        TestRoot root;
        root.exec(twoYears());
        auto dml = root.openDataModule();
        // units {1, 1} limits the run to unit 1.
        const Run run = carryForward({.year = 2025, .units = {1, 1}});
        QCOMPARE(run.messages, QStringList());
        // Accounts that end at 0, such as 1020's parent row, 4010 and 5010, still get a row, so
        // the new year lists every account of the unit.
        QCOMPARE(balances(root), (Rows{{1, 1010, 0, 3600},
                                       {1, 1020, 0, 0},
                                       {1, 1020, 1, 4400},
                                       {1, 1020, 2, 1800},
                                       {1, 1900, 0, 0},
                                       {1, 2010, 0, 300},
                                       {1, 2900, 0, 0},
                                       {1, 3010, 0, 9500},
                                       {1, 4010, 0, 0},
                                       {1, 5010, 0, 0}}));
        // The new year balances: assets = liabilities + capital.
        QCOMPARE(
            root.value(
                    "SELECT SUM(AEZAN) FROM AKMZA JOIN AKMKA ON ABKMC=AEKMC AND ABHKC=AEHKC WHERE AENEN=2025 AND ABKBN=1")
                .toLongLong(),
            root.value(
                    "SELECT SUM(AEZAN) FROM AKMZA JOIN AKMKA ON ABKMC=AEKMC AND ABHKC=AEHKC WHERE AENEN=2025 AND ABKBN IN (2,3)")
                .toLongLong());
        // The count restarts on every run.
        QCOMPARE(run.progress.mid(0, 3),
                 (QStringList{"更新対象を抽出中です", "更新の処理中です  1件目", "更新の処理中です  2件目"}));
        // A second run over the same file shows the counter starting again at 1 instead of
        // continuing from the first run's count.
        QCOMPARE(carryForward({.year = 2025, .units = {1, 1}}).progress.at(1),
                 QStringLiteral("更新の処理中です  1件目"));
    }

    // One account of class `accountClass` with opening balance E (none when −1) and previous-year
    // debits D and credits C against an account of class 4.
    void closingBalanceByClass_data() {
        // Worked through, class 1 gives 1000 + 300 − 200 = 1100. Classes 2 and 3 give 1000 − 300 +
        // 200 = 900, and class 4 is reset to 0 whatever it held.
        QTest::addColumn<int>("accountClass");
        QTest::addColumn<qint64>("opening");
        QTest::addColumn<qint64>("debits");
        QTest::addColumn<qint64>("credits");
        QTest::addColumn<qint64>("carried");
        QTest::newRow("assets") << 1 << qint64{1000} << qint64{300} << qint64{200} << qint64{1100};
        QTest::newRow("liabilities") << 2 << qint64{1000} << qint64{300} << qint64{200} << qint64{900};
        QTest::newRow("capital class") << 3 << qint64{1000} << qint64{300} << qint64{200} << qint64{900};
        // 100 − 500 + 0 = −400: a class 2 balance may go negative and is carried as is.
        QTest::newRow("liabilities below zero")
            << 2 << qint64{100} << qint64{500} << qint64{0} << qint64{-400};
        QTest::newRow("revenue starts at zero")
            << 4 << qint64{1000} << qint64{300} << qint64{200} << qint64{0};
        // An opening of −1 stands for "no 2024 row", so the balance is 0 + 300 − 200 = 100.
        QTest::newRow("no opening row keeps its vouchers")
            << 1 << qint64{-1} << qint64{300} << qint64{200} << qint64{100};
        // 4,000,000,000 is past the largest signed 32-bit value; the difference of 1,000,000 is
        // only right if the sums are kept in 64 bits.
        QTest::newRow("sums past 32 bits")
            << 1 << qint64{0} << qint64{4'000'000'000} << qint64{3'999'000'000} << qint64{1'000'000};
    }
    void closingBalanceByClass() {
        QFETCH(int, accountClass);
        QFETCH(qint64, opening);
        QFETCH(qint64, debits);
        QFETCH(qint64, credits);
        QFETCH(qint64, carried);
        TestRoot root;
        // All accounts are dropped first, so only 1500 and its class 4 counterpart 4500 exist.
        // Voucher 1 carries the debits and voucher 2 the credits, even when an amount is 0.
        TableRows rows = TableRows("DELETE FROM AKMKA") + unitRows({{1, "本店"}}) +
                         accountRows({{1500, 0, "勘定", {}, accountClass}, {4500, 0, "相手", {}, 4}}) +
                         voucherRows({.lines = {{.side = Debit, .account = 1500, .amount = debits},
                                                {.side = Credit, .account = 4500, .amount = debits}}}) +
                         voucherRows({.voucher = 2,
                                      .lines = {{.side = Debit, .account = 4500, .amount = credits},
                                                {.side = Credit, .account = 1500, .amount = credits}}});
        // The 2024 opening row is written only for a non-negative opening.
        if (opening >= 0) rows += balanceRows({{.account = 1500, .balance = opening}});
        root.exec(rows);
        auto dml = root.openDataModule();
        // A request with no units or accounts covers the whole file.
        QCOMPARE(carryForward({.year = 2025}).messages, QStringList());
        QCOMPARE(balanceOf(root, 1500), carried);
    }

    // The owner's accounts go by their exact names; a name that is only part of one is ordinary.
    void ownersAccountsByExactName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("carried");
        QTest::addColumn<qint64>("capital");
        // 1800 (class 1) holds 100, posted against 4010.
        QTest::newRow("入金") << "入金" << qint64{100} << qint64{9600};
        QTest::newRow("元") << "元" << qint64{100} << qint64{9600};
        QTest::newRow("事業主") << "事業主" << qint64{100} << qint64{9600};
        QTest::newRow("元入金の部") << "元入金の部" << qint64{100} << qint64{9600};
        // Two accounts named 事業主貸: 1800, first in code order, is the drawings (100) and starts at 0;
        // 1900's 600 then counts as an ordinary asset.
        QTest::newRow("two named 事業主貸") << "事業主貸" << qint64{0} << qint64{10100};
        // A capital account by its trimmed name gets the capital too.
        QTest::newRow("元入金 with blanks") << " 元入金 " << qint64{9600} << qint64{9600};
    }
    void ownersAccountsByExactName() {
        QFETCH(QString, name);
        QFETCH(qint64, carried);
        QFETCH(qint64, capital);
        TestRoot root;
        // Adds 1800 as a class 1 account with an opening balance of 100 for unit 1.
        root.exec(twoYears() + accountRows({{1800, 0, name, {}, 1}}) +
                  balanceRows({{.account = 1800, .balance = 100}}));
        auto dml = root.openDataModule();
        QCOMPARE(carryForward({.year = 2025, .units = {1, 1}}).messages, QStringList());
        QCOMPARE(balanceOf(root, 1800), carried);
        QCOMPARE(balanceOf(root, 3010), capital);
    }

    // An account without an opening row of 2024 starts from 0, keeps its vouchers and counts in the
    // capital like any other.
    void accountWithoutOpeningRowCountsInTheCapital() {
        TestRoot root;
        // 1800 gets no balance row, only voucher 9, a debit of 250 against 4010.
        root.exec(twoYears() + accountRows({{1800, 0, "預け金", {}, 1}}) +
                  voucherRows({.voucher = 9,
                               .lines = {{.side = Debit, .account = 1800, .amount = 250},
                                         {.side = Credit, .account = 4010, .amount = 250}}}));
        auto dml = root.openDataModule();
        QCOMPARE(carryForward({.year = 2025, .units = {1, 1}}).messages, QStringList());
        // The balance of 250 comes from the voucher alone, and the capital rises from 9500 to
        // 9750.
        QCOMPARE(balanceOf(root, 1800), qint64{250});
        QCOMPARE(balanceOf(root, 3010), qint64{9750});
    }

    // Two units with rows of 2025 before the run; the run is limited to unit 1 and account 1010.
    void rangesUnderBothDeleteChoices_data() {
        QTest::addColumn<bool>("deleteAll");
        QTest::addColumn<Rows>("after");
        QTest::addColumn<int>("replaced");
        // Deleting everything removes all three 2025 rows, including 2010 and unit 2, so three
        // rows are replaced and only the new 1010 row is left.
        QTest::newRow("delete all") << true << Rows{{1, 1010, 0, 3600}} << 3;
        // Deleting in range replaces only unit 1's 1010 row, from 6 to 3600; the rows holding 7
        // and 8 are outside the range and are kept.
        QTest::newRow("delete in range")
            << false << Rows{{1, 1010, 0, 3600}, {1, 2010, 0, 7}, {2, 1010, 0, 8}} << 1;
    }
    void rangesUnderBothDeleteChoices() {
        QFETCH(bool, deleteAll);
        QFETCH(Rows, after);
        QFETCH(int, replaced);
        TestRoot root;
        // The workstation ID contains a single quote, and the history rows must carry it unchanged
        // in CEWSID.
        root.writeSettings("[WSID]\r\nID=O'FARM\r\n");
        root.exec(twoYears() + balanceRows({{.year = 2025, .account = 1010, .balance = 6},
                                            {.year = 2025, .account = 2010, .balance = 7},
                                            {.year = 2025, .unit = 2, .account = 1010, .balance = 8}}));
        auto dml = root.openDataModule();
        QCOMPARE(
            carryForward({.year = 2025, .units = {1, 1}, .accounts = {1000, 1010}, .deleteAll = deleteAll})
                .messages,
            QStringList());
        QCOMPARE(balances(root), after);
        // Each replaced row and each new row has its history row, one time stamp for each kind.
        QCOMPARE(
            root.rows(
                "SELECT CELGKB,COUNT(*),COUNT(DISTINCT CEDATE*1000000+CETIME),MIN(CEWSID) FROM CKMZA GROUP BY CELGKB ORDER BY CELGKB"),
            (Rows{{10, 1, 1, "O'FARM"}, {30, replaced, 1, "O'FARM"}}));
    }

    // A run that would create no row, or carry nothing from a 2024 without balances and vouchers in
    // range, is refused before any write, naming what is missing: from the range given, or from the
    // file when no range is. A run that would also delete rows of 2025 says it leaves them; one that
    // would delete none says there is nothing to update. Unit 9 has rows of 2025 but no unit record;
    // unit 2 has none of 2024 or 2025.
    void runThatCreatesNothingIsRefused_data() {
        QTest::addColumn<bool>("deleteAll");
        // The order is unit from/to, account from/to, then sub-account from/to; all zeros, as in
        // noRange, means no bounds.
        QTest::addColumn<QList<int>>("ranges"); // unit, account and sub-account bounds
        QTest::addColumn<TableRows>("extra");
        QTest::addColumn<QString>("refusal");
        const QString keeps = "作成する残高データがないため、2025年度の残高データは削除しません";
        const QString nothing = "更新する残高データはありません";
        const QString noUnit = "範囲内に会計単位がありません。";
        const QString noAccount = "範囲内に科目がありません。";
        const QList<int> noRange{0, 0, 0, 0, 0, 0};
        QTest::newRow("delete all, no unit in range")
            << true << QList<int>{8, 8, 0, 0, 0, 0} << TableRows() << noUnit + keeps;
        QTest::newRow("delete all, no account in range")
            << true << QList<int>{0, 0, 8000, 8999, 0, 0} << TableRows() << noAccount + keeps;
        QTest::newRow("delete all, no sub-account in range")
            << true << QList<int>{0, 0, 1020, 1020, 5, 9} << TableRows() << noAccount + keeps;
        // Unit 9 has a 2025 row holding 9 from the fixture below, so an in-range run would still
        // delete something and the message says it is kept.
        QTest::newRow("in range, rows of a unit without its record")
            << false << QList<int>{9, 9, 0, 0, 0, 0} << TableRows() << noUnit + keeps;
        // Unit 8 has no row of 2025 at all, so an in-range run would delete nothing.
        QTest::newRow("in range, no unit and nothing to delete")
            << false << QList<int>{8, 8, 0, 0, 0, 0} << TableRows() << noUnit + nothing;
        QTest::newRow("in range, no account and nothing to delete")
            << false << QList<int>{0, 0, 8000, 8999, 0, 0} << TableRows() << noAccount + nothing;
        QTest::newRow("delete all, no unit at all")
            << true << noRange << TableRows("DELETE FROM AKTNA") << "会計単位がありません。" + keeps;
        QTest::newRow("in range, no unit at all and no row of the year")
            << false << noRange
            << TableRows("DELETE FROM AKTNA") + TableRows("DELETE FROM AKMZA WHERE AENEN=2025")
            << "会計単位がありません。" + nothing;
        QTest::newRow("delete all, no account at all")
            << true << noRange << TableRows("DELETE FROM AKMKA") << "科目がありません。" + keeps;
        QTest::newRow("no unit at all, a unit range given")
            << true << QList<int>{1, 1, 0, 0, 0, 0} << TableRows("DELETE FROM AKTNA") << noUnit + keeps;
        // Removes the 2024 balances and every voucher row in AKAIA, leaving 2024 with nothing to
        // carry.
        const TableRows empty2024 = TableRows("DELETE FROM AKMZA WHERE AENEN=2024") + "DELETE FROM AKAIA";
        const QString no2024 = "2024年度に残高データも会計データもありません。";
        const QString no2024InRange = "範囲内に2024年度の残高データも会計データもありません。";
        QTest::newRow("delete all, 2024 empty") << true << noRange << empty2024 << no2024 + keeps;
        // Even in range the fixture's 2025 rows fall within the empty range, so the message is the
        // "keeps" one.
        QTest::newRow("in range, 2024 empty") << false << noRange << empty2024 << no2024 + keeps;
        QTest::newRow("delete all, 2024 empty for the unit")
            << true << QList<int>{2, 2, 0, 0, 0, 0} << TableRows() << no2024InRange + keeps;
        QTest::newRow("in range, 2024 empty for the unit and nothing to delete")
            << false << QList<int>{2, 2, 0, 0, 0, 0} << TableRows() << no2024InRange + nothing;
        // Account 1500 exists but has neither a balance nor a voucher line in 2024.
        QTest::newRow("delete all, 2024 empty for the account")
            << true << QList<int>{0, 0, 1500, 1500, 0, 0} << accountRows({{1500, 0, "預け金", {}, 1}})
            << no2024InRange + keeps;
        // The vouchers' header rows carry account 0, inside this range; they are no voucher line.
        QTest::newRow("in range, 2024 empty for the accounts but for header rows")
            << false << QList<int>{0, 0, 0, 1010, 0, 0}
            << TableRows("DELETE FROM AKMZA WHERE AENEN=2024 AND AEKMC=1010") +
                   "DELETE FROM AKAIA WHERE AKKMC=1010"
            << no2024InRange + keeps;
    }
    void runThatCreatesNothingIsRefused() {
        QFETCH(bool, deleteAll);
        QFETCH(QList<int>, ranges);
        QFETCH(TableRows, extra);
        QFETCH(QString, refusal);
        TestRoot root;
        // The two 2025 rows, unit 1's 1010 and unit 9's, give deletable rows both inside and
        // outside the ranges.
        root.exec(twoYears() +
                  balanceRows({{.year = 2025, .account = 1010, .balance = 6},
                               {.year = 2025, .unit = 9, .account = 1010, .balance = 9}}) +
                  extra);
        // A snapshot taken before the run; the refused run must leave AKMZA identical to it.
        const Rows before = root.rows("SELECT * FROM AKMZA ORDER BY 1,2,3,4");
        auto dml = root.openDataModule();
        const CarryForwardRequest request{.year = 2025,
                                          .units = {ranges[0], ranges[1]},
                                          .accounts = {ranges[2], ranges[3]},
                                          .subAccounts = {ranges[4], ranges[5]},
                                          .deleteAll = deleteAll};
        const Run run = carryForward(request);
        QCOMPARE(run.messages.value(2), refusal); // after the two numbered messages of the run
        QCOMPARE(root.rows("SELECT * FROM AKMZA ORDER BY 1,2,3,4"), before);
        // No history row at all, since the refusal comes before any write.
        QCOMPARE(root.value("SELECT COUNT(*) FROM CKMZA").toInt(), 0);
    }

    // A failure or a cancel anywhere leaves both years' balances and the history as they were.
    void failureOrCancelChangesNothing_data() {
        QTest::addColumn<TableRows>("extra");
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<QStringList>("messages");
        // The two numbered messages wrap the database's own text. When a history insert fails, a
        // 202 message naming the history kind (30 for deletes, 10 for inserts) comes first, as the
        // innermost one.
        const QString fetching = "[201]会計データを取得時にエラーが発生しました";
        const QString updating = "[201]科目残高更新時にエラーが発生しました";
        QTest::newRow("insert of 3010 fails")
            << TableRows(
                   "CREATE TRIGGER refuse BEFORE INSERT ON AKMZA WHEN NEW.AEKMC=3010 BEGIN SELECT RAISE(ABORT,'refused'); END")
            << 0 << QStringList{fetching, updating, "refused"};
        QTest::newRow("history of the delete fails")
            << TableRows(
                   "CREATE TRIGGER refuse BEFORE INSERT ON CKMZA WHEN NEW.CELGKB=30 BEGIN SELECT RAISE(ABORT,'refused'); END")
            << 0 << QStringList{"[202]ログファイルの追加に失敗しました(30)", fetching, updating, "refused"};
        QTest::newRow("history of the inserts fails")
            << TableRows(
                   "CREATE TRIGGER refuse BEFORE INSERT ON CKMZA WHEN NEW.CELGKB=10 BEGIN SELECT RAISE(ABORT,'refused'); END")
            << 0 << QStringList{"[202]ログファイルの追加に失敗しました(10)", fetching, updating, "refused"};
        // With 1010's 2024 balance set to 99,999,999, the vouchers add 2,600 and give 100,002,599,
        // nine digits, so the run fails instead of storing it.
        QTest::newRow("balance past 8 digits")
            << TableRows("DELETE FROM AKMZA WHERE AENEN=2024 AND AEKMC=1010") +
                   balanceRows({{.account = 1010, .balance = 99'999'999}})
            << 0
            << QStringList{fetching, updating, "会計単位 01 科目 1010-000 の残高 100002599 が 8桁を超えます"};
        // Cancelling at the fifth progress text, during the inserts, throws nothing, so the
        // message list stays empty.
        QTest::newRow("cancel during the inserts") << TableRows() << 5 << QStringList();
    }
    void failureOrCancelChangesNothing() {
        QFETCH(TableRows, extra);
        QFETCH(int, cancelAt);
        QFETCH(QStringList, messages);
        TestRoot root;
        // A 2025 row holding 6 gives a failed run something to delete, and it must still be there
        // afterwards.
        root.exec(twoYears() + balanceRows({{.year = 2025, .account = 1010, .balance = 6}}) + extra);
        const Rows before = root.rows("SELECT * FROM AKMZA ORDER BY 1,2,3,4");
        auto dml = root.openDataModule();
        const Run run = carryForward({.year = 2025}, cancelAt);
        QCOMPARE(run.messages, messages);
        // The outcome is Cancelled only when a cancel count was given; thrown failures keep the
        // default Done.
        QCOMPARE(run.outcome, cancelAt ? CarryForwardOutcome::Cancelled : CarryForwardOutcome::Done);
        QCOMPARE(root.rows("SELECT * FROM AKMZA ORDER BY 1,2,3,4"), before);
        // No history row may survive a failed or cancelled run.
        QCOMPARE(root.value("SELECT COUNT(*) FROM CKMZA").toInt(), 0);
    }
};

ZEPU_TEST_CLASS(YearEndCarryForwardTest)
#include "YearEndCarryForwardTest.moc"
