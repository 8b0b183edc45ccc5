#pragma once

#include <QObject>

namespace zepu::screens {

// Enter on a push button clicks it, in any window; in a screen or list window Enter in any other
// control moves the focus on as Tab does, as the Windows screens did. While that move runs,
// leftWithEnter() is true, so a field's exit can tell Enter from Tab or a click.
class EnterAsTab : public QObject {
    Q_OBJECT
public:
    // Installs the one application-wide filter; further calls do nothing.
    static void install();
    static bool leftWithEnter();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace zepu::screens
