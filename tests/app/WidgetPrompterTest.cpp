#include "app/WidgetPrompter.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using zepu::app::WidgetPrompter;
using zepu::platform::Answer;
using zepu::platform::MessageButtons;
using zepu::platform::MessageIcon;

class WidgetPrompterTest : public QObject {
    Q_OBJECT
private slots:
    // A message box reads in the screens' 16-pixel font, and Enter on its focused button answers.
    void messageBoxesUseTheScreensFont_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(MessageButtons::Ok) << "OK" << int(Answer::Ok);
        QTest::newRow("yes or no") << int(MessageButtons::YesNo) << "いいえ(&N)" << int(Answer::No);
    }
    void messageBoxesUseTheScreensFont() {
        QFETCH(int, buttons);
        QFETCH(QString, focused);
        QFETCH(int, answer);
        WidgetPrompter dialogs;
        QList<QFont> fonts;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) qFatal("no message box");
            fonts << box->findChild<QLabel*>("qt_msgbox_label")->font();
            QPushButton* target = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                fonts << b->font();
                if (b->text() == focused) target = qobject_cast<QPushButton*>(b);
            }
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
        });
        const Answer got = dialogs.show(
            {"農業簿記システム", "削除してよろしいですか？", MessageIcon::Question, MessageButtons(buttons)});
        QCOMPARE(int(got), answer);
        QVERIFY(fonts.size() >= 2);
        for (const QFont& f : fonts) {
            QCOMPARE(f.pixelSize(), 16);
            QCOMPARE(f.families().value(0), QStringLiteral("Meiryo UI"));
        }
    }

    // A run reports faster than the progress window is brought up to date; the window still closes
    // on the run's last count.
    void progressClosesOnTheLastCount() {
        struct CloseWatch : QObject {
            QString label = QStringLiteral("<not closed>");
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Close) label = static_cast<QProgressDialog*>(o)->labelText();
                return false;
            }
        } watch;
        WidgetPrompter dialogs;
        for (int i = 1; i <= 50; ++i) {
            dialogs.progress("仕訳帳", QStringLiteral("%1件目を処理しました").arg(i), i, 0);
            if (i == 1)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<QProgressDialog*>(w)) w->installEventFilter(&watch);
        }
        dialogs.progressEnd();
        QCOMPARE(watch.label, QStringLiteral("50件目を処理しました"));
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QProgressDialog*>(w));
    }
};

ZEPU_TEST_CLASS(WidgetPrompterTest)
#include "WidgetPrompterTest.moc"
