#include "data/AccountClass.h"
#include "support/TestMain.h"

#include <QTest>

using zepu::data::Money;
namespace AccountClass = zepu::data::AccountClass;
using AccountClass::Total;
using AccountClass::TotalShare;

Q_DECLARE_METATYPE(TotalShare)

class AccountClassTest : public QObject {
    Q_OBJECT
private slots:
    // Opening 100, debits 30, credits 50: the trial balance's closing; the ledger's running balance
    // moves the same way line by line, in every class. Class 6 counts in the totals as class 5.
    void closingBalanceByClass_data() {
        QTest::addColumn<int>("accountClass");
        QTest::addColumn<qint64>("closing");
        QTest::addColumn<TotalShare>("share");
        QTest::newRow("1 assets") << 1 << qint64(80) << TotalShare{Total::BalanceSheet, 1};
        QTest::newRow("2 liabilities") << 2 << qint64(120) << TotalShare{Total::BalanceSheet, -1};
        QTest::newRow("3 capital") << 3 << qint64(120) << TotalShare{Total::BalanceSheet, -1};
        QTest::newRow("4 revenue") << 4 << qint64(120) << TotalShare{Total::ProfitAndLoss, 1};
        QTest::newRow("5 expenses") << 5 << qint64(80) << TotalShare{Total::ProfitAndLoss, -1};
        QTest::newRow("6 closing adjustments") << 6 << qint64(80) << TotalShare{Total::ProfitAndLoss, -1};
        QTest::newRow("0 no account row") << 0 << qint64(80) << TotalShare{};
    }
    void closingBalanceByClass() {
        QFETCH(int, accountClass);
        QFETCH(qint64, closing);
        QFETCH(TotalShare, share);
        QCOMPARE(AccountClass::closing(Money(100), Money(30), Money(50), accountClass), Money(closing));
        Money running(100);
        running = AccountClass::moved(running, 1, Money(30), accountClass);
        running = AccountClass::moved(running, 2, Money(50), accountClass);
        QCOMPARE(running, Money(closing));
        // The sign turns debits less credits into the movement on the class's side.
        QCOMPARE(Money(100) + Money(30 - 50) * AccountClass::sign(accountClass), Money(closing));
        QCOMPARE(AccountClass::totalShare(AccountClass::totalClass(accountClass, 1010, true)), share);
    }

    // The year-end's carried balance: opening 1000, debits 300, credits 200.
    void carriedBalanceOfTheBalanceSheetClasses() {
        QCOMPARE(AccountClass::closing(Money(1000), Money(300), Money(200), 1), Money(1100));
        QCOMPARE(AccountClass::closing(Money(1000), Money(300), Money(200), 2), Money(900));
    }
};

ZEPU_TEST_CLASS(AccountClassTest)
#include "AccountClassTest.moc"
