#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QWidget;

namespace zepu::test {

// Real key events for driving screens. Text goes in as key events carrying the text, so Japanese
// can be typed where QTest::keyClicks cannot.
void typeText(QWidget* target, const QString& text);
// Selects all of a line edit's text and types over it.
void retype(QWidget* field, const QString& text);
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The focus stops Tab reaches from `from` until it comes back to it (at most 50): each by its
// objectName, a radio item as "<group>:<item text>".
QStringList tabRound(QWidget* from);
// Shows the window and makes it the active one, so its function-key shortcuts reach it.
bool activate(QWidget* window);

} // namespace zepu::test
