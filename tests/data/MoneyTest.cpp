/*
 * Checks Money, a count of whole yen kept as a qint64. It covers formatting with thousands
 * separators and a blank zero, strict parsing of plain signed integers, fitting a digit width,
 * percentage shares, and arithmetic that throws AppError instead of wrapping on overflow.
 */
#include "data/Money.h"
#include "platform/AppError.h"
#include "support/TestMain.h"

#include <QTest>
#include <limits>

using zepu::data::Money;

class MoneyTest : public QObject {
    Q_OBJECT
private slots:
    void format_data() {
        QTest::addColumn<qint64>("yen");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero is empty") << qint64(0) << "";
        QTest::newRow("small") << qint64(7) << "7";
        QTest::newRow("thousands") << qint64(1234567) << "1,234,567";
        QTest::newRow("negative") << qint64(-9999999) << "-9,999,999";
        QTest::newRow("exact thousand") << qint64(-1000) << "-1,000";
        // The lowest qint64 has no positive counterpart, yet format() still shows all of its
        // digits.
        QTest::newRow("lowest") << std::numeric_limits<qint64>::min() << "-9,223,372,036,854,775,808";
    }
    void format() {
        QFETCH(qint64, yen);
        QFETCH(QString, shown);
        QCOMPARE(Money(yen).format(), shown);
    }

    void parseTakesPlainSignedIntegers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("yen");
        QTest::newRow("blanks around") << " -120 " << true << qint64(-120);
        // An empty text parses as 0, but a lone minus sign is refused.
        QTest::newRow("empty is 0") << "" << true << qint64(0);
        QTest::newRow("lone minus") << "-" << false << qint64(0);
        QTest::newRow("plus sign") << "+5" << false << qint64(0);
        QTest::newRow("separator") << "1,000" << false << qint64(0);
        QTest::newRow("minus inside") << "1-" << false << qint64(0);
        // A number too large for qint64 is refused rather than clamped.
        QTest::newRow("beyond qint64") << "99999999999999999999" << false << qint64(0);
    }
    void parseTakesPlainSignedIntegers() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(qint64, yen);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), valid);
        if (valid) QCOMPARE(m->yen(), yen);
    }

    // The 8-digit columns hold −9,999,999 to 99,999,999.
    void fitsCountsTheSign() {
        // The minus sign takes one of the digits: -9999999 is eight characters, while -10000000
        // needs nine.
        QVERIFY(Money(99999999).fits(8));
        QVERIFY(Money(-9999999).fits(8));
        QVERIFY(!Money(-10000000).fits(8));
        QVERIFY(!Money(100000000).fits(8));
    }

    // A share truncates toward zero on both sides.
    void percentTruncatesTowardZero() {
        // 999 × 50 / 100 is 499.5, which becomes 499; on the negative side -499.5 becomes -499.
        QCOMPARE(Money(999).percent(50).yen(), qint64(499));
        QCOMPARE(Money(-999).percent(50).yen(), qint64(-499));
        QCOMPARE(Money(1000).percent(0).yen(), qint64(0));
    }

    void overflowIsRefusedNotWrapped() {
        const Money top(std::numeric_limits<qint64>::max());
        QVERIFY_THROWS_EXCEPTION(zepu::AppError, top + Money(1));
        QVERIFY_THROWS_EXCEPTION(zepu::AppError, Money(std::numeric_limits<qint64>::min()) - Money(1));
        QVERIFY_THROWS_EXCEPTION(zepu::AppError, top * 2);
        // Negating the minimum would need 2^63, which qint64 cannot hold.
        QVERIFY_THROWS_EXCEPTION(zepu::AppError, -Money(std::numeric_limits<qint64>::min()));
        Money sum(1);
        sum += Money(2);
        QCOMPARE(sum, Money(3));
    }
};

ZEPU_TEST_CLASS(MoneyTest)
#include "MoneyTest.moc"
