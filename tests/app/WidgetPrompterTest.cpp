#include "app/WidgetPrompter.h"
#include "screens/EnterAsTab.h"
#include "screens/WindowFit.h"
#include "support/Keys.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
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

    // A message taller than the screen (a run's warning naming dozens of accounts) scrolls inside a
    // box that fits the screen's available area, its OK button on the box; a short one does not.
    void longMessagesScrollInsideTheScreen_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("64 accounts") << 64 << true;
        QTest::newRow("short") << 3 << false;
    }
    void longMessagesScrollInsideTheScreen() {
        QFETCH(int, lines);
        QFETCH(bool, scrolls);
        QStringList text{QStringLiteral("金額があるのに集計位置のない科目は決算書に載りません")};
        for (int i = 1; i <= lines; ++i)
            text << QStringLiteral("%1-000 科目%2 1,000 損益計算書").arg(4000 + i).arg(i);
        WidgetPrompter dialogs;
        QSize room, shown;
        QScrollArea* scroll = nullptr;
        int scrollRange = 0;
        QString scrolled;
        bool okOnTheBox = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) qFatal("no message box");
            room = zepu::screens::availableRoom(box);
            shown = box->size();
            scroll = box->findChild<QScrollArea*>(QStringLiteral("messageScroll"));
            if (scroll) {
                scrollRange = scroll->verticalScrollBar()->maximum();
                scrolled = qobject_cast<QLabel*>(scroll->widget())->text();
            }
            QAbstractButton* ok = box->buttons().value(0);
            okOnTheBox = box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
            QTest::keyClick(ok, Qt::Key_Space);
        });
        dialogs.show(
            {"青色申告決算書", text.join(QLatin1Char('\n')), MessageIcon::Warning, MessageButtons::Ok});
        QVERIFY2(shown.height() <= room.height() && shown.width() <= room.width(),
                 qPrintable(QStringLiteral("%1x%2 in %3x%4")
                                .arg(shown.width())
                                .arg(shown.height())
                                .arg(room.width())
                                .arg(room.height())));
        QVERIFY(okOnTheBox);
        QCOMPARE(scroll != nullptr, scrolls);
        if (!scrolls) return;
        QVERIFY(scrollRange > 0);
        QCOMPARE(scrolled, text.join(QLatin1Char('\n')));
    }

    // A message taller than the screen scrolls by keyboard from the box's first focus, which shows
    // on the text: PageDown, Down and End go down, Up, PageUp and Home back. Tab still reaches the
    // buttons, and Enter and Escape answer as before: the first button, or the one that says no.
    void longMessageScrollsByKeyboard_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK, Enter") << int(MessageButtons::Ok) << int(Qt::Key_Return) << int(Answer::Ok);
        QTest::newRow("OK, Escape") << int(MessageButtons::Ok) << int(Qt::Key_Escape) << int(Answer::Ok);
        QTest::newRow("yes or no, Enter")
            << int(MessageButtons::YesNo) << int(Qt::Key_Return) << int(Answer::Yes);
        QTest::newRow("yes or no, Escape")
            << int(MessageButtons::YesNo) << int(Qt::Key_Escape) << int(Answer::No);
    }
    void longMessageScrollsByKeyboard() {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(int, answer);
        zepu::screens::EnterAsTab::install(); // as in the program, where every screen installs it
        QStringList text{QStringLiteral("金額があるのに集計位置のない科目は決算書に載りません")};
        for (int i = 1; i <= 200; ++i) // pages of them
            text << QStringLiteral("%1-000 科目%2 1,000 損益計算書").arg(4000 + i).arg(i);
        WidgetPrompter dialogs;
        bool firstFocus = false;
        QList<int> positions, expected;
        QList<bool> frameShown;
        QString tabbedTo;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) qFatal("no message box");
            zepu::test::activate(box);
            auto* scroll = box->findChild<QScrollArea*>(QStringLiteral("messageScroll"));
            firstFocus = scroll && QApplication::focusWidget() == scroll;
            if (!firstFocus) return QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            const QScrollBar* bar = scroll->verticalScrollBar();
            const int page = bar->pageStep(), step = bar->singleStep(), end = bar->maximum();
            expected = {page, page + step, page, 0, end, 0};
            for (const Qt::Key k :
                 {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
                QTest::keyClick(QApplication::focusWidget(), k);
                positions << bar->value();
            }
            // The frame's left edge, in the highlight colour while the text has the focus only.
            const auto edge = [scroll] {
                return scroll->grab().toImage().pixelColor(0, scroll->height() / 2) ==
                       scroll->palette().color(QPalette::Highlight);
            };
            frameShown << edge();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            tabbedTo = QString::fromLatin1(QApplication::focusWidget()->metaObject()->className());
            frameShown << edge();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
            frameShown << edge();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        });
        const Answer got = dialogs.show(
            {"青色申告決算書", text.join(QLatin1Char('\n')), MessageIcon::Warning, MessageButtons(buttons)});
        QVERIFY(firstFocus);
        QVERIFY(expected.at(0) > 0 && expected.at(4) > expected.at(1));
        QCOMPARE(positions, expected);
        QCOMPARE(frameShown, (QList<bool>{true, false, true}));
        QCOMPARE(tabbedTo, QStringLiteral("QPushButton"));
        QCOMPARE(int(got), answer);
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
