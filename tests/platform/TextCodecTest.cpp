/*
 * Checks TextCodec's byte-based text handling and eraDate. byteLength counts a double-byte
 * character as 2, a half-width kana as 1, and a character with no mapping as a single question
 * mark. fitColumn trims, maps a few look-alike characters and cuts to a byte width without
 * splitting a double-byte character. cutToPrintedWidth cuts further, keeping a kana with its mark
 * and dropping a 「、」 left last by a cut. toHalfWidth, an encode/decode round trip and era
 * boundaries are covered too.
 */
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
        // A and 1 take 1 byte each and the two kanji 2 each: 1+4+1 = 6.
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
        // あいう takes 6 bytes. Width 5 holds two characters (4 bytes), and the third would need 6.
        QTest::newRow("never split a double-byte char") << "あいう" << 5 << "あい";
        QTest::newRow("cut at width") << "ABCDEFG" << 4 << "ABCD";
        QTest::newRow("unknown char becomes ?") << "a😀b" << 10 << "a?b";
        QTest::newRow("wave dash maps to fullwidth tilde") << "1〜2" << 10 << "1～2";
        QTest::newRow("minus sign maps") << "−5" << 10 << "－5";
        QTest::newRow("double vertical line maps") << "‖" << 10 << "∥";
        QTest::newRow("em dash maps") << "—" << 10 << "―";
        // 31 characters are 62 bytes; width 60 holds exactly 30.
        QTest::newRow("30 double-byte fill 60")
            << QString(31, QChar(0x4E00)) << 60 << QString(30, QChar(0x4E00));
        // A column holds what its bytes hold, as the Windows program stored it; only printing keeps
        // letters whole (cutToPrintedWidth).
        QTest::newRow("a column cuts between a kana and its mark") << "ｱｲｳｸﾞ" << 4 << "ｱｲｳｸ";
    }
    void fitColumn() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, stored);
        QCOMPARE(TextCodec::fitColumn(text, width), stored);
        // Checked on every row: the stored text never exceeds the column's byte width.
        QVERIFY(TextCodec::byteLength(TextCodec::fitColumn(text, width)) <= width);
    }

    // A printed cut at the boundary: a half-width kana goes with its voiced or semi-voiced mark or
    // not at all; a double-byte character that does not fit is left out whole; a cut that keeps a
    // 「、」 last drops it, while a text that ends on one uncut prints it.
    void cutToPrintedWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("printed");
        // Width 4 would end on ｸ without its mark, so the whole pair goes, leaving 3 bytes.
        QTest::newRow("voiced kana across the boundary") << "ｱｲｳｸﾞ" << 4 << "ｱｲｳ";
        QTest::newRow("voiced kana just fits") << "ｱｲｳｸﾞ" << 5 << "ｱｲｳｸﾞ";
        QTest::newRow("semi-voiced kana across the boundary") << "ﾊﾟﾝﾌﾟｷﾝ" << 4 << "ﾊﾟﾝ";
        QTest::newRow("pair before a double-byte character") << "ｸﾞ農園" << 3 << "ｸﾞ";
        // A mark with no kana before it stands alone and fills the one byte.
        QTest::newRow("a mark with no kana before it is a letter") << "ﾞｱ" << 1 << "ﾞ";
        QTest::newRow("full-width character across the boundary") << "あいう" << 5 << "あい";
        // りんご、 is exactly 8 bytes. The cut leaves 「、」 last, so it is dropped.
        QTest::newRow("「、」 the last character kept") << "りんご、みかん" << 8 << "りんご";
        // み would need bytes 9 and 10, so the cut matches the width-8 row.
        QTest::newRow("「、」 kept, the next name across the boundary") << "りんご、みかん" << 9 << "りんご";
        // ﾘﾝｺﾞ、 takes 4+2 = 6 bytes, and the pair ｸﾞ would need 8, over 7.
        QTest::newRow("「、」 kept, then a pair across the boundary") << "ﾘﾝｺﾞ、ｸﾞﾐ" << 7 << "ﾘﾝｺﾞ";
        QTest::newRow("「、」 last of a text not cut") << "りんご、" << 8 << "りんご、";
        // りんご、み fills the 10 bytes, and 「、」 is no longer last.
        QTest::newRow("cut within the next name") << "りんご、みかん" << 10 << "りんご、み";
    }
    void cutToPrintedWidth() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, printed);
        QCOMPARE(TextCodec::cutToPrintedWidth(text, width), printed);
    }

    void halfWidth() {
        QCOMPARE(TextCodec::toHalfWidth(QStringLiteral("ＡＢＣ１２３カナ")), QStringLiteral("ABC123ｶﾅ"));
    }

    void cp932RoundTrip() {
        const QString text = QStringLiteral("元入金ﾃｽﾄ");
        // Three kanji at 2 bytes each plus three half-width kana at 1: 6+3 = 9.
        QCOMPARE(TextCodec::encode(text).size(), 9);
        QCOMPARE(TextCodec::decode(TextCodec::encode(text)), text);
    }

    void eraDate_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("last Heisei day") << QDate(2019, 4, 30) << "平成31/04/30";
        // The first year of an era is shown as 01.
        QTest::newRow("first Reiwa day") << QDate(2019, 5, 1) << "令和01/05/01";
        QTest::newRow("last Showa day") << QDate(1989, 1, 7) << "昭和64/01/07";
        QTest::newRow("first Heisei day") << QDate(1989, 1, 8) << "平成01/01/08";
        // Reiwa 1 is 2019, so 2026 is Reiwa 8.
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
