/*
 * Checks how Settings fills itself from the settings file: the values with no file or an installed
 * file, when the security value allows export, which set reads the template folder, and how the
 * workstation id is taken. Each test builds its own TestRoot, so every read sees only the file
 * written in that test.
 */
#include "data/Settings.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QTest>

using zepu::data::Settings;
using zepu::data::SettingsSet;
using zepu::test::TestRoot;

class SettingsTest : public QObject {
    Q_OBJECT
private slots:
    void noFileGivesTheDefaults() {
        // The workstation id keeps its padding spaces, so the default compares as eight
        // characters.
        TestRoot root;
        root.removeSettings();
        Settings s;
        s.read(SettingsSet::B);
        QCOMPARE(s.workstationId, QStringLiteral("tulvo   "));
        QCOMPARE(s.exportSetting, QStringLiteral("5"));
        QVERIFY(s.exportAllowed());
        QCOMPARE(s.templateFolder(), root.root() + "/@ZEPU/@XLS");
    }

    void installedFileReads() {
        TestRoot root;
        Settings s;
        s.read(SettingsSet::B);
        QCOMPARE(s.workstationId, QStringLiteral("tulvo   "));
        QVERIFY(s.exportAllowed());
        QCOMPARE(s.templateFolder(), root.root() + "/@ZEPU/@XLS");
    }

    void securityValues_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("4") << QByteArray("SECURTY=4") << false;
        QTest::newRow("5") << QByteArray("SECURTY=5") << true;
        QTest::newRow("9") << QByteArray("SECURTY=9") << true;
        QTest::newRow("letters") << QByteArray("SECURTY=abc") << false;
        QTest::newRow("empty") << QByteArray("SECURTY=") << false;
        QTest::newRow("hex is no plain integer") << QByteArray("SECURTY=$1F") << false;
        // With no security key the default applies, and that allows export just as "5" does.
        QTest::newRow("key missing") << QByteArray("OTHER=1") << true;
    }
    // Export is allowed only for a plain decimal integer of 5 or more, or when the key is absent;
    // letters, an empty value and a "$" hex form all deny it.
    void securityValues() {
        QFETCH(QByteArray, line);
        QFETCH(bool, allowed);
        TestRoot root;
        root.writeSettings("[WSID]\r\nID=PC01\r\n[Connect]\r\n" + line + "\r\n");
        Settings s;
        s.read(SettingsSet::A);
        QCOMPARE(s.exportAllowed(), allowed);
    }

    void libxlsIsReadBySetBOnly() {
        TestRoot root;
        root.writeSettings("[Connect]\r\nLIBXLS=C:\\Templates\\XLS\r\n");
        Settings s;
        // Set A ignores LIBXLS, so the folder stays the default under the root.
        s.read(SettingsSet::A);
        QCOMPARE(s.templateFolder(), root.root() + "/@ZEPU/@XLS");
        s.read(SettingsSet::B);
        // The Windows path is mapped under the test root, with backslashes turned into slashes.
        QCOMPARE(s.templateFolder(), root.root() + "/Templates/XLS");
        root.writeSettings("[Connect]\r\nSECURTY=5\r\n");
        s.read(SettingsSet::B);
        // A later read without LIBXLS falls back to the default, so each read resets the folder
        // rather than keeping the earlier value.
        QCOMPARE(s.templateFolder(), root.root() + "/@ZEPU/@XLS");
    }

    void idChangedBetweenTwoReadings() {
        TestRoot root;
        root.writeSettings("[WSID]\r\nID=PC01\r\n");
        // The shared instance reads the file again on every read call, so a changed id shows at
        // once and its trailing space is kept untrimmed.
        Settings& shared = Settings::shared();
        shared.read(SettingsSet::A);
        QCOMPARE(shared.workstationId, QStringLiteral("PC01"));
        root.writeSettings("[WSID]\r\nID=PC02 \r\n");
        shared.read(SettingsSet::A);
        QCOMPARE(shared.workstationId, QStringLiteral("PC02 "));
    }

    void emptyIdIsEmptyNotDefault() {
        TestRoot root;
        root.writeSettings("[WSID]\r\nID=\r\n");
        Settings s;
        s.read(SettingsSet::A);
        // An ID key with no value gives an empty id, not the padded default.
        QCOMPARE(s.workstationId, QString());
    }
};

ZEPU_TEST_CLASS(SettingsTest)
#include "SettingsTest.moc"
