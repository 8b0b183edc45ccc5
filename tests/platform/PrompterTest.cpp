#include "platform/Prompter.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"

#include <QTest>

using zepu::platform::MessageIcon;
using zepu::platform::Prompter;

class PrompterTest : public QObject {
    Q_OBJECT
private slots:
    // The error box adds a full stop after an English text only; a Japanese sentence ends as written.
    void errorBoxEnding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Japanese") << "データモジュールがありません"
                                  << "データモジュールがありません";
        QTest::newRow("Japanese with 。") << "終了しました。"
                                          << "終了しました。";
        QTest::newRow("Japanese after a path") << "/x/おしらせ.txt を開けません"
                                               << "/x/おしらせ.txt を開けません";
        QTest::newRow("number in brackets") << "ログファイルの追加に失敗しました(10)"
                                            << "ログファイルの追加に失敗しました(10)";
        QTest::newRow("driver text") << "disk full"
                                     << "disk full.";
        QTest::newRow("driver text with stop") << "disk full."
                                               << "disk full.";
    }
    void errorBoxEnding() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        zepu::test::ScriptedPrompter prompter;
        Prompter::error(text);
        QCOMPARE(prompter.texts(), QStringList{shown});
        QCOMPARE(prompter.shown.first().icon, MessageIcon::Error);
    }

    // With no dialogs installed nothing can be asked: the text goes to the log and questions get no.
    void withoutDialogsQuestionsAreDeclined() {
        QTest::ignoreMessage(QtWarningMsg, "題 消してよろしいですか？");
        QVERIFY(!Prompter::confirm("題", "消してよろしいですか？"));
        QVERIFY(Prompter::current().saveFileName({"保存", "a.xlsx", ""}).isEmpty());
        QVERIFY(!Prompter::current().choosePrinter().accepted);
    }
};

ZEPU_TEST_CLASS(PrompterTest)
#include "PrompterTest.moc"
