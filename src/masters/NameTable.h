#pragma once

#include <QString>
#include <optional>

namespace zepu::masters {

// The names of a code in the name table ANAMA. No widget is involved.
namespace NameTable {

// The name column ("AIJ02", "AIJ05", "AIJ12" …) of the row (kind, code), as stored, or nothing
// when the row is missing.
std::optional<QString> name(int kind, qint64 code, const QString& column);

// Whether the row (kind, code) exists.
bool exists(int kind, qint64 code);

} // namespace NameTable

} // namespace zepu::masters
