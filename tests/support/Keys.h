#pragma once

#include <QString>
#include <Qt>

class QWidget;

namespace zepu::test {

// Real key events for driving screens. Text goes in as key events carrying the text, so Japanese
// can be typed where QTest::keyClicks cannot.
void typeText(QWidget* target, const QString& text);
// Selects all of a line edit's text and types over it.
void retype(QWidget* field, const QString& text);
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Shows the window and makes it the active one, so its function-key shortcuts reach it.
bool activate(QWidget* window);

} // namespace zepu::test
