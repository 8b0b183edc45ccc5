/*
 * Checks IniFile. Values keep trailing blanks, and blanks around the equals sign are dropped.
 * Section and key names match without regard to case, and the first of two duplicate keys wins.
 * Comment lines are skipped. Files load both in the TextCodec encoding and as UTF-8 with a byte
 * order mark. A missing section, key or file gives an empty optional, while a key with no value
 * gives an empty string.
 */
#include "platform/IniFile.h"
#include "platform/TextCodec.h"
#include "support/TestMain.h"

#include <QTemporaryDir>
#include <QTest>

using zepu::platform::IniFile;

class IniFileTest : public QObject {
    Q_OBJECT
private slots:
    void valuesKeepTrailingBlanks() {
        const IniFile ini =
            IniFile::parse(QStringLiteral("[WSID]\r\nID=tulvo   \r\n[Connect]\r\nSECURTY=\r\n"));
        // Line ends, CR LF included, are removed, but the blanks before them stay.
        QCOMPARE(ini.value("WSID", "ID").value(), QStringLiteral("tulvo   "));
        QCOMPARE(ini.value("Connect", "SECURTY").value(), QString());
        QVERIFY(!ini.value("Connect", "LIBXLS").has_value());
        QVERIFY(!ini.value("Nothing", "ID").has_value());
    }

    void namesIgnoreCaseAndCommentsAreSkipped() {
        const IniFile ini = IniFile::parse(QStringLiteral("; comment\n[connect]\nsecurty = 9\nSECURTY=1\n"));
        // The first entry wins over the later SECURTY=1, and the blank after the equals sign is
        // not part of the value.
        QCOMPARE(ini.value("Connect", "SECURTY").value(), QStringLiteral("9"));
    }

    void readsCp932AndUtf8Files() {
        QTemporaryDir dir;
        const QString text = QStringLiteral("[WSID]\r\nID=端末１\r\n");
        const QString sjis = dir.filePath("sjis.ini");
        const QString utf8 = dir.filePath("utf8.ini");
        QFile a(sjis);
        QVERIFY(a.open(QIODevice::WriteOnly));
        a.write(zepu::platform::TextCodec::encode(text));
        a.close();
        QFile b(utf8);
        QVERIFY(b.open(QIODevice::WriteOnly));
        // The UTF-8 byte order mark, which load has to recognise and strip.
        b.write("\xEF\xBB\xBF" + text.toUtf8());
        b.close();
        QCOMPARE(IniFile::load(sjis).value("WSID", "ID").value(), QStringLiteral("端末１"));
        QCOMPARE(IniFile::load(utf8).value("WSID", "ID").value(), QStringLiteral("端末１"));
        QVERIFY(!IniFile::load(dir.filePath("missing.ini")).value("WSID", "ID").has_value());
    }
};

ZEPU_TEST_CLASS(IniFileTest)
#include "IniFileTest.moc"
