/*
 * Keeps a top-level window inside its screen's available area. Both public functions start from
 * the area of the window's own screen, or of the primary screen when it has none, and take the
 * window frame off it. fitToScreen first shrinks the window to that room. Then, only for a window
 * placed explicitly, it clamps the position so that the window, frame included, lies inside the
 * area.
 */
#include "screens/WindowFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace zepu::screens {

namespace {

QRect availableArea(const QWidget* window) {
    QScreen* screen = window->screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Frame sizes: left + right, top + bottom.
QSize frameExtent(const QWidget* window) {
    // Once the window system has framed the window, the frame size is frame geometry less client
    // geometry. Before that, both sizes are equal and the difference is null, so the style's
    // border width and title bar height are used instead.
    const QSize known = window->frameGeometry().size() - window->geometry().size();
    if (window->isVisible() || !known.isNull()) return known;
    const int border = window->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    return {2 * border, window->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border};
}

} // namespace

QSize availableRoom(const QWidget* window) {
    const QRect area = availableArea(window);
    if (area.isEmpty()) return {};
    return (area.size() - frameExtent(window)).expandedTo(QSize(1, 1));
}

void fitToScreen(QWidget* window) {
    const QRect area = availableArea(window);
    const QSize room = availableRoom(window);
    if (area.isEmpty() || room.isEmpty()) return;
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
    if (!window->testAttribute(Qt::WA_Moved)) return; // placed when shown, inside the area
    const QSize frame = frameExtent(window);
    // The largest x at which the framed window still ends at the area's right edge; right() is the
    // last pixel, hence the +1. For a window wider than the area, max keeps clamp's bounds in
    // order and the window goes to the left edge.
    const int right = area.right() + 1 - window->width() - frame.width();
    const int bottom = area.bottom() + 1 - window->height() - frame.height();
    const QPoint at(std::clamp(window->x(), area.left(), std::max(area.left(), right)),
                    std::clamp(window->y(), area.top(), std::max(area.top(), bottom)));
    if (at != window->pos()) window->move(at);
}

} // namespace zepu::screens
