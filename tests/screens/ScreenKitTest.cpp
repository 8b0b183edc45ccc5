// The step machine's building blocks, proved on a small screen declared here: entry steps over sets
// of panels, a panel that keeps its colour, a step that does not wait, a declared confirmation,
// field exits on any leave, in some steps only and during the confirmation, and keys as data.
#include "data/DataModule.h"
#include "screens/Look.h"
#include "screens/Screen.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace zepu::screens;
using namespace zepu::test;
using zepu::platform::winColor;

namespace {

class ProbeScreen : public Screen {
public:
    QWidget* key = nullptr;
    QWidget* lines = nullptr;
    QWidget* fixed = nullptr;
    QLineEdit* unit = nullptr;
    QLineEdit* unitName = nullptr;
    QLineEdit* amount = nullptr;
    QLineEdit* note = nullptr;
    QStringList ran;  // the steps and exits that ran, in order
    QStringList keys; // what the screen's own key work saw

    ProbeScreen() : Screen(QStringLiteral("PROBEFRM"), QStringLiteral("試験"), nullptr) {
        key = addInputPanel(QStringLiteral("PNL020"), 40);
        lines = addInputPanel(QStringLiteral("PNL030"), 40);
        fixed = addInputPanel(QStringLiteral("PNL040"), 40, PanelColouring::Fixed);
        unit = edit(key, "fmiTANe");
        unitName = edit(key, "fmoTANNMe");
        unitName->setReadOnly(true);
        amount = edit(lines, "fmiKINe");
        note = edit(fixed, "fmiMEMe");
        // Where a panel ends, an edit of its own keeps Enter inside it.
        edit(lines, "fmiDMY03e");
        edit(fixed, "fmiDMY04e");
        // The name of the unit shows however the field is left; Enter also ends the key step.
        addFieldExit(unit,
                     {.on = FieldExit::On::AnyLeave, .work = [this] { lookUpUnit(); }, .runsMachine = false});
        addFieldExit(unit, {.column = QStringLiteral("TAN")});
        addFieldExit(amount,
                     {.column = QStringLiteral("KIN"), .when = [this] { return step() == Step::DSP2; }});
        addFieldExit(note, {.on = FieldExit::On::AnyLeave,
                            .work = [this] { ran << QStringLiteral("note exit"); },
                            .runsMachine = false,
                            .duringConfirmation = true});
        buildFunctionKeys(
            {{{.number = 2, .caption = QStringLiteral("更新(F2)"), .action = runStep(Step::CTL9)},
              {.number = 3, .caption = QStringLiteral("終了(F3)"), .action = closeScreen()},
              {.number = 12, .caption = QStringLiteral("戻る(F12)"), .action = runWaitingStep()},
              {.number = 14, .caption = QStringLiteral("複写(F14)"), .action = callThenRun([this] {
                                                                         keys << QStringLiteral(
                                                                                     "copy before ") +
                                                                                     lastKey().text();
                                                                     })}}});
        addStep(Step::CLR, [this] { trace(Step::CLR), goTo(Step::CTL1); });
        addStep(Step::CTL1, [this] {
            trace(Step::CTL1);
            enter({.enabled = {key, fixed},
                   .active = {key, fixed},
                   .focus = unit,
                   .keysOff = {2},
                   .check = Step::DSP1});
        });
        addStep(Step::DSP1, [this] {
            trace(Step::DSP1);
            checkStep(
                Step::CLR,
                [this] {
                    if (unit->text().isEmpty()) markError(QStringLiteral("会計単位を入力して下さい"), unit);
                },
                [] { return Step::CTL2; });
        });
        addStep(Step::CTL2, [this] {
            trace(Step::CTL2);
            enter(
                {.enabled = {lines}, .active = {lines}, .focus = amount, .keysOn = {2}, .check = Step::DSP2});
        });
        addStep(Step::DSP2, [this] {
            trace(Step::DSP2);
            checkStep(
                Step::CLR, [] {}, [] { return Step::CTL3; });
        });
        // A line step that goes on without waiting.
        addStep(Step::CTL3, [this] {
            trace(Step::CTL3);
            enter({.enabled = {lines}, .active = {lines}, .check = Step::DSP3, .waits = false});
        });
        addStep(Step::DSP3, [this] {
            trace(Step::DSP3);
            goTo(Step::CTL9);
        });
        addStep(Step::CTL9, [this] {
            trace(Step::CTL9);
            confirm({.enabled = {fixed}, .keysOn = {12}, .keysOff = {2}, .next = Step::DSP5});
        });
        addStep(Step::DSP5, [this] {
            trace(Step::DSP5);
            if (lastKey() == Key::F12)
                goTo(Step::CTL2);
            else
                waitIn(Step::DSP5);
        });
        addStep(Step::END, [this] { waitIn(Step::END); });
    }

    bool markedRed(QWidget* w) const { return w->palette().color(QPalette::Base) == winColor(Look::error); }

private:
    QLineEdit* edit(QWidget* panel, const char* name) {
        if (!panel->layout()) new QHBoxLayout(panel);
        auto* e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(name));
        panel->layout()->addWidget(e);
        registerField(e);
        return e;
    }
    void trace(Step s) { ran << stepName(s); }
    void lookUpUnit() {
        ran << QStringLiteral("name");
        QSqlQuery q = zepu::data::DataModule::instance().exec(
            QStringLiteral("SELECT AATNM FROM AKTNA WHERE AATAN = ?"), {unit->text().toInt()});
        unitName->setText(q.next() ? q.value(0).toString() : QString());
    }
};

QColor windowOf(QWidget* w) {
    return w->palette().color(QPalette::Window);
}

struct Fixture : ScreenFixture<ProbeScreen> {
    Fixture()
        : ScreenFixture(unitRows({{1, "本店"}}), [] {
              auto* s = new ProbeScreen;
              s->start(Step::CLR);
              return s;
          }) {}
};

} // namespace

class ScreenKitTest : public QObject {
    Q_OBJECT
private slots:
    // The entry step enables and colours its declared panels; the fixed panel keeps its colour.
    void entryStepsDeclarePanels() {
        Fixture t;
        ProbeScreen& s = *t.screen;
        QCOMPARE(s.step(), Step::DSP1);
        QVERIFY(s.key->isEnabled() && s.fixed->isEnabled() && !s.lines->isEnabled());
        QCOMPARE(windowOf(s.key), winColor(Look::activePanel));
        QCOMPARE(windowOf(s.fixed), winColor(Look::idlePanel));
        QCOMPARE(windowOf(s.lines), winColor(Look::idlePanel));
        QVERIFY(!s.functionButton(2)->isEnabled());
        t.enter("fmiTANe", "1");
        QCOMPARE(s.step(), Step::DSP2);
        QVERIFY(!s.key->isEnabled() && s.lines->isEnabled());
        QCOMPARE(windowOf(s.key), winColor(Look::idlePanel));
        QCOMPARE(windowOf(s.lines), winColor(Look::activePanel));
        QCOMPARE(t.focusName(), QStringLiteral("fmiKINe"));
        QVERIFY(s.functionButton(2)->isEnabled());
    }

    // Tab fills the name box and runs no step; Enter fills it and then runs the check step.
    void anyLeaveLooksUpTheNameEnterAlsoRunsTheStep() {
        Fixture t;
        ProbeScreen& s = *t.screen;
        s.ran.clear();
        retype(s.unit, "1");
        t.key(Qt::Key_Tab);
        QCOMPARE(s.unitName->text(), QStringLiteral("本店"));
        QCOMPARE(s.ran, QStringList{QStringLiteral("name")});
        QCOMPARE(s.step(), Step::DSP1);
        t.enter("fmiTANe", "");
        QCOMPARE(s.unitName->text(), QString());
        QCOMPARE(s.ran, (QStringList{"name", "name", "DSP1"}));
        QVERIFY(s.markedRed(s.unit));
        QCOMPARE(s.messageLine(), QStringLiteral("会計単位を入力して下さい"));
    }

    // CTL3 goes on into its check step without waiting; the confirmation turns on and off what it
    // declares and goes on into its own display step.
    void stepsThatDoNotWaitAndADeclaredConfirmation() {
        Fixture t;
        ProbeScreen& s = *t.screen;
        t.enter("fmiTANe", "1");
        s.ran.clear();
        t.key(Qt::Key_F2);
        QCOMPARE(s.ran, (QStringList{"CTL9", "DSP5"}));
        s.ran.clear();
        t.enter("fmiKINe", "100"); // nothing runs: the panel is disabled
        QCOMPARE(s.step(), Step::DSP5);
        QVERIFY(!s.functionButton(2)->isEnabled());
        QVERIFY(s.fixed->isEnabled() && !s.lines->isEnabled());
        t.key(Qt::Key_F12);
        QCOMPARE(s.ran, (QStringList{"DSP5", "CTL2"}));
        t.enter("fmiKINe", "100");
        QCOMPARE(s.ran, (QStringList{"DSP5", "CTL2", "DSP2", "CTL3", "DSP3", "CTL9", "DSP5"}));
    }

    // An exit declared for some steps runs only there; one declared for the confirmation runs in it.
    void exitsRunInTheirStepsOnly() {
        Fixture t;
        ProbeScreen& s = *t.screen;
        s.note->setFocus();
        s.ran.clear();
        t.enter("fmiMEMe", "メモ"); // key step: the amount's exit is not the note's; the note's runs
        QCOMPARE(s.ran, QStringList{QStringLiteral("note exit")});
        t.enter("fmiTANe", "1");
        t.key(Qt::Key_F2);
        s.ran.clear();
        t.enter("fmiMEMe", "確認中");
        QCOMPARE(s.ran, QStringList{QStringLiteral("note exit")});
        QCOMPARE(s.step(), Step::DSP5);
    }

    // F14 does its work, then stores its code and runs the waiting step, as F15 does.
    void f14StoresItsCodeAndRunsTheMachine() {
        Fixture t;
        ProbeScreen& s = *t.screen;
        retype(s.unit, "1");
        s.ran.clear();
        t.key(Qt::Key_F2, Qt::ShiftModifier);
        QCOMPARE(s.keys, QStringList{QStringLiteral("copy before ")});
        QCOMPARE(s.lastKey().text(), QStringLiteral("F14"));
        QCOMPARE(s.ran, (QStringList{"DSP1", "CTL2"}));
    }
};

ZEPU_TEST_CLASS(ScreenKitTest)
#include "ScreenKitTest.moc"
