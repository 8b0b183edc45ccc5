#include "app/Startup.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using zepu::test::ScriptedPrompter;
using zepu::test::TestRoot;

// A start-up that cannot open its database shows the error's text and ends before any window.
class StartupTest : public QObject {
    Q_OBJECT
private slots:
    // Start-up leaves Qt's translation installed: taken away again so every test starts without it.
    void cleanup() {
        for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    // After start-up Qt's own texts, those of its file, printer and message dialogs, are Japanese.
    void qtDialogsSpeakJapanese() {
        TestRoot root;
        QFile::remove(root.databasePath()); // start-up ends early, after the translation is in
        ScriptedPrompter prompter;
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(zepu::app::runProgram(*qApp), 1);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Save"), QStringLiteral("保存"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("名前を付けて保存"));
        QDialogButtonBox box(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    }

    // Without Qt's translation file the program goes on with Qt's English texts.
    void aMissingQtTranslationIsNotFatal() {
        QTemporaryDir empty;
        QVERIFY(!zepu::app::loadQtTranslation(*qApp, empty.path()));
        QVERIFY(qApp->findChildren<QTranslator*>().isEmpty());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }

    void brokenDatabaseEndsBeforeAnyWindow_data() {
        QTest::addColumn<QString>("breakage");
        QTest::addColumn<QString>("shownText");
        QTest::newRow("missing file") << "remove"
                                      << "ZEPU_DB";
        QTest::newRow("no AKTNA") << "DROP TABLE AKTNA"
                                  << "AKTNA";
    }
    void brokenDatabaseEndsBeforeAnyWindow() {
        QFETCH(QString, breakage);
        QFETCH(QString, shownText);
        TestRoot root;
        const QByteArray before = [&] {
            if (breakage == "remove") return QByteArray();
            root.exec(breakage);
            QFile f(root.databasePath());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        if (breakage == "remove") QFile::remove(root.databasePath());
        ScriptedPrompter prompter;
        QCOMPARE(zepu::app::runProgram(*qApp), 1);
        QCOMPARE(prompter.shown.size(), 1);
        QCOMPARE(prompter.shown.first().icon, zepu::platform::MessageIcon::Error);
        QVERIFY2(prompter.shown.first().text.contains(shownText), qPrintable(prompter.shown.first().text));
        QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                             [](QWidget* w) { return w->isVisible(); }));
        // Nothing on disk changed: no file created, the broken one left as it was.
        if (breakage == "remove") {
            QVERIFY(!QFile::exists(root.databasePath()));
        } else {
            QFile f(root.databasePath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        }
    }
};

ZEPU_TEST_CLASS(StartupTest)
#include "StartupTest.moc"
