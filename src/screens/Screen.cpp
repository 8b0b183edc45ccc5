/*
 * Runs a dialog as a step machine. Steps registered with addStep run in a loop in run() until one
 * calls waitIn. Function keys, the mode button and fields left with Enter store a last key and run
 * the loop again. The window holds a scroll area around the form: the top bar, the body of input
 * panels and, once buildFunctionKeys has run, the key panel with the message line. Error marks
 * recolour fields and the message line. guarded turns failures into message boxes. The file-wide
 * runDepth keeps focus moves made during a run from counting as field exits.
 */
#include "screens/Screen.h"

#include "platform/AppError.h"
#include "platform/EraDate.h"
#include "platform/Prompter.h"
#include "screens/EnterAsTab.h"
#include "screens/Look.h"
#include "screens/MessageLine.h"
#include "screens/ModeSwitch.h"
#include "screens/WindowFit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace zepu::screens {

using platform::winColor;

namespace {
// F1 and F13 have names of their own; the rest are zero-padded, so 5 gives "btnF05".
QString buttonName(int n) {
    if (n == 1) return QStringLiteral("BtnF01");
    if (n == 13) return QStringLiteral("btnNEXT");
    return QStringLiteral("btnF%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Only F14 differs; others are unpadded, so 3 gives "aclF3".
QString actionName(int n) {
    return n == 14 ? QStringLiteral("adlF14") : QStringLiteral("aclF%1").arg(n);
}

// Numbers 1 to 12 map to F1 to F12; from 13 on they are shifted, so 13 gives Shift+F1 and 14 gives
// Shift+F2.
QKeySequence shortcutOf(int n) {
    if (n <= 12) return QKeySequence(Qt::Key_F1 + (n - 1));
    return QKeySequence(Qt::SHIFT | (Qt::Key_F1 + (n - 13)));
}

void setBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    // A palette set again sends a palette change through the widget: skipped where the widget's own
    // palette holds the colour already.
    const auto holds = [&p, &c](QPalette::ColorGroup g) {
        return p.isBrushSet(g, QPalette::Base) && p.color(g, QPalette::Base) == c;
    };
    if (w->testAttribute(Qt::WA_SetPalette) && holds(QPalette::Active) && holds(QPalette::Inactive) &&
        holds(QPalette::Disabled))
        return;
    // Without a colour group, setColor sets Base in every group at once.
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Only line edits and combo boxes are recoloured. For any other widget, or null, a mark still sets
// the failure flag and the message.
bool takesMarks(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
}

// The scroll area around the form leaves the keys to the screen: arrow and page keys that a field
// does not use reach the screen as they would without it, and never scroll the form.
class FormScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
};

// Depth of machine runs under way: focus moves made by steps are no field exits.
int runDepth = 0;
} // namespace

// The table is indexed by the step's underlying value, so each name's position must match its
// step's value.
QString stepName(Step step) {
    static const char* const names[] = {"MOD",  "CLR",  "CLRM", "KOH",  "CTL1", "DSP1",
                                        "CTL2", "DSP2", "CTL3", "DSP3", "CTL4", "DSP4",
                                        "CTL5", "DSP5", "CTL9", "DSP9", "END"};
    return QString::fromLatin1(names[static_cast<int>(step)]);
}

// The form layout gets the top bar first and then the body. buildFunctionKeys later appends the
// key panel below them. The app-wide focus signal drives the field exits.
Screen::Screen(const QString& formName, const QString& caption, QWidget* owner) : QDialog(owner) {
    setObjectName(formName);
    setWindowTitle(caption);
    // No close box: only F3 ends the screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setProperty("zepuEnterAsTab", true);
    EnterAsTab::install();
    setFont(Look::screenFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, winColor(Look::idlePanel));
    setPalette(pal);
    setAutoFillBackground(true);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    scroll_ = new FormScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setFocusPolicy(Qt::NoFocus); // no tab stop of its own
    // Lets the form grow with the window; its minimum, set in setVisible, is what makes the scroll
    // bars appear.
    scroll_->setWidgetResizable(true);
    form_ = new QWidget;
    form_->setAutoFillBackground(true);
    formLayout_ = new QVBoxLayout(form_);
    QVBoxLayout* root = formLayout_;
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    scroll_->setWidget(form_);
    window->addWidget(scroll_);

    topBar_ = new QWidget(this);
    topBar_->setObjectName(QStringLiteral("PNL010"));
    topBar_->setFixedHeight(36);
    topBar_->setAutoFillBackground(true);
    paintPanel(topBar_, Look::idlePanel);
    topBarLayout_ = new QHBoxLayout(topBar_);
    topBarLayout_->setContentsMargins(8, 4, 8, 4);
    root->addWidget(topBar_);

    body_ = new QVBoxLayout;
    body_->setSpacing(0);
    // Stretch 1, so the body takes all the height the top bar and key panel leave.
    root->addLayout(body_, 1);

    // Kept so that the destructor can cut exactly this connection.
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &Screen::onFocusChanged);
}

// The focus moves while the widgets are torn down; by then this screen must no longer listen.
Screen::~Screen() {
    disconnect(focusConnection_);
}

int Screen::mode() const {
    return modes_ ? modes_->mode() : 0;
}

void Screen::start(Step first) {
    step_ = first;
    // Runs under guarded so that a failure in the first steps shows a box instead of leaving
    // start().
    guarded([this] { run(); });
}

void Screen::addStep(Step step, std::function<void()> work) {
    steps_[step] = std::move(work);
}

void Screen::run() {
    // Leave restores the depth even when a step throws. The AppError for a missing step also
    // passes through it.
    ++runDepth;
    struct Leave {
        ~Leave() { --runDepth; }
    } leave;
    stop_ = false;
    // stop_ is cleared first, so only a waitIn made during this run ends the loop. A step that
    // calls neither goTo nor waitIn runs again.
    while (!stop_) {
        const auto it = steps_.find(step_);
        if (it == steps_.end())
            throw AppError(QStringLiteral("画面の処理段階 %1 がありません").arg(stepName(step_)));
        it->second();
    }
}

void Screen::runFrom(Step step) {
    step_ = step;
    run();
}

void Screen::goTo(Step next) {
    // Clears stop_, so whichever of goTo and waitIn a step calls last decides whether the loop
    // goes on.
    stop_ = false;
    step_ = next;
}

void Screen::waitIn(Step step) {
    // The loop ends after this step, and step_ is the step that the next key or field exit runs.
    stop_ = true;
    step_ = step;
}

QWidget* Screen::addPanel(const QString& name, int height) {
    return stackPanel(name, height, this, body_);
}

// A panel of the designed colour stacked under the others in `stack`, filling what is left when it
// has no height of its own.
QWidget* Screen::stackPanel(const QString& name, int height, QWidget* parent, QVBoxLayout* stack) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    // A height of 0 leaves the panel free, and it then takes stretch 1 in its stack.
    if (height > 0) panel->setFixedHeight(height);
    paintPanel(panel, Look::idlePanel);
    stack->addWidget(panel, height > 0 ? 0 : 1);
    return panel;
}

QWidget* Screen::addInputPanel(const QString& name, int height, PanelColouring colouring, QWidget* within) {
    QWidget* panel = nullptr;
    if (within) {
        // A host panel with no vertical box yet gets one with no margins or spacing, so panels
        // stack flush.
        auto* stack = qobject_cast<QVBoxLayout*>(within->layout());
        if (!stack) {
            stack = new QVBoxLayout(within);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(0);
        }
        panel = stackPanel(name, height, within, stack);
    } else {
        panel = addPanel(name, height);
    }
    // Every input panel is listed for enter() and confirm(); Fixed ones are also kept out of their
    // recolouring.
    inputPanels_ << panel;
    if (colouring == PanelColouring::Fixed) fixedPanels_ << panel;
    return panel;
}

ModeSwitch* Screen::addModeSwitch(Step modeStep) {
    // A click stores "MOD" before running the mode step, so that step's checks can tell the mode
    // key apart.
    modes_ = new ModeSwitch(topBar_, [this, modeStep] {
        guarded([this, modeStep] {
            lastKey_ = Key::MOD;
            runFrom(modeStep);
        });
    });
    topBarLayout_->insertWidget(0, modes_->button());
    // Listed as a command button, so a click that takes the focus from a field runs none of its
    // exits.
    addCommandButton(modes_->button());
    return modes_;
}

void Screen::buildFunctionKeys(const QList<FunctionKeyRow>& rows) {
    auto* keys = new QWidget(this);
    keys->setObjectName(QStringLiteral("PNL090"));
    keys->setAutoFillBackground(true);
    paintPanel(keys, Look::idlePanel);
    auto* l = new QVBoxLayout(keys);
    l->setContentsMargins(8, 4, 8, 4);
    l->setSpacing(4);
    // Two lines: the longest message, the year-end's refusal, wraps once on the narrowest screen.
    message_ = new MessageLine(keys, 2);
    message_->setFocusPolicy(Qt::NoFocus);
    setBase(message_, winColor(Look::readOnly));
    l->addWidget(message_);

    auto makeButton = [this](const FunctionKey& k, QWidget* parent) {
        const int n = k.number;
        auto* b = new QPushButton(k.caption, parent);
        b->setObjectName(buttonName(n));
        b->setAutoDefault(false);
        // Buttons take the focus on a click, which the field exits look at, but stay out of Tab.
        b->setFocusPolicy(Qt::ClickFocus);
        b->setFixedSize(n == 1 ? 78 : 82, 25);
        buttons_.insert(n, b);
        actions_.insert(n, k.action);
        auto* action = new QAction(this);
        action->setObjectName(actionName(n));
        // The window-wide shortcut and the button both end in pressKey(n), so a key and a click
        // behave the same.
        action->setShortcut(shortcutOf(n));
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [this, n] { pressKey(n); });
        connect(b, &QPushButton::clicked, this, [this, n] { pressKey(n); });
        return b;
    };

    for (const FunctionKeyRow& row : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(2);
        for (const FunctionKey& k : row) {
            // Number 0 stands for a 40-pixel gap, and number 1 is placed on the top bar just after
            // the mode button, when there is one.
            if (k.number == 0) {
                line->addSpacing(40);
            } else if (k.number == 1) {
                topBarLayout_->insertWidget(modes_ ? 1 : 0, makeButton(k, topBar_));
            } else {
                line->addWidget(makeButton(k, keys));
            }
        }
        line->addStretch(1);
        l->addLayout(line);
    }

    today_ = new QLineEdit(topBar_);
    today_->setObjectName(QStringLiteral("fmoDATEe"));
    today_->setReadOnly(true);
    today_->setFocusPolicy(Qt::NoFocus);
    today_->setAlignment(Qt::AlignCenter);
    today_->setFixedWidth(156);
    setBase(today_, winColor(Look::readOnly));
    // Set once when the keys are built; the date does not change while the screen stays open.
    today_->setText(platform::eraDate(QDate::currentDate()));
    topBarLayout_->addStretch(1);
    topBarLayout_->addWidget(today_);

    // Added last, so the key panel sits below the body.
    formLayout_->addWidget(keys);
}

QPushButton* Screen::functionButton(int number) const {
    return buttons_.value(number);
}

void Screen::setKeyEnabled(int number, bool enabled) {
    // Numbers without a button are ignored.
    if (QPushButton* b = buttons_.value(number)) b->setEnabled(enabled);
}

QString Screen::messageLine() const {
    return message_ ? message_->text() : QString();
}

void Screen::registerField(QWidget* field) {
    fields_ << field;
}

void Screen::addFieldExit(QWidget* field, FieldExit exit) {
    exits_[field] << std::move(exit);
}

void Screen::addCommandButton(QPushButton* button) {
    commandButtons_ << button;
}

void Screen::paintPanel(QWidget* panel, unsigned int colour) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, winColor(colour));
    panel->setPalette(p);
}

void Screen::enter(const EntryStep& entry) {
    topBar_->setEnabled(true);
    // Each input panel is enabled only if it is listed. Panels that follow the steps are coloured
    // active only if they are listed as active.
    for (QWidget* p : std::as_const(inputPanels_)) {
        p->setEnabled(entry.enabled.contains(p));
        if (!fixedPanels_.contains(p))
            paintPanel(p, entry.active.contains(p) ? Look::activePanel : Look::idlePanel);
    }
    paintPanel(topBar_, Look::idlePanel);
    // On is applied before off, so a key in both lists ends up off.
    for (int n : entry.keysOn)
        setKeyEnabled(n, true);
    for (int n : entry.keysOff)
        setKeyEnabled(n, false);
    update();
    if (!entry.waits) {
        goTo(entry.check);
        return;
    }
    if (!isActiveWindow()) {
        raise();
        activateWindow();
    }
    // The focus moves while run() is under way, so it triggers no field exit.
    if (entry.focus) entry.focus->setFocus(Qt::OtherFocusReason);
    waitIn(entry.check);
}

void Screen::confirm(const ConfirmStep& confirmation) {
    for (QWidget* p : std::as_const(inputPanels_)) {
        p->setEnabled(confirmation.enabled.contains(p));
        if (!fixedPanels_.contains(p)) paintPanel(p, Look::idlePanel);
    }
    for (int n : confirmation.keysOn)
        setKeyEnabled(n, true);
    for (int n : confirmation.keysOff)
        setKeyEnabled(n, false);
    update();
    goTo(confirmation.next);
}

void Screen::checkRun(const std::function<void()>& checks) {
    checkFailed_ = false;
    // Reset clears the flag even when a check throws. markError moves the focus only while the
    // flag is set.
    inCheckRun_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inCheckRun_};
    checks();
}

void Screen::checkStep(Step back, const std::function<void()>& checks, const std::function<Step()>& work) {
    // Runs outside a check run, so the message line is emptied as well as the field marks.
    clearMarks();
    if (endOrGoBack(back)) return;
    checkRun(checks);
    if (checkFailed_) {
        // step_ is left unchanged, so the screen waits in this same check step for the next key.
        stop_ = true;
        return;
    }
    goTo(work());
}

void Screen::loadOrAbandon(const std::function<void()>& load) {
    try {
        load();
    } catch (...) {
        abandonLoad();
        // Rethrown after the abandon, so guarded still shows the failure.
        throw;
    }
}

void Screen::tellNoNeighbour(bool forward) {
    platform::Prompter::inform(QStringLiteral("警告"),
                               forward ? QStringLiteral("次候補のデータがありません")
                                       : QStringLiteral("前候補のデータがありません"),
                               platform::MessageIcon::Information);
}

bool Screen::endOrGoBack(Step back) {
    if (lastKey_ == Key::F03) {
        goTo(Step::END);
        return true;
    }
    if (lastKey_ == Key::F12) {
        goTo(back);
        return true;
    }
    return false;
}

void Screen::markError(const QString& message, QWidget* field, bool takesFocus) {
    checkFailed_ = true;
    // The failure flag is set even when the field takes no mark.
    if (takesMarks(field)) {
        setBase(field, winColor(Look::error));
        field->update();
        if (inCheckRun_ && takesFocus) field->setFocus(Qt::OtherFocusReason);
    }
    // Only the first message of a round shows; later marks colour their fields but keep that text.
    if (message_ && message_->text().isEmpty()) {
        message_->setText(message);
        setBase(message_, winColor(Look::error));
        message_->repaint();
    }
}

void Screen::clearMark(QWidget* field) {
    if (takesMarks(field)) {
        setBase(field, Qt::white);
        field->update();
    }
    // Inside a check run the message line keeps whatever the run has marked.
    if (!inCheckRun_ && message_) {
        message_->clear();
        setBase(message_, Qt::white);
    }
}

void Screen::clearMarks() {
    for (QWidget* f : std::as_const(fields_))
        clearMark(f);
    // With no registered fields, the call with null still clears the message line.
    if (fields_.isEmpty()) clearMark(nullptr);
}

void Screen::showStatus(const QString& text) {
    showStatus(text, Look::idlePanel);
}

void Screen::showStatus(const QString& text, unsigned int colour) {
    if (!message_) return;
    message_->setText(text);
    setBase(message_, winColor(colour));
    message_->repaint();
}

void Screen::runUnderStatus(const QString& running, const QString& failed,
                            const std::function<void()>& work) {
    showStatus(running);
    try {
        work();
    } catch (...) {
        // An empty `failed` replaces the running text in the idle colour rather than in the error
        // colour.
        if (failed.isEmpty())
            showStatus(failed);
        else
            showStatus(failed, Look::error);
        throw;
    }
}

void Screen::saveUnderStatus(const std::function<void()>& save) {
    runUnderStatus(QStringLiteral("ただいまファイルを更新中です"),
                   QStringLiteral("ファイルの更新に失敗しました"), save);
}

void Screen::guarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    } catch (const std::exception& e) {
        platform::Prompter::error(QString::fromLocal8Bit(e.what()));
    }
}

void Screen::pressKey(int n) {
    const auto it = actions_.constFind(n);
    if (it == actions_.constEnd()) return;
    const KeyAction action = *it; // the screen may go while the key runs
    const bool enabled = buttons_.value(n) && buttons_.value(n)->isEnabled();
    // A key that needs its button runs only if the button exists and is enabled. callBeforeStoring
    // decides whether the call sees the new code or the previous one.
    if (!action.needsEnabled || enabled) {
        guarded([&] {
            const KeyCode code = KeyCode::function(n);
            if (action.storesCode && action.callBeforeStoring) lastKey_ = code;
            if (action.call) action.call();
            if (action.storesCode && !action.callBeforeStoring) lastKey_ = code;
            switch (action.then) {
            case KeyAction::Then::Nothing:
                break;
            case KeyAction::Then::RunCurrent:
                run();
                break;
            case KeyAction::Then::RunFrom:
                runFrom(action.from);
                break;
            }
        });
    }
    // The close follows whether or not the work ran, and it is the only place that sets closing_.
    if (action.closesScreen) {
        closing_ = true;
        accept();
    }
}

bool Screen::isCommandWidget(QWidget* w) const {
    if (!w) return false;
    // Function-key buttons and registered command buttons count as commands.
    for (QPushButton* b : buttons_)
        if (b == w) return true;
    auto* button = qobject_cast<QPushButton*>(w);
    return button && commandButtons_.contains(button);
}

void Screen::onFocusChanged(QWidget* old, QWidget* now) {
    // A field that takes the focus, from a step or from Tab, is scrolled into view.
    if (now && now->window() == this && form_->isAncestorOf(now)) scroll_->ensureWidgetVisible(now, 0, 0);
    if (runDepth > 0 || !old) return;
    // The focus going to another window (a search or list opened over the screen) leaves no field:
    // the field is left when the focus moves on inside the screen.
    if (!now || now->window() != this) return;
    const auto it = exits_.constFind(old);
    if (it == exits_.constEnd() || isCommandWidget(now)) return;
    const QList<FieldExit> exits = *it; // a run may change the screen
    const bool withEnter = EnterAsTab::leftWithEnter();
    for (const FieldExit& exit : exits) {
        // Each exit is skipped unless it is an Enter exit left with Enter or an AnyLeave exit. It
        // is also skipped during the confirmation unless it allows that, and skipped when its
        // `when` says no.
        if (exit.on == FieldExit::On::Enter && !withEnter) continue;
        if (!exit.duringConfirmation && (step_ == Step::CTL9 || step_ == Step::DSP9)) continue;
        if (exit.when && !exit.when()) continue;
        // failed stays true if guarded caught an error, and then the exits after it do not run.
        bool failed = true;
        guarded([&] {
            if (exit.work) exit.work();
            if (exit.runsMachine) {
                // The field's column becomes the last key, so the waiting check step knows which
                // field was left.
                lastKey_ = KeyCode::named(exit.column);
                run();
            }
            failed = false;
        });
        if (failed) return;
    }
}

// Left empty, so Esc closes nothing.
void Screen::reject() {}

// Shown the first time: the form keeps its designed size inside the scroll area and the window opens
// at most as large as the room on its screen; where one side is cut, the other makes room for the
// scroll bar when it can.
void Screen::setVisible(bool visible) {
    if (visible && !fitted_) {
        fitted_ = true;
        // The designed size is an explicit resize if one was made, and otherwise the form's size
        // hint. It is never below the form's minimum hint.
        const QSize designed = testAttribute(Qt::WA_Resized) ? size() : form_->sizeHint();
        form_->setMinimumSize(designed.expandedTo(form_->minimumSizeHint()));
        const QSize room = availableRoom(this);
        QSize fitted = form_->minimumSize();
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (room.isValid()) {
            // For example, a form of 1000×800 with room of 1200×700 is cut in height, so its width
            // grows by the scroll bar's extent for the vertical bar.
            if (fitted.height() > room.height()) fitted.rwidth() += bar;
            if (fitted.width() > room.width()) fitted.rheight() += bar;
        }
        resize(fitted);
        fitToScreen(this);
    }
    QDialog::setVisible(visible);
}

void Screen::closeEvent(QCloseEvent* event) {
    // Only a close started by a key with closesScreen goes through; any other close request is
    // ignored.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

} // namespace zepu::screens
