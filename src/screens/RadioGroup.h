#pragma once

#include <QStringList>

class QButtonGroup;
class QGroupBox;

namespace zepu::screens {

// Fills `box` with one radio button per item, top to bottom, chooses item `initial` and returns the
// buttons' group (ids are the item indexes). A group that is a tab stop is one stop: Tab reaches its chosen
// item only, and the arrow keys move the choice, and the stop with it, within the group. A group
// that is no tab stop is reached by the mouse only.
QButtonGroup* fillRadioGroup(QGroupBox* box, const QStringList& items, bool tabStop, int initial = 0);

} // namespace zepu::screens
