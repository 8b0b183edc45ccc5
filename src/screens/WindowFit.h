#pragma once

#include <QSize>

class QWidget;

namespace zepu::screens {

// The room a window has on its screen: the screen's available area (without task bars and docks)
// less the window's frame. Before the window is first shown its frame is not known yet, and a title
// bar and thin borders of the style's size are reserved.
QSize availableRoom(const QWidget* window);

// Before a window is first shown: a window designed larger than its room is made as large as the
// room, and it is moved back inside the available area where it would stand out of it. What no longer
// fits is for the window to scroll (the lists' grid scrolls by itself, a screen sits in a scroll area).
void fitToScreen(QWidget* window);

} // namespace zepu::screens
