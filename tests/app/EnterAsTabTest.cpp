#include "screens/EnterAsTab.h"
#include "support/Keys.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using zepu::screens::EnterAsTab;

namespace {
// A window with one control of each kind in tab order, ending with a line edit that notes whether
// the focus came to it by Enter.
struct Window {
    QDialog dialog;
    QLineEdit* first = new QLineEdit(&dialog);
    QCheckBox* check = new QCheckBox(QStringLiteral("帳票"), &dialog);
    QRadioButton* radio = new QRadioButton(QStringLiteral("科目"), &dialog);
    QPushButton* button = new QPushButton(QStringLiteral("検索(F5)"), &dialog);
    QLineEdit* last = new QLineEdit(&dialog);
    int clicks = 0;
    QList<bool> arrivedWithEnter;

    explicit Window(bool enterAsTab) {
        dialog.setProperty("zepuEnterAsTab", enterAsTab);
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{first, check, radio, button, last})
            layout->addWidget(w);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        last->installEventFilter(&recorder);
        recorder.window = this;
        EnterAsTab::install();
        zepu::test::activate(&dialog);
    }

    struct Recorder : QObject {
        Window* window = nullptr;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::FocusIn) window->arrivedWithEnter << EnterAsTab::leftWithEnter();
            return false;
        }
    } recorder;
};
} // namespace

class EnterAsTabTest : public QObject {
    Q_OBJECT
private slots:
    // In a screen's window Enter moves on from any control but a push button; check and radio boxes
    // are not toggled by it.
    void enterMovesOnFromEveryOtherControl_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("line edit") << 0 << int(Qt::Key_Return) << 1;
        QTest::newRow("check box") << 1 << int(Qt::Key_Return) << 2;
        QTest::newRow("radio button") << 2 << int(Qt::Key_Return) << 3;
        QTest::newRow("keypad Enter") << 1 << int(Qt::Key_Enter) << 2;
    }
    void enterMovesOnFromEveryOtherControl() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        Window w(true);
        const QList<QWidget*> order{w.first, w.check, w.radio, w.button};
        order[from]->setFocus();
        QTest::keyClick(order[from], Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), order[to]);
        QVERIFY(!w.check->isChecked());
        QVERIFY(!w.radio->isChecked());
        QCOMPARE(w.clicks, 0);
    }

    // A field's exit can tell a move by Enter from one by Tab; the record holds during the move only.
    void theMoveIsRecordedAsEnter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("withEnter");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << false;
    }
    void theMoveIsRecordedAsEnter() {
        QFETCH(int, key);
        QFETCH(bool, withEnter);
        Window w(true);
        w.button->setFocusPolicy(Qt::NoFocus); // as a function button, out of the tab order
        w.radio->setFocus();
        QTest::keyClick(w.radio, Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), w.last);
        QCOMPARE(w.arrivedWithEnter, QList<bool>{withEnter});
        QVERIFY(!EnterAsTab::leftWithEnter());
    }

    // Enter on a push button clicks it and keeps the focus, in a screen's window and in any other.
    void enterClicksAPushButton_data() {
        QTest::addColumn<bool>("enterAsTab");
        QTest::newRow("screen window") << true;
        QTest::newRow("other window") << false;
    }
    void enterClicksAPushButton() {
        QFETCH(bool, enterAsTab);
        Window w(enterAsTab);
        w.button->setFocus();
        QTest::keyClick(w.button, Qt::Key_Return);
        QCOMPARE(w.clicks, 1);
        QCOMPARE(QApplication::focusWidget(), w.button);
    }

    // Outside the screens' windows Enter in any other control stays where it is.
    void otherWindowsKeepTheirEnter() {
        Window w(false);
        w.check->setFocus();
        QTest::keyClick(w.check, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.check);
    }
};

ZEPU_TEST_CLASS(EnterAsTabTest)
#include "EnterAsTabTest.moc"
