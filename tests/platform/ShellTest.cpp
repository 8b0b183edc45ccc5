#include "platform/Shell.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using zepu::platform::DesktopShell;
using zepu::test::ScriptedPrompter;
using zepu::test::TestRoot;

namespace {
// A stand-in xdg-open first on PATH for the object's life: it notes its argument and ends with
// the given code (2 is xdg-open's "file does not exist"). Without a code, no opener is found at all.
class FakeOpener {
public:
    explicit FakeOpener(int exitCode) : path_(qgetenv("PATH")) {
        if (exitCode >= 0) {
            QFile script(dir_.filePath("xdg-open"));
            script.open(QIODevice::WriteOnly);
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\nexit %2\n")
                             .arg(argumentFile())
                             .arg(exitCode)
                             .toUtf8());
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", dir_.path().toUtf8() + (exitCode >= 0 ? ":" + path_ : QByteArray()));
    }
    ~FakeOpener() { qputenv("PATH", path_); }
    QString argumentFile() const { return dir_.filePath("argument"); }
    QString argument() const {
        QFile f(argumentFile());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    QTemporaryDir dir_;
    QByteArray path_;
};

// The variable set in the program's environment for the object's life: kept when it is set, else
// given a value; as before afterwards.
class SetVariable {
public:
    explicit SetVariable(const QByteArray& name)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), before_(qgetenv(name)) {
        if (!wasSet_) qputenv(name_.constData(), "zepu-test");
    }
    ~SetVariable() {
        if (wasSet_)
            qputenv(name_.constData(), before_);
        else
            qunsetenv(name_.constData());
    }

private:
    QByteArray name_;
    bool wasSet_;
    QByteArray before_;
};
} // namespace

class ShellTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh machine gets the program that opens files (the notice, an exported workbook).
    void depsInstallTheOpener() {
        QFile deps(TestRoot::sourceDir() + "/scripts/deps");
        QVERIFY(deps.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(deps.readAll()).contains(QRegularExpression("\\sxdg-utils\\s")));
    }

    // The file goes to the opener by its mapped path; a failure the opener reports later is shown by
    // the shell, naming that path; an opener that cannot start is the caller's to report.
    void openHandsTheMappedPathOver_data() {
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("failureShown");
        QTest::newRow("opened") << 0 << true << false;
        QTest::newRow("no such file") << 2 << true << true;
        QTest::newRow("no opener") << -1 << false << false;
    }
    void openHandsTheMappedPathOver() {
        QFETCH(int, exitCode);
        QFETCH(bool, started);
        QFETCH(bool, failureShown);
        TestRoot root;
        ScriptedPrompter prompter;
        FakeOpener opener(exitCode);
        DesktopShell shell;
        const QString mapped = root.root() + "/@ZEPU/@OBJ/おしらせ.txt";
        QCOMPARE(shell.open("C:\\@ZEPU\\@OBJ\\おしらせ.txt"), started);
        if (!started) {
            QTest::qWait(50);
            QVERIFY(prompter.shown.isEmpty());
            return;
        }
        QTRY_COMPARE(opener.argument(), mapped);
        if (failureShown) {
            QTRY_COMPARE(prompter.texts(), QStringList{mapped + " を開けません"});
        } else {
            QTest::qWait(200); // the opener's end is handled by then
            QVERIFY(prompter.shown.isEmpty());
        }
    }

    // A batch file run to its end: its script gets the arguments, every line it writes (errors too,
    // the last one without a line end) arrives in order, its exit code comes back, and the event
    // loop keeps running meanwhile, so the windows repaint.
    void runBatchToEndKeepsTheEventsFlowing() {
        TestRoot root;
        QFile script(root.objFolder() + "/WAIT.sh");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(
            "echo \"$1\"\nsleep 0.3\necho エラー >&2\nprintf '%s' \"$(basename \"$(pwd)\")\"\nexit 4\n");
        script.close();
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(20);
        QStringList lines;
        const int code = DesktopShell().runBatchToEnd("C:\\@ZEPU\\@OBJ\\WAIT.BAT", {"a b"},
                                                      [&](const QString& l) { lines << l; });
        QCOMPARE(code, 4);
        QCOMPARE(lines, (QStringList{"a b", "エラー", "@OBJ"}));
        QVERIFY(ticks > 3);
        QVERIFY(DesktopShell().runBatchToEnd("C:\\@ZEPU\\@OBJ\\NONE.BAT", {}, {}) > 0); // no such script
    }

    // A script gets the environment it needs and nothing else of the program's: a variable the
    // program happens to hold (a "dest" the scripts would remove, any stray one) never reaches it.
    void scriptsGetOnlyTheEnvironmentTheyNeed_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("passed");
        for (const char* name : {"PATH", "HOME", "LANG", "LC_ALL", "TZ", "TMPDIR", "ZEPU_ROOT"})
            QTest::newRow(name) << QByteArray(name) << true;
        for (const char* name : {"dest", "work", "CDPATH", "ZEPU_STRAY"})
            QTest::newRow(name) << QByteArray(name) << false;
    }
    void scriptsGetOnlyTheEnvironmentTheyNeed() {
        QFETCH(QByteArray, name);
        QFETCH(bool, passed);
        TestRoot root;
        const SetVariable variable(name);
        const QString value = qEnvironmentVariable(name.constData());
        QFile script(root.objFolder() + "/ENV.sh");
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("printf '%s\\n' \"${" + name + "-(unset)}\"\n");
        script.close();
        QStringList lines;
        const int code = DesktopShell().runBatchToEnd("C:\\@ZEPU\\@OBJ\\ENV.BAT", {},
                                                      [&](const QString& l) { lines << l; });
        QCOMPARE(code, 0);
        QCOMPARE(lines, QStringList{passed ? value : "(unset)"});
    }
};

ZEPU_TEST_CLASS(ShellTest)
#include "ShellTest.moc"
