#pragma once

#include "screens/MasterScreen.h"

namespace zepu::masters {

// The name of the account class in `classColumn` (a code of name kind 02): the name column as stored,
// or cut to `width` bytes when a width is given. The class fields show the short name (AIJ02) after
// their check and the five-character name (AIJ05, 10 bytes) with a stored record.
screens::FieldName accountClassName(const char* classColumn, const char* nameColumn, int width = 0);

} // namespace zepu::masters
