#include "app/WidgetPrompter.h"
#include "screens/EnterAsTab.h"
#include "screens/Look.h"
#include "screens/WindowFit.h"
#include "support/Keys.h"
#include "support/TestMain.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QtMath>

using zepu::app::WidgetPrompter;
using zepu::platform::Answer;
using zepu::platform::MessageButtons;
using zepu::platform::MessageIcon;

namespace {
// Long messages are tried on the sizes of screens they are read on.
const QList<QSize> testScreens{{1280, 900}, {1366, 768}};
[[maybe_unused]] const int screensRegistered = zepu::test::registerScreens(testScreens);

// What a message box shows its text in: its own label, a text view at the box's size (a line that
// would run past the label's edge), or a text view that scrolls.
enum Shown { Label, Wrapped, Scrolls };

// What a screen reader finds under `parent` that is not shown and still holds `text`.
QStringList hiddenHolders(QAccessibleInterface* parent, const QString& text) {
    QStringList found;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (!child) continue;
        QString held = child->text(QAccessible::Name) + child->text(QAccessible::Value) +
                       child->text(QAccessible::Description);
        if (QAccessibleTextInterface* t = child->textInterface()) held += t->text(0, t->characterCount());
        if (child->state().invisible && held.contains(text))
            found << QString::fromLatin1(child->object()->metaObject()->className());
        found += hiddenHolders(child, text);
    }
    return found;
}
} // namespace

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

    // A box fits the available area of the screen it shows on, its buttons on it. It measures its
    // text as wrapped at its width: where that is taller than the room, the text scrolls, wrapped
    // again at the width the text view shows, a run without a break (numbers, a path) broken
    // anywhere, so no line reaches past the visible area. A short message is the plain box. The
    // box takes its parent's screen without turning the parent's widgets into native windows. A
    // screen reader finds the text in the widget that shows it and in no hidden one.
    void messagesFitTheScreen_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("screen"); // none: the primary one, no parent window
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("shows"); // Label, Wrapped or Scrolls
        const QString heading = QStringLiteral("金額があるのに集計位置のない科目は決算書に載りません");
        QStringList accounts{heading}, wide{heading}, wider{heading}, codes{heading};
        for (int i = 1; i <= 64; ++i)
            accounts << QStringLiteral("%1-000 科目%2 1,000 損益計算書").arg(4000 + i).arg(i);
        // Full-width text with its usual break chances, and runs of "ー" and digits without one.
        const QString phrase = QStringLiteral("青色申告決算書の４ページ目は、設定された行名ーーーの科目を");
        const auto fullWidth = [&](int n) {
            QString line;
            while (line.size() < n)
                line += phrase;
            return line.left(n);
        };
        for (int i = 0; i < 30; ++i)
            wide << fullWidth(60);
        for (int i = 0; i < 20; ++i)
            wider << fullWidth(120);
        QStringList numbers;
        for (int i = 4001; i <= 4030; ++i)
            numbers << QString::number(i);
        for (int i = 0; i < 40; ++i)
            codes << QStringLiteral("科目コード") + numbers.join(QLatin1Char(','));
        // A run without a break point in a short message: a folder named in a settings file.
        const QString path =
            QStringLiteral("テンプレートファイル /root/@ZEPU/Template%1/AP6010XL.xlsx がありません。")
                .arg(QString(190, QLatin1Char('X')));
        const int ok = int(MessageButtons::Ok), yesNo = int(MessageButtons::YesNo);
        const int label = Label, wrapped = Wrapped, scrolls = Scrolls;
        for (const QSize& screen : testScreens) {
            const QString at = QStringLiteral(" on %1x%2").arg(screen.width()).arg(screen.height());
            QTest::addRow("64 short lines%s", qPrintable(at))
                << accounts.join('\n') << screen << ok << scrolls;
            QTest::addRow("30 lines of 60%s", qPrintable(at))
                << wide.join('\n') << screen << yesNo << scrolls;
            QTest::addRow("20 lines of 120%s", qPrintable(at)) << wider.join('\n') << screen << ok << scrolls;
            QTest::addRow("numbers without a break%s", qPrintable(at))
                << codes.join('\n') << screen << yesNo << scrolls;
            QTest::addRow("short%s", qPrintable(at)) << wide.mid(0, 3).join('\n') << screen << yesNo << label;
            QTest::addRow("a long path%s", qPrintable(at)) << path << screen << ok << wrapped;
        }
        QTest::newRow("64 short lines, no parent") << accounts.join('\n') << QSize() << ok << scrolls;
        QTest::newRow("short, no parent") << heading << QSize() << ok << label;
        QTest::newRow("a long path, no parent") << path << QSize() << yesNo << wrapped;
    }
    void messagesFitTheScreen() {
        QFETCH(QString, text);
        QFETCH(QSize, screen);
        QFETCH(int, buttons);
        QFETCH(int, shows);
        QScreen* shownOn = QGuiApplication::primaryScreen();
        QWidget window;
        auto* fields = new QVBoxLayout(&window); // a screen's widgets, which the box leaves as they are
        fields->addWidget(new QLabel(QStringLiteral("科目コード")));
        fields->addWidget(new QLineEdit);
        if (screen.isValid()) {
            for (QScreen* s : QGuiApplication::screens())
                if (s->geometry().size() == screen) shownOn = s;
            if (shownOn->geometry().size() != screen) QSKIP("the screens are set up offscreen only");
            window.setScreen(shownOn);
            window.setGeometry(
                QRect(shownOn->availableGeometry().topLeft() + QPoint(40, 40), QSize(300, 200)));
            QVERIFY(zepu::test::activate(&window));
        }
        const QRect area = shownOn->availableGeometry();
        const MessageButtons kind = MessageButtons(buttons);
        WidgetPrompter dialogs;
        QRect box, viewRect, iconRect;
        QList<QRect> buttonRects;
        QSize boxSize;
        const QTextDocument* document = nullptr;
        QString scrolled, accessibleValue, accessibleText;
        QStringList hidden;
        int viewportWidth = 0, viewportHeight = 0, scrollRange = 0, fontSize = 0;
        qreal textWidth = 0, widestLine = 0, documentHeight = 0;
        bool labelShown = false, viewShown = false, textFocused = false;
        QTimer::singleShot(0, [&] {
            auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!shown) qFatal("no message box");
            box = shown->frameGeometry();
            boxSize = shown->size();
            for (QAbstractButton* b : shown->buttons())
                buttonRects << QRect(b->mapTo(shown, QPoint(0, 0)), b->size());
            labelShown = shown->findChild<QLabel*>("qt_msgbox_label")->isVisible();
            iconRect = shown->findChild<QLabel*>("qt_msgboxex_icon_label")->geometry();
            hidden = hiddenHolders(QAccessible::queryAccessibleInterface(shown), text.section('\n', 0, 0));
            if (auto* view = shown->findChild<QTextEdit*>(QStringLiteral("messageText"))) {
                viewRect = QRect(view->mapTo(shown, QPoint(0, 0)), view->size());
                viewShown = view->isVisible();
                scrollRange = view->verticalScrollBar()->maximum();
                viewportWidth = view->viewport()->width();
                viewportHeight = view->viewport()->height();
                textFocused = shown->focusWidget() == view;
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
                accessibleValue = accessible->text(QAccessible::Value);
                if (QAccessibleTextInterface* t = accessible->textInterface())
                    accessibleText = t->text(0, t->characterCount());
                document = view->document();
                scrolled = document->toPlainText();
                fontSize = document->defaultFont().pixelSize();
                textWidth = document->textWidth();
                documentHeight = document->size().height();
                for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
                    for (int i = 0; i < b.layout()->lineCount(); ++i) {
                        const QTextLine line = b.layout()->lineAt(i);
                        widestLine = std::max(widestLine, line.x() + line.naturalTextWidth());
                    }
            }
            QTest::keyClick(shown->buttons().value(0), Qt::Key_Escape);
        });
        dialogs.show({"青色申告決算書", text, MessageIcon::Warning, kind});
        for (const QWidget* w : window.findChildren<QWidget*>())
            QVERIFY2(!w->testAttribute(Qt::WA_NativeWindow), w->metaObject()->className());
        QVERIFY2(area.contains(box), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                                                    .arg(box.x())
                                                    .arg(box.y())
                                                    .arg(box.width())
                                                    .arg(box.height())
                                                    .arg(area.x())
                                                    .arg(area.y())
                                                    .arg(area.width())
                                                    .arg(area.height())));
        QCOMPARE(buttonRects.size(), kind == MessageButtons::YesNo ? 2 : 1);
        for (const QRect& b : buttonRects)
            QVERIFY(QRect(QPoint(0, 0), boxSize).contains(b));
        QCOMPARE(!viewRect.isNull(), shows != Label);
        QCOMPARE(labelShown, shows == Label);
        QCOMPARE(hidden, QStringList());
        if (shows == Label) {
            // As the plain box shows it on that screen.
            QMessageBox plain(screen.isValid() ? &window : nullptr);
            plain.setScreen(shownOn);
            plain.setFont(zepu::screens::Look::screenFont());
            plain.setWindowTitle("青色申告決算書");
            plain.setText(text);
            plain.setIcon(QMessageBox::Warning);
            if (kind == MessageButtons::YesNo) {
                plain.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
                plain.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
            } else {
                plain.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
            }
            plain.show();
            QCOMPARE(boxSize, plain.size());
            return;
        }
        QVERIFY(QRect(QPoint(0, 0), boxSize).contains(viewRect));
        QVERIFY(!viewRect.intersects(iconRect)); // beside the icon, where the label was
        QVERIFY(viewShown);
        QCOMPARE(scrolled, text);
        QCOMPARE(accessibleValue, text);
        QCOMPARE(accessibleText, text);
        QCOMPARE(fontSize, 16);
        QCOMPARE(scrollRange > 0, shows == Scrolls);             // taller than its area: it does scroll
        QCOMPARE(textFocused, shows == Scrolls);                 // else the buttons keep the keys
        QVERIFY(viewportHeight + scrollRange >= documentHeight); // to its last line
        if (shows == Wrapped) QCOMPARE(viewportHeight, qCeil(documentHeight)); // and no taller
        QVERIFY2(textWidth <= viewportWidth && widestLine <= viewportWidth,
                 qPrintable(QStringLiteral("text %1, widest line %2, viewport %3")
                                .arg(textWidth)
                                .arg(widestLine)
                                .arg(viewportWidth)));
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
            auto* view = box->findChild<QTextEdit*>(QStringLiteral("messageText"));
            firstFocus = view && QApplication::focusWidget() == view;
            if (!firstFocus) return QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            const QScrollBar* bar = view->verticalScrollBar();
            const int page = bar->pageStep(), step = bar->singleStep(), end = bar->maximum();
            expected = {page, page + step, page, 0, end, 0};
            for (const Qt::Key k :
                 {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Home}) {
                QTest::keyClick(QApplication::focusWidget(), k);
                positions << bar->value();
            }
            // The frame's left edge, in the highlight colour while the text has the focus only.
            const auto edge = [view] {
                return view->grab().toImage().pixelColor(0, view->height() / 2) ==
                       view->palette().color(QPalette::Highlight);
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
