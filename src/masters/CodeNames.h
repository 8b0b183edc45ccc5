#pragma once

#include <QString>
#include <optional>

namespace zepu::masters {

// Names of the codes the balance and settings screens show beside their key fields; nothing when the
// code has no row. Reads only, no widget.

// The accounting unit's name (AKTNA.AATNM), trimmed and cut to 60 bytes.
std::optional<QString> accountingUnitName(int unit);
// The name of an account (sub-account 0) or a sub-account (AKMKA.ABKNM), trimmed and cut to 30 bytes.
std::optional<QString> accountName(int account, int subAccount);
// The statement code's name (name kind 03, AIJ05) as stored.
std::optional<QString> statementName(int code);

} // namespace zepu::masters
