#pragma once

#include "screens/ListDeclaration.h"

namespace zepu::journal {

// What the voucher lists and the dictionary lists say alike of a line's tax rate: its short name from
// AZEIA, joined as M01 and read as <prefix>ZRCNM, shown centred and searched on the name itself. A
// condition takes the short name's whole width (4 bytes, so "10%", "8%軽" and "旧8%" fit).
inline QString taxNameField(const QString& prefix) {
    return QStringLiteral("M01.AHZRN AS ") + prefix + QStringLiteral("ZRCNM");
}

inline screens::GridColumn taxNameColumn(const QString& prefix, int width) {
    screens::GridColumn c = screens::listColumn(QStringLiteral("税率"), prefix + QStringLiteral("ZRCNM"),
                                                width, QStringLiteral("K04"), screens::MatchKind::Equal,
                                                data::SearchMode::None, screens::GridDisplay::StoredCentred);
    c.conditionColumn = QStringLiteral("M01.AHZRN");
    return c;
}

} // namespace zepu::journal
