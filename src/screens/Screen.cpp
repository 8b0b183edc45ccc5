#include "screens/Screen.h"

#include "platform/AppError.h"
#include "platform/EraDate.h"
#include "platform/Prompter.h"
#include "platform/WinColor.h"
#include "screens/EnterAsTab.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zepu::screens {

using platform::screenFont;
using platform::winColor;

namespace {
constexpr unsigned int kErrorColour = 6579455;
constexpr unsigned int kReadOnlyColour = 16119285;
constexpr unsigned int kIdleColour = 16443110;
constexpr unsigned int kActiveColour = 13826810;

QString buttonName(int n) {
    if (n == 1) return QStringLiteral("BtnF01");
    if (n == 13) return QStringLiteral("btnNEXT");
    return QStringLiteral("btnF%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString actionName(int n) { return n == 14 ? QStringLiteral("adlF14") : QStringLiteral("aclF%1").arg(n); }

QKeySequence shortcutOf(int n) {
    if (n <= 12) return QKeySequence(Qt::Key_F1 + (n - 1));
    return QKeySequence(Qt::SHIFT | (Qt::Key_F1 + (n - 13)));
}

void setBase(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
}

// Depth of machine runs under way: focus moves made by steps are no field exits.
int runDepth = 0;
} // namespace

Screen::Screen(const QString& formName, const QString& caption, QWidget* owner)
    : QDialog(owner), cCOLOR1(winColor(kIdleColour)), cCOLOR2(winColor(kActiveColour)) {
    setObjectName(formName);
    setWindowTitle(caption);
    // No close box: only F3 ends the screen.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setProperty("zepuEnterAsTab", true);
    EnterAsTab::install();
    setFont(screenFont(QStringLiteral("Meiryo UI"), 16));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, cCOLOR1);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    topBar_ = new QWidget(this);
    topBar_->setObjectName(QStringLiteral("PNL010"));
    topBar_->setFixedHeight(36);
    topBar_->setAutoFillBackground(true);
    paintPanel(topBar_, cCOLOR1);
    topBarLayout_ = new QHBoxLayout(topBar_);
    topBarLayout_->setContentsMargins(8, 4, 8, 4);
    root->addWidget(topBar_);

    body_ = new QVBoxLayout;
    body_->setSpacing(0);
    root->addLayout(body_, 1);

    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, &Screen::onFocusChanged);
}

// The focus moves while the widgets are torn down; by then this screen must no longer listen.
Screen::~Screen() { disconnect(focusConnection_); }

void Screen::start(const QString& firstStep) {
    sCTL = firstStep;
    guarded([this] { srMAIN(); });
}

void Screen::addStep(const QString& name, std::function<void()> step) { steps_.insert(name, std::move(step)); }

void Screen::srMAIN() {
    ++runDepth;
    struct Leave {
        ~Leave() { --runDepth; }
    } leave;
    bEND = false;
    while (!bEND) {
        const auto it = steps_.constFind(sCTL);
        if (it == steps_.constEnd()) throw AppError(QStringLiteral("画面の処理段階 %1 がありません").arg(sCTL));
        (*it)();
    }
}

void Screen::runFrom(const QString& step) {
    sCTL = step;
    srMAIN();
}

QWidget* Screen::addInputPanel(const QString& name, int height) {
    auto* panel = new QWidget(this);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    if (height > 0) panel->setFixedHeight(height);
    paintPanel(panel, cCOLOR1);
    body_->addWidget(panel, height > 0 ? 0 : 1);
    inputPanels_ << panel;
    return panel;
}

void Screen::buildFunctionKeys(const QList<FunctionKeyRow>& rows) {
    auto* keys = new QWidget(this);
    keys->setObjectName(QStringLiteral("PNL090"));
    keys->setAutoFillBackground(true);
    paintPanel(keys, cCOLOR1);
    auto* l = new QVBoxLayout(keys);
    l->setContentsMargins(8, 4, 8, 4);
    l->setSpacing(4);
    fmoERRe = new QLineEdit(keys);
    fmoERRe->setObjectName(QStringLiteral("fmoERRe"));
    fmoERRe->setReadOnly(true);
    fmoERRe->setFocusPolicy(Qt::NoFocus);
    fmoERRe->setAlignment(Qt::AlignCenter);
    setBase(fmoERRe, winColor(kReadOnlyColour));
    l->addWidget(fmoERRe);

    auto makeButton = [this](int n, const char* caption, QWidget* parent) {
        auto* b = new QPushButton(QString::fromUtf8(caption), parent);
        b->setObjectName(buttonName(n));
        b->setAutoDefault(false);
        // Buttons take the focus on a click, which the field exits look at, but stay out of Tab.
        b->setFocusPolicy(Qt::ClickFocus);
        b->setFixedSize(n == 1 ? 78 : 82, 25);
        buttons_.insert(n, b);
        auto* action = new QAction(this);
        action->setObjectName(actionName(n));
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
            if (k.number == 0) {
                line->addSpacing(40);
                continue;
            }
            if (k.number == 1) {
                topBarLayout_->insertWidget(topBarLayout_->count() > 0 ? 1 : 0, makeButton(1, k.caption, topBar_));
                continue;
            }
            line->addWidget(makeButton(k.number, k.caption, keys));
        }
        line->addStretch(1);
        l->addLayout(line);
    }

    fmoDATEe = new QLineEdit(topBar_);
    fmoDATEe->setObjectName(QStringLiteral("fmoDATEe"));
    fmoDATEe->setReadOnly(true);
    fmoDATEe->setFocusPolicy(Qt::NoFocus);
    fmoDATEe->setAlignment(Qt::AlignCenter);
    fmoDATEe->setFixedWidth(156);
    setBase(fmoDATEe, winColor(kReadOnlyColour));
    fmoDATEe->setText(platform::eraDate(QDate::currentDate()));
    topBarLayout_->addStretch(1);
    topBarLayout_->addWidget(fmoDATEe);

    static_cast<QVBoxLayout*>(layout())->addWidget(keys);
}

QPushButton* Screen::functionButton(int number) const { return buttons_.value(number); }

void Screen::setButtonEnabled(int number, bool enabled) {
    if (QPushButton* b = buttons_.value(number)) b->setEnabled(enabled);
}

QString Screen::messageLine() const { return fmoERRe ? fmoERRe->text() : QString(); }

void Screen::registerField(QLineEdit* field) { fields_ << field; }

void Screen::addExitField(QLineEdit* field, const QString& column) { exitFields_.insert(field, column); }

void Screen::addCommandButton(QPushButton* button) { commandButtons_ << button; }

void Screen::paintPanel(QWidget* panel, const QColor& colour) {
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, colour);
    panel->setPalette(p);
}

void Screen::enterStep(QWidget* panel, QWidget* focus, const QString& checkStep) {
    topBar_->setEnabled(true);
    for (QWidget* p : std::as_const(inputPanels_)) {
        p->setEnabled(p == panel);
        paintPanel(p, p == panel ? cCOLOR2 : cCOLOR1);
    }
    paintPanel(topBar_, cCOLOR1);
    update();
    if (!isActiveWindow()) {
        raise();
        activateWindow();
    }
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    bEND = true;
    sCTL = checkStep;
}

void Screen::confirmStep() {
    for (QWidget* p : std::as_const(inputPanels_)) {
        p->setEnabled(false);
        paintPanel(p, cCOLOR1);
    }
    setButtonEnabled(2, true);
    setButtonEnabled(8, true);
    setButtonEnabled(9, true);
    update();
    bEND = false;
    sCTL = QStringLiteral("DSP9");
}

void Screen::checkRun(const std::function<void()>& checks) {
    bCKERR = false;
    iCKTYP = 1;
    struct Reset {
        int& t;
        ~Reset() { t = 0; }
    } reset{iCKTYP};
    checks();
}

void Screen::checkStep(const QString& backStep, const std::function<void()>& checks,
                       const std::function<QString()>& work) {
    srCLRZ();
    QString next;
    if (sFKY == QLatin1String("F03")) {
        next = QStringLiteral("END");
    } else if (sFKY == QLatin1String("F12")) {
        next = backStep;
    } else {
        checkRun(checks);
        if (bCKERR) {
            bEND = true;
            return;
        }
        next = work();
    }
    bEND = false;
    sCTL = next;
}

void Screen::srERRSET(const QString& message, QWidget* field) {
    bCKERR = true;
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)) {
        setBase(field, winColor(kErrorColour));
        field->update();
        if (iCKTYP == 1) field->setFocus(Qt::OtherFocusReason);
    }
    if (fmoERRe && fmoERRe->text().isEmpty()) {
        fmoERRe->setText(message);
        setBase(fmoERRe, winColor(kErrorColour));
        fmoERRe->repaint();
    }
}

void Screen::srERRCLR(QWidget* field) {
    if (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field)) {
        setBase(field, Qt::white);
        field->update();
    }
    if (iCKTYP == 0 && fmoERRe) {
        fmoERRe->clear();
        setBase(fmoERRe, Qt::white);
    }
}

void Screen::srCLRZ() {
    for (QLineEdit* f : std::as_const(fields_)) srERRCLR(f);
    if (fields_.isEmpty() && fmoERRe) srERRCLR(nullptr);
}

void Screen::showStatus(const QString& text) {
    if (!fmoERRe) return;
    fmoERRe->setText(text);
    setBase(fmoERRe, cCOLOR1);
    fmoERRe->repaint();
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
    const QString code = QStringLiteral("F%1").arg(n, 2, 10, QLatin1Char('0'));
    const bool enabled = buttons_.contains(n) && buttons_.value(n)->isEnabled();
    switch (n) {
    case 1:
        guarded([&] {
            sFKY = code;
            onF01();
        });
        return;
    case 3:
        if (enabled) guarded([&] {
                sFKY = code;
                runFrom(QStringLiteral("END"));
            });
        closing_ = true;
        accept();
        return;
    case 13:
        guarded([&] { srMAIN(); });
        return;
    default:
        break;
    }
    if (!enabled) return;
    guarded([&] {
        switch (n) {
        case 2:
            sFKY = code;
            runFrom(f02Step());
            break;
        case 4:
        case 5:
        case 6:
        case 7:
            sFKY = code;
            runFrom(QStringLiteral("MOD"));
            break;
        case 10:
        case 11:
            sFKY = code;
            runFrom(QStringLiteral("KOH"));
            break;
        case 14:
            onF14();
            break;
        case 15:
            onF15();
            sFKY = code;
            srMAIN();
            break;
        default: // F8, F9, F12
            sFKY = code;
            srMAIN();
            break;
        }
    });
}

bool Screen::isCommandWidget(QWidget* w) const {
    if (!w) return false;
    for (QPushButton* b : buttons_)
        if (b == w) return true;
    auto* button = qobject_cast<QPushButton*>(w);
    return button && commandButtons_.contains(button);
}

void Screen::onFocusChanged(QWidget* old, QWidget* now) {
    if (runDepth > 0) return;
    auto* field = qobject_cast<QLineEdit*>(old);
    if (!field || !exitFields_.contains(field)) return;
    if (isCommandWidget(now)) return;
    if (!EnterAsTab::leftWithEnter()) return;
    if (sCTL == QLatin1String("CTL9")) return;
    sFKY = exitFields_.value(field);
    guarded([this] { srMAIN(); });
}

void Screen::reject() {}

void Screen::closeEvent(QCloseEvent* event) {
    if (closing_)
        event->accept();
    else
        event->ignore();
}

} // namespace zepu::screens
