/*
 * Tests the main menu's buttons: captions, colours, fonts, geometry, and what each button does
 * when clicked or entered. Each menu is built from a ScreenTable of factories keyed by form id.
 * Tests either use a counting table whose dialogs accept themselves at once, or the program's real
 * table over a TestRoot with an open data module. A click on a button that opens a modal screen
 * does not return until that screen ends, so tests that must drive the screen queue a zero-delay
 * timer before the click; the timer then runs inside the screen's own event loop. The notice
 * button goes through a RecordingShell, and boxes go through a ScriptedPrompter, so both can be
 * checked afterwards.
 */
#include "app/MainMenu.h"
#include "app/ScreenTable.h"
#include "platform/WinColor.h"
#include "support/Keys.h"
#include "support/ScriptedPrompter.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using zepu::app::MainMenu;
using zepu::app::ScreenTable;
using zepu::test::RecordingShell;
using zepu::test::TestRoot;

namespace {
// A stand-in screen that counts how many were made and closes itself once shown.
struct Counter {
    // Raised by the factory each time the menu asks for a screen, so it counts opens rather than
    // shows.
    int created = 0;
    // Raised from each dialog's destroyed signal, so it matching created shows every screen was
    // freed after closing.
    int destroyed = 0;
    // Each dialog made, in order of creation.
    QList<QDialog*> seen;
};

// The table holds only `form`. Its factory parents the dialog to the menu's owner and captures
// `counter` by reference, so the Counter must outlive the menu and every screen it opens.
ScreenTable countingScreens(Counter& counter, const QString& form) {
    ScreenTable t;
    t.insert(form, [&counter](QWidget* owner) {
        auto* d = new QDialog(owner);
        ++counter.created;
        counter.seen << d;
        QObject::connect(d, &QObject::destroyed, [&counter] { ++counter.destroyed; });
        // The timer is tied to the dialog and fires once the menu's exec starts the modal loop, so
        // accept ends that loop at once and the click returns.
        QTimer::singleShot(0, d, &QDialog::accept);
        return d;
    });
    return t;
}

// Aborts the whole run on a missing button name, so a typo fails loudly here instead of as a null
// dereference later.
QPushButton* button(MainMenu& menu, const char* name) {
    auto* b = menu.findChild<QPushButton*>(QLatin1String(name));
    if (!b) qFatal("no button %s", name);
    return b;
}
} // namespace

class MenuTest : public QObject {
    Q_OBJECT
private slots:
    // One row per button on the two tab sheets: 19 in all. The other 3 of the menu's 22 buttons
    // (notice, backup, end) are checked in layoutOfTheMenu.
    void captionsColoursAndFonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        const QList<QPair<const char*, const char*>> rows = {{"btn101", "仕訳入力"},
                                                             {"btn201", "仕訳帳"},
                                                             {"btn202", "現金出納帳"},
                                                             {"btn203", "総勘定元帳"},
                                                             {"btn204", "残高試算表"},
                                                             {"btn205", "収支推移表"},
                                                             {"btn111", "青色申告決算書"},
                                                             {"btn112", "消費税計算書"},
                                                             {"btn301", "会計単位マスター"},
                                                             {"btn302", "科目マスター"},
                                                             {"btn303", "仕訳辞書マスター"},
                                                             {"btn304", "摘要辞書マスター"},
                                                             {"btn305", "科目残高ファイル"},
                                                             {"btn401", "次年度残高更新"},
                                                             {"btn402", "コントロールファイル"},
                                                             {"btn403", "集計設定"},
                                                             {"btn404", "データの初期化"},
                                                             {"btn405", "システムバックアップ"},
                                                             {"btn406", "名　称"}};
        // Names are ASCII, so Latin-1 is enough; captions hold Japanese, so they are decoded from
        // the UTF-8 literals.
        for (const auto& [n, c] : rows)
            QTest::newRow(n) << QString::fromLatin1(n) << QString::fromUtf8(c);
    }
    // An empty table is enough here, since only the buttons' look is read and nothing is opened.
    void captionsColoursAndFonts() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        MainMenu menu({});
        auto* b = button(menu, name.toLatin1().constData());
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->palette().color(QPalette::ButtonText), zepu::platform::winColor(16711680));
        QCOMPARE(b->font().families().value(0), QStringLiteral("Meiryo UI"));
        QVERIFY(!b->autoDefault());
    }

    // Whatever Japanese face stands in for "Meiryo UI", no caption is cut off: each line of each
    // caption is measured in the font the button really uses against the room inside its frame.
    void everyCaptionFitsItsButton() {
        MainMenu menu({});
        // Shown so the style and fonts are resolved as on screen before anything is measured.
        menu.show();
        const QList<QPushButton*> buttons = menu.findChildren<QPushButton*>();
        // Every button is measured, including those on the sheet that is not showing.
        QCOMPARE(buttons.size(), 22);
        for (QPushButton* b : buttons) {
            QStyleOptionButton option;
            option.initFrom(b);
            // The room is the style's contents rectangle for this button, which is narrower than
            // the button by its frame and margins.
            const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
            const QFontMetrics metrics(b->font());
            for (const QString& line : b->text().split('\n')) {
                const int width = metrics.horizontalAdvance(line);
                // On failure the message names the button, the line, both widths, and the family
                // and pixel size actually in use, so a font substitution can be seen.
                QVERIFY2(width <= room, qPrintable(QStringLiteral("%1 「%2」: %3 > %4 (%5, %6 px)")
                                                       .arg(b->objectName(), line)
                                                       .arg(width)
                                                       .arg(room)
                                                       .arg(QFontInfo(b->font()).family())
                                                       .arg(b->font().pixelSize())));
            }
        }
    }

    // Enter on a focused menu button opens its screen as a click does, the keypad's Enter too.
    void enterOnAMenuButtonOpensItsScreen_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    // Counter reaching both 1 and 1 shows that Enter opened exactly one screen and that it was
    // closed and freed.
    void enterOnAMenuButtonOpensItsScreen() {
        QFETCH(int, key);
        Counter counter;
        MainMenu menu(countingScreens(counter, "AX1010FRM"));
        zepu::test::activate(&menu);
        // btn301 is on the second sheet, so that sheet is brought up first; a button on a hidden
        // page could not take the focus.
        menu.findChild<QTabWidget*>("PNL102PAG")->setCurrentIndex(1);
        QPushButton* masters = button(menu, "btn301");
        masters->setFocus();
        // Confirms the focus really landed on the button, so the key goes to it and not elsewhere.
        QCOMPARE(QApplication::focusWidget(), masters);
        QTest::keyClick(masters, Qt::Key(key));
        QCOMPARE(counter.created, 1);
        QCOMPARE(counter.destroyed, 1);
    }

    // Fixed sizes: half-width buttons such as btn403 are 121 by 57 pixels, and full-width ones
    // such as btn101 are 249 by 57.
    void layoutOfTheMenu() {
        MainMenu menu({});
        QCOMPARE(menu.objectName(), QStringLiteral("MENU00FRM"));
        auto* pages = menu.findChild<QTabWidget*>("PNL102PAG");
        QCOMPARE(pages->count(), 2);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(pages->tabText(0), QStringLiteral(" ①仕訳入力・帳票印刷  "));
        QCOMPARE(pages->tabText(1), QStringLiteral(" ②マスター処理　"));
        QCOMPARE(button(menu, "btnOSHIRASE")->text(), QStringLiteral("お知らせ"));
        QCOMPARE(button(menu, "btnSAVE")->text().split('\n'), (QStringList{"データベース", "バックアップ"}));
        QCOMPARE(button(menu, "btnEND")->text(), QStringLiteral("終了"));
        QCOMPARE(button(menu, "btn403")->size(), QSize(121, 57));
        QCOMPARE(button(menu, "btn101")->size(), QSize(249, 57));
        QCOMPARE(menu.findChildren<QPushButton*>().size(), 22);
    }

    // Two clicks on the same button must call the factory twice, not reuse a kept screen.
    void aFreshScreenOnEveryClick() {
        TestRoot root;
        Counter counter;
        MainMenu menu(countingScreens(counter, "AX1010FRM"));
        menu.show();
        QTest::mouseClick(button(menu, "btn301"), Qt::LeftButton);
        QTest::mouseClick(button(menu, "btn301"), Qt::LeftButton);
        QCOMPARE(counter.created, 2);
        QCOMPARE(counter.destroyed, 2); // freed on close
    }

    // The real accounting unit screen: left in delete mode with a key typed, closed with F3, and
    // opened again, it starts afresh in modify mode with empty fields.
    void reopenedScreenStartsAfresh() {
        TestRoot root;
        auto dml = root.openDataModule();
        MainMenu menu(zepu::app::programScreens());
        menu.show();
        QStringList seen;
        // Queues the driving code before the click, because the click blocks in the screen's modal
        // loop. leaveDirty is copied into the timer's lambda.
        auto driveThenClose = [&](bool leaveDirty) {
            QTimer::singleShot(0, [&, leaveDirty] {
                QWidget* screen = QApplication::activeModalWidget();
                // If no modal screen appeared, nothing is recorded, and the comparison on `seen`
                // fails instead of the test hanging.
                if (!screen) return;
                zepu::test::activate(screen);
                auto* mode = screen->findChild<QPushButton*>("btnMOD");
                auto* key = screen->findChild<QLineEdit*>("fmiAATANe");
                // Records the mode button's caption and the key field before anything is changed,
                // so the second run shows the state left by the first.
                seen << mode->text() + "|" + key->text();
                if (leaveDirty) {
                    QTest::keyClick(screen, Qt::Key_F6);
                    key->setText("7");
                }
                // Closing through the F3 button, not done(), goes through the screen's own close
                // path.
                screen->findChild<QPushButton*>("btnF03")->click();
            });
            QTest::mouseClick(button(menu, "btn301"), Qt::LeftButton);
        };
        driveThenClose(true);
        driveThenClose(false);
        // Both openings show modify mode with an empty key, although the first was left in the
        // other mode with "7" typed.
        QCOMPARE(seen, (QStringList{"修　正|", "修　正|"}));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // "仕訳辞書マスター" opens the journal dictionary screen waiting on the accounting unit.
    void dictionaryButtonOpensItsScreen() {
        // The screen must open with the focus on its accounting unit field, fmiACTANe.
        TestRoot root;
        auto dml = root.openDataModule();
        MainMenu menu(zepu::app::programScreens());
        menu.show();
        QString seen;
        QTimer::singleShot(0, [&] {
            QWidget* screen = QApplication::activeModalWidget();
            if (!screen) return;
            zepu::test::activate(screen);
            seen = screen->objectName() + "|" + QApplication::focusWidget()->objectName();
            screen->findChild<QPushButton*>("btnF03")->click();
        });
        QTest::mouseClick(button(menu, "btn303"), Qt::LeftButton);
        QCOMPARE(seen, QStringLiteral("AX3010FRM|fmiACTANe"));
    }

    // Every button of the menu clicked on its tab sheet: the screen it opens (form id and caption, the
    // screen then closed with F3), or what else it does: the notice is handed to the shell, and
    // "消費税計算書" does nothing.
    void everyButtonOpensItsScreen_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page"); // tab sheet, -1 the bottom bar
        QTest::addColumn<QString>("opens");
        // An empty `opens` marks a button expected to open nothing and hand nothing to the shell,
        // so `seen` stays empty.
        const struct {
            const char* button;
            int page;
            const char* opens;
        } rows[] = {
            {"btn101", 0, "AI1010FRM 仕訳入力"},
            {"btn111", 0, "AP6010FRM 青色申告決算書"},
            {"btn112", 0, ""},
            {"btn201", 0, "AP1010FRM 仕訳帳"},
            {"btn202", 0, "AP2010FRM 現金出納帳"},
            {"btn203", 0, "AP3010FRM 総勘定元帳"},
            {"btn204", 0, "AP4010FRM 残高試算表"},
            {"btn205", 0, "AP5010FRM 収支推移表"},
            {"btn301", 1, "AX1010FRM 会計単位マスター"},
            {"btn302", 1, "AX2010FRM 科目マスター"},
            {"btn303", 1, "AX3010FRM 仕訳辞書マスター"},
            {"btn304", 1, "AX4010FRM 摘要辞書マスター"},
            {"btn305", 1, "AX5010FRM 科目残高"},
            {"btn401", 1, "AU1010FRM 科目残高更新"},
            {"btn402", 1, "AX7010FRM コントロールファイル"},
            {"btn403", 1, "AX6010FRM 集計設定ファイル"},
            {"btn404", 1, "AE1010FRM データの初期化"},
            {"btn405", 1, "ASA010FRM システム全体バックアップ"},
            {"btn406", 1, "AX8010FRM 名称マスター"},
            {"btnSAVE", -1, "AS1010FRM データベースバックアップ"},
            {"btnOSHIRASE", -1, "shell: /@ZEPU/@OBJ/おしらせ.txt"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.button) << QString::fromLatin1(r.button) << r.page << QString::fromUtf8(r.opens);
    }
    void everyButtonOpensItsScreen() {
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QString, opens);
        TestRoot root;
        zepu::test::ScriptedPrompter prompter;
        RecordingShell shell;
        auto dml = root.openDataModule();
        MainMenu menu(zepu::app::programScreens());
        zepu::test::activate(&menu);
        // The sheet is picked by clicking its tab, as a user would, so that the button is visible
        // before it is clicked.
        if (page >= 0) {
            QTabBar* tabs = menu.findChild<QTabWidget*>("PNL102PAG")->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
        }
        QPushButton* b = button(menu, name.toLatin1().constData());
        QVERIFY(b->isVisible());
        QStringList seen;
        QTimer::singleShot(0, &menu, [&] { // dropped with the menu when no screen opens
            auto* screen = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!screen) return;
            zepu::test::activate(screen);
            seen << screen->objectName() + " " + screen->windowTitle();
            // If F3 does not close the screen, the test records that and ends the screen with
            // done(), so the click returns and the failure shows in the comparison instead of as a
            // hang.
            zepu::test::press(screen, Qt::Key_F3);
            if (screen->isVisible()) {
                seen << "F3 left it open";
                screen->done(QDialog::Rejected);
            }
        });
        QTest::mouseClick(b, Qt::LeftButton);
        // The test root is stripped from each shell path, so the expected text does not depend on
        // where the root was made.
        for (const QString& path : std::as_const(shell.opened))
            seen << "shell: " + QString(path).remove(root.root());
        // Screen lines, the F3 note and shell paths are joined in order, so any extra entry makes
        // the text differ.
        QCOMPARE(seen.join(", "), opens);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(menu.isVisible());
    }

    // Only AS1010FRM is in the table, so a count of 1 shows btnSAVE asked for that form id.
    void backupButtonOpensItsScreen() {
        Counter counter;
        MainMenu menu(countingScreens(counter, "AS1010FRM"));
        menu.show();
        QTest::mouseClick(button(menu, "btnSAVE"), Qt::LeftButton);
        QCOMPARE(counter.created, 1);
    }

    void nothingOpensWhileFocusIsOnEnd() {
        Counter counter;
        MainMenu menu(countingScreens(counter, "AX1010FRM"));
        RecordingShell shell;
        menu.show();
        // The menu is made the active window so that setFocus really gives the End button the
        // focus.
        QApplication::setActiveWindow(&menu);
        button(menu, "btnEND")->setFocus();
        QCOMPARE(menu.focusWidget(), button(menu, "btnEND"));
        // click() fires the button without moving the focus, so the menu still sees the focus on
        // End and must open nothing.
        button(menu, "btn301")->click(); // triggered without moving the focus
        button(menu, "btnOSHIRASE")->click();
        QCOMPARE(counter.created, 0);
        QVERIFY(shell.opened.isEmpty());
        QVERIFY(menu.isVisible());
    }

    void noticeOpensTheNoticeFile() {
        TestRoot root;
        RecordingShell shell;
        MainMenu menu({});
        menu.show();
        QTest::mouseClick(button(menu, "btnOSHIRASE"), Qt::LeftButton);
        // The notice path is built under the test root: @ZEPU/@OBJ/おしらせ.txt.
        QCOMPARE(shell.opened, QStringList{root.root() + "/@ZEPU/@OBJ/おしらせ.txt"});
    }

    // Without a program to open it, the user learns where the notice is.
    void aNoticeThatCannotBeOpenedIsNamed() {
        TestRoot root;
        RecordingShell shell;
        // Makes the recording shell report that opening failed, which leads the menu to show the
        // path in a box.
        shell.opens = false;
        zepu::test::ScriptedPrompter prompter;
        MainMenu menu({});
        menu.show();
        QTest::mouseClick(button(menu, "btnOSHIRASE"), Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{root.root() + "/@ZEPU/@OBJ/おしらせ.txt を開けません"});
    }

    void taxStatementButtonDoesNothing() {
        Counter counter;
        MainMenu menu(countingScreens(counter, "AX1010FRM"));
        menu.show();
        // The button is enabled and clickable, yet asks the table for no screen.
        QVERIFY(button(menu, "btn112")->isEnabled());
        QTest::mouseClick(button(menu, "btn112"), Qt::LeftButton);
        QCOMPARE(counter.created, 0);
    }

    void endAndCloseBoxCloseWithoutQuestion() {
        zepu::test::ScriptedPrompter prompter;
        MainMenu menu({});
        menu.show();
        QTest::mouseClick(button(menu, "btnEND"), Qt::LeftButton);
        // End hides the menu. After it is shown again, close() must return true, and the prompter
        // must never have been asked anything, for either way of closing.
        QVERIFY(!menu.isVisible());
        menu.show();
        QVERIFY(menu.close());
        QVERIFY(prompter.shown.isEmpty());
    }
};

ZEPU_TEST_CLASS(MenuTest)
#include "MenuTest.moc"
