#pragma once

#include "screens/FunctionKey.h"

#include <QList>
#include <QObject>
#include <QString>

class QPushButton;
class QWidget;

namespace zepu::screens {

// The four modes of a screen that adds, changes, deletes and shows (masters, journal entry,
// dictionaries, balances): the mode button btnMOD with the mode's caption and colour, and the keys
// F4 to F7 that set a mode. The button cycles 1, 2, 3, 4.
class ModeSwitch : public QObject {
    Q_OBJECT
public:
    enum Mode { New = 1, Modify = 2, Delete = 3, Display = 4 };

    // A mode's caption on the button and its font colour (a Windows value).
    struct Look {
        QString caption;
        unsigned int colour = 0;
    };

    // The button goes into `bar`; a click calls `clicked`. A screen with modes of its own gives their
    // looks (mode 1 first); keys F04 on set them in order and the button cycles through them.
    ModeSwitch(QWidget* bar, std::function<void()> clicked, QList<Look> looks = {});

    QPushButton* button() const { return button_; }
    int mode() const { return mode_; }
    void setMode(int mode);

    // The mode the key asks for: the mode button cycles, F4 to F7 set 1 to 4, any other key keeps
    // the mode. The button shows it at once.
    void apply(const KeyCode& key);

    // "新規(F4)" … "表示(F7)", each running `step` (the screen's mode step).
    static FunctionKeyRow keys(Step step);

private:
    void show();

    QPushButton* button_;
    QList<Look> looks_;
    int mode_ = Modify;
};

} // namespace zepu::screens
