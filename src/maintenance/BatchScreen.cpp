/*
 * A maintenance screen built entirely from a BatchDeclaration: one input panel with a heading, an
 * optional radio group and coloured lines, run through a fixed chain of steps. CLR leads to CTL1,
 * where the panel takes input. DSP1 either ends or moves on to the confirmation step CTL9. DSP9
 * asks the declared questions in order, runs the declared work and returns to CTL1. The work
 * receives the screen itself and uses choice, status and runBackup to read the choice, report and
 * run scripts.
 */
#include "maintenance/BatchScreen.h"

#include "maintenance/ScriptProgress.h"
#include "platform/WinColor.h"
#include "screens/Look.h"
#include "screens/RadioGroup.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zepu::maintenance {

using screens::EntryStep;
using screens::FunctionKey;
using screens::Step;
using screens::Look::activePanel;
using screens::Look::idlePanel;

namespace {
void colourText(QWidget* w, unsigned int colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, platform::winColor(colour));
    w->setPalette(p);
}

QLabel* label(const BatchText& t, QWidget* parent) {
    auto* l = new QLabel(t.text, parent);
    l->setWordWrap(true); // the hints carry this machine's paths, which may be long
    colourText(l, t.colour);
    l->setIndent(t.indent);
    return l;
}
} // namespace

// The screen is started at CLR before it is returned, so the caller gets a screen already in its
// first step.
BatchScreen* BatchScreen::open(BatchDeclaration declared, QWidget* owner) {
    auto* screen = new BatchScreen(std::move(declared), owner);
    screen->start(Step::CLR);
    return screen;
}

BatchScreen::BatchScreen(BatchDeclaration declared, QWidget* owner)
    : Screen(declared.formName, declared.caption, owner), declared_(std::move(declared)) {
    resize(636, 548);
    panel_ = addInputPanel(QStringLiteral("PNL020"));
    auto* l = new QVBoxLayout(panel_);
    l->setContentsMargins(24, 16, 24, 16);
    l->setSpacing(6);
    QLabel* heading = label(declared_.heading, panel_);
    heading->setFont(screens::Look::screenFont(21));
    l->addWidget(heading);
    if (declared_.choice) {
        auto* group = new QGroupBox(declared_.choice->title, panel_);
        group->setObjectName(QStringLiteral("rgbSND"));
        colourText(group, BatchColours::green);
        // choice_ stays null when the declaration has no choice; choice() and the CTL1 focus both
        // tell the two cases apart by that null.
        choice_ = screens::fillRadioGroup(group, declared_.choice->items, true);
        l->addWidget(group);
    }
    for (const BatchText& t : std::as_const(declared_.lines))
        l->addWidget(label(t, panel_));
    l->addStretch(1);

    buildFunctionKeys({screens::jobKeys({})});
    // F1 is a key only: these screens have no search button.
    functionButton(1)->hide();

    addStep(Step::CLR, [this] { goTo(Step::CTL1); });
    addStep(Step::CTL1, [this] {
        enter(EntryStep{.enabled = {panel_},
                        .active = {panel_},
                        .focus = choice_ ? choice_->checkedButton() : nullptr,
                        .keysOn = {3, 13},
                        .keysOff = {12},
                        .check = Step::DSP1});
    });
    addStep(Step::DSP1, [this] {
        if (!endOrGoBack(Step::CLR)) goTo(Step::CTL9);
    });
    addStep(Step::CTL9, [this] { confirm({.keysOn = {3, 12, 13}, .next = Step::DSP9}); });
    addStep(Step::DSP9, [this] { confirmation(); });
    addStep(Step::END, [this] {
        setLastKey(screens::Key::END);
        waitIn(Step::END);
    });
}

void BatchScreen::confirmation() {
    if (endOrGoBack(Step::CTL1)) return;
    // Every question must be answered yes; the first no returns to input at CTL1 without running
    // the work.
    for (const platform::Message& question : std::as_const(declared_.confirmations)) {
        if (!platform::Prompter::confirm(question.caption, question.text)) {
            goTo(Step::CTL1);
            return;
        }
    }
    // A failure leaves the screen here, in the confirmation step, for F13, F12 or F3.
    declared_.work(*this);
    goTo(Step::CTL1);
}

int BatchScreen::choice() const {
    return choice_ ? choice_->checkedId() : -1;
}

void BatchScreen::status(const QString& text) {
    showStatus(text);
}

void BatchScreen::status(const QString& text, unsigned int colour) {
    showStatus(text, colour);
    // repaint paints at once instead of waiting for the event loop, so the text is visible during
    // the synchronous work that follows.
    repaint();
}

BackupResult BatchScreen::runBackup(BackupKind kind, const QStringList& arguments, const QString& startText) {
    ScriptProgress progress(windowTitle(), startText, this);
    progress.show();
    // run returns only when the script has ended; each line it reports is appended to the progress
    // window.
    const BackupResult result =
        BackupRunner::run(kind, arguments, [&progress](const QString& line) { progress.addLine(line); });
    // Before finish the window refuses every close, so it stays up for the whole run.
    progress.finish();
    return result;
}

void BatchScreen::showBackupFailure(const QString& heading, const BackupResult& result) {
    QStringList text{heading, result.failure};
    const QStringList last = result.output.mid(std::max<qsizetype>(0, result.output.size() - 8));
    if (!last.isEmpty()) text << QString() << last;
    platform::Prompter::error(text.join(QLatin1Char('\n')));
}

} // namespace zepu::maintenance
