#include "screens/EnterAsTab.h"

#include "screens/GridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace zepu::screens {

namespace {
bool enterMove = false;
EnterAsTab* filter = nullptr;
} // namespace

void EnterAsTab::install() {
    if (filter) return;
    filter = new EnterAsTab(qApp);
    qApp->installEventFilter(filter);
}

bool EnterAsTab::leftWithEnter() {
    return enterMove;
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget()) return false;
    // Enter on a focused grid picks its current row.
    if (qobject_cast<GridView*>(widget)) return false;
    // Enter on a focused push button presses it in every window, as on Windows, where the focused
    // button is the default one; our buttons are not auto-default, so Qt alone would ignore the key.
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        button->click();
        return true;
    }
    // Every other control (check and radio boxes, navigator buttons included) moves on, but only in
    // the windows that ask for it; message boxes and file dialogs keep their own Enter.
    if (widget->window()->property("zepuEnterAsTab").toBool() == false) return false;
    enterMove = true;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget, &tab);
    enterMove = false;
    return true;
}

} // namespace zepu::screens
