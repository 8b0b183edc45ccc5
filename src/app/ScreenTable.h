#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace zepu::app {

// Creates a screen (its state machine run to the first wait) or throws when it cannot be created.
using ScreenFactory = std::function<QDialog*(QWidget* owner)>;

// The screens the menu opens, by the name of their global form reference ("AX1010FRM").
using ScreenTable = QHash<QString, ScreenFactory>;

// The program's screens; those that come with later work are missing and their buttons do nothing.
ScreenTable programScreens();

} // namespace zepu::app
