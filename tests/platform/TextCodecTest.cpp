#include "platform/TextCodec.h"
#include "platform/EraDate.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zepu::platform;

class TextCodecTest : public QObject {
    Q_OBJECT
private slots:
    void byteLength_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::newRow("ascii") << "ABC" << 3;
        QTest::newRow("kanji") << "会計単位" << 8;
        QTest::newRow("half-width kana") << "ｶﾅ" << 2;
        QTest::newRow("mixed") << "A現金1" << 6;
        QTest::newRow("lacking char counts as one ?") << "😀" << 1;
        QTest::newRow("linux wave dash is double-byte") << "〜" << 2;
    }
    void byteLength() {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QCOMPARE(TextCodec::byteLength(text), bytes);
    }

    void fitColumn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trim blanks and controls") << " \tO'Neil \r\n" << 10 << "O'Neil";
        QTest::newRow("ideographic space stays") << "　農園　" << 10 << "　農園　";
        QTest::newRow("never split a double-byte char") << "あいう" << 5 << "あい";
        QTest::newRow("cut at width") << "ABCDEFG" << 4 << "ABCD";
        QTest::newRow("unknown char becomes ?") << "a😀b" << 10 << "a?b";
        QTest::newRow("wave dash maps to fullwidth tilde") << "1〜2" << 10 << "1～2";
        QTest::newRow("minus sign maps") << "−5" << 10 << "－5";
        QTest::newRow("double vertical line maps") << "‖" << 10 << "∥";
        QTest::newRow("em dash maps") << "—" << 10 << "―";
        QTest::newRow("30 double-byte fill 60")
            << QString(31, QChar(0x4E00)) << 60 << QString(30, QChar(0x4E00));
    }
    void fitColumn() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, stored);
        QCOMPARE(TextCodec::fitColumn(text, width), stored);
        QVERIFY(TextCodec::byteLength(TextCodec::fitColumn(text, width)) <= width);
    }

    void halfWidth() {
        QCOMPARE(TextCodec::toHalfWidth(QStringLiteral("ＡＢＣ１２３カナ")), QStringLiteral("ABC123ｶﾅ"));
    }

    void cp932RoundTrip() {
        const QString text = QStringLiteral("元入金ﾃｽﾄ");
        QCOMPARE(TextCodec::encode(text).size(), 9);
        QCOMPARE(TextCodec::decode(TextCodec::encode(text)), text);
    }

    void eraDate_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("last Heisei day") << QDate(2019, 4, 30) << "平成31/04/30";
        QTest::newRow("first Reiwa day") << QDate(2019, 5, 1) << "令和01/05/01";
        QTest::newRow("last Showa day") << QDate(1989, 1, 7) << "昭和64/01/07";
        QTest::newRow("first Heisei day") << QDate(1989, 1, 8) << "平成01/01/08";
        QTest::newRow("today-like") << QDate(2026, 12, 12) << "令和08/12/12";
    }
    void eraDate() {
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        QCOMPARE(zepu::platform::eraDate(date), shown);
    }
};

ZEPU_TEST_CLASS(TextCodecTest)
#include "TextCodecTest.moc"
