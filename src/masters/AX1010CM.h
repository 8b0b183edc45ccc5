#pragma once

namespace zepu::masters {

// The accounting unit passed between the accounting unit screen and its two lists: the screen sets
// it after creating a list, a row click writes the clicked unit, F12 leaves it.
inline int AX1010CM_iTAN = 0;

} // namespace zepu::masters
