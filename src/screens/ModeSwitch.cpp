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
constexpr ModeLook kModes[5] = {{"", 0, ""},
                                {"新　規", 13828244, "新規(F4)"},
                                {"修　正", 7346457, "修正(F5)"},
                                {"削　除", 255, "削除(F6)"},
                                {"表　示", 0, "表示(F7)"}};
} // namespace

ModeSwitch::ModeSwitch(QWidget* bar, std::function<void()> clicked) : QObject(bar) {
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
    mode_ = mode >= New && mode <= Display ? mode : Modify;
    show();
}

void ModeSwitch::apply(const QString& keyCode) {
    if (keyCode == QLatin1String("MOD"))
        mode_ = mode_ % 4 + 1;
    else if (keyCode == QLatin1String("F04"))
        mode_ = New;
    else if (keyCode == QLatin1String("F05"))
        mode_ = Modify;
    else if (keyCode == QLatin1String("F06"))
        mode_ = Delete;
    else if (keyCode == QLatin1String("F07"))
        mode_ = Display;
    show();
}

void ModeSwitch::show() {
    const ModeLook& look = kModes[mode_];
    button_->setText(QString::fromUtf8(look.caption));
    QPalette p = button_->palette();
    p.setColor(QPalette::ButtonText, platform::winColor(look.colour));
    button_->setPalette(p);
    button_->repaint();
}

FunctionKeyRow ModeSwitch::keys(Step step) {
    FunctionKeyRow row;
    for (int mode = New; mode <= Display; ++mode)
        row << FunctionKey{.number = 3 + mode, .caption = QString::fromUtf8(kModes[mode].key), .action = runStep(step)};
    return row;
}

} // namespace zepu::screens
