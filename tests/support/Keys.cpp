/*
 * Drives widgets with synthetic key events for the tests. Text is sent as raw press and release
 * events, and named keys go through QTest. retype() and tabRound() build on typeText() and
 * press(), and activate() shows a window and waits until it becomes active.
 */
#include "support/Keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

namespace zepu::test {

void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        // Key code 0 with text delivers the character as typed input, including characters no key
        // code stands for.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void retype(QWidget* field, const QString& text) {
    field->setFocus(Qt::OtherFocusReason);
    // Selecting all text first lets one Delete clear a line edit; other widgets only get the
    // Delete.
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    typeText(field, text);
}

void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* to = target;
    // The key goes to the focused widget when it sits in the target's window, otherwise to the
    // target itself.
    if (QWidget* f = QApplication::focusWidget(); f && f->window() == target->window()) to = f;
    QTest::keyClick(to, key, modifiers);
}

QStringList tabRound(QWidget* from) {
    from->setFocus(Qt::OtherFocusReason);
    QStringList stops;
    // Stops after 50 Tabs, or when focus is lost or comes back to the start; a radio button is
    // listed as its parent's name followed by its text.
    for (int i = 0; i < 50; ++i) {
        press(from, Qt::Key_Tab);
        const QWidget* w = QApplication::focusWidget();
        if (!w || w == from) break;
        const auto* item = qobject_cast<const QRadioButton*>(w);
        stops << (item ? item->parentWidget()->objectName() + QLatin1Char(':') + item->text()
                       : w->objectName());
    }
    return stops;
}

bool activate(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    // Returns false when the window did not become active within QTest's wait.
    return QTest::qWaitForWindowActive(window);
}

} // namespace zepu::test
