#include "screens/EnterAsTab.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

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

bool EnterAsTab::leftWithEnter() { return enterMove; }

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget != QApplication::focusWidget()) return false;
    if (qobject_cast<QAbstractButton*>(widget)) return false;
    // Only the controls of a window; message boxes and file dialogs keep their own Enter.
    if (widget->window()->property("zepuEnterAsTab").toBool() == false) return false;
    enterMove = true;
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(widget, &tab);
    enterMove = false;
    return true;
}

} // namespace zepu::screens
