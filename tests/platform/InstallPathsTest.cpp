/*
 * Checks that InstallPaths::map turns a Windows path into a local one. A C: drive, in either case,
 * becomes the ZEPU_ROOT directory and backslashes become slashes. Other drives and relative paths
 * only change their separators. settingsFile falls back to the home directory when no root is set.
 */
#include "platform/InstallPaths.h"
#include "support/TestMain.h"

#include <QDir>
#include <QTest>

using zepu::platform::InstallPaths;

class InstallPathsTest : public QObject {
    Q_OBJECT
private slots:
    void mapsDriveCToTheRoot_data() {
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("local");
        QTest::newRow("database") << "C:\\@ZEPU\\ZEPU_DB"
                                  << "/r/@ZEPU/ZEPU_DB";
        QTest::newRow("lower-case drive") << "c:\\@ZEPU\\@XLS"
                                          << "/r/@ZEPU/@XLS";
        QTest::newRow("other drive keeps its text") << "D:\\data"
                                                    << "D:/data";
        QTest::newRow("relative") << "@ZEPU\\@OBJ"
                                  << "@ZEPU/@OBJ";
    }
    void mapsDriveCToTheRoot() {
        QFETCH(QString, windows);
        QFETCH(QString, local);
        // The root ends in a slash, yet /r/@ZEPU comes out with no doubled separator.
        qputenv("ZEPU_ROOT", "/r/");
        QCOMPARE(InstallPaths::map(windows), local);
        // Unset again so later tests start with no root.
        qunsetenv("ZEPU_ROOT");
    }

    void homeWhenNoRootIsSet() {
        qunsetenv("ZEPU_ROOT");
        QCOMPARE(InstallPaths::settingsFile(), QDir::homePath() + "/@ZEPU/@OBJ/USER.ini");
    }
};

ZEPU_TEST_CLASS(InstallPathsTest)
#include "InstallPathsTest.moc"
