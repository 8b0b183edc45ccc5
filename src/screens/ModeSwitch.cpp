/*
 * Keeps a screen's mode and shows it on the btnMOD button. The constructor builds the button and
 * fills the looks from the table when none are given. setMode and apply change the mode, and each
 * then calls show() to repaint the caption and colour. keys() builds the F4 to F7 row from the
 * same table.
 */
#include "screens/ModeSwitch.h"

#include "platform/WinColor.h"

#include <QPushButton>

namespace zepu::screens {

namespace {
struct ModeLook {
    const char* caption;
    unsigned int colour;
    const char* key;
};
// Entry 0 is empty so that each mode from New to Display indexes its own entry.
constexpr ModeLook kModes[5] = {{"", 0, ""},
                                {"新　規", 13828244, "新規(F4)"},
                                {"修　正", 7346457, "修正(F5)"},
                                {"削　除", 255, "削除(F6)"},
                                {"表　示", 0, "表示(F7)"}};
} // namespace

ModeSwitch::ModeSwitch(QWidget* bar, std::function<void()> clicked, QList<Look> looks)
    : QObject(bar), looks_(std::move(looks)) {
    if (looks_.isEmpty())
        for (int mode = New; mode <= Display; ++mode)
            looks_ << Look{QString::fromUtf8(kModes[mode].caption), kModes[mode].colour};
    button_ = new QPushButton(bar);
    button_->setObjectName(QStringLiteral("btnMOD"));
    button_->setFixedSize(78, 25);
    button_->setAutoDefault(false);
    // It takes the focus on a click, which the field exits look at, but stays out of Tab.
    button_->setFocusPolicy(Qt::ClickFocus);
    connect(button_, &QPushButton::clicked, this, std::move(clicked));
    show();
}

void ModeSwitch::setMode(int mode) {
    // A mode outside 1 to the number of looks falls back to Modify.
    mode_ = mode >= New && mode <= looks_.size() ? mode : Modify;
    show();
}

void ModeSwitch::apply(const KeyCode& key) {
    const int count = static_cast<int>(looks_.size());
    if (key == Key::MOD) {
        // Cycles through 1 to count and wraps around: with four looks, mode 4 goes to 1.
        mode_ = mode_ % count + 1;
    } else {
        // Key F(3 + mode) sets that mode, so F4 gives 1 and F7 gives 4.
        for (int mode = 1; mode <= count; ++mode)
            if (key.number() == 3 + mode) mode_ = mode;
    }
    show();
}

void ModeSwitch::show() {
    const Look& look = looks_.at(mode_ - 1);
    button_->setText(look.caption);
    QPalette p = button_->palette();
    p.setColor(QPalette::ButtonText, platform::winColor(look.colour));
    button_->setPalette(p);
    // Repaints at once rather than waiting for the event loop.
    button_->repaint();
}

FunctionKeyRow ModeSwitch::keys(Step step) {
    FunctionKeyRow row;
    for (int mode = New; mode <= Display; ++mode)
        row << FunctionKey{
            .number = 3 + mode, .caption = QString::fromUtf8(kModes[mode].key), .action = runStep(step)};
    return row;
}

} // namespace zepu::screens
