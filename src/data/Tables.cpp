#include "data/Tables.h"

#include "data/ControlRecords.h"

namespace zepu::data::tables {

TableSpec controlFile() {
    TableSpec t{.master = QStringLiteral("ACN1A"),
                .history = QStringLiteral("CCN1A"),
                .columns = {{.name = QStringLiteral("AGTYP"), .width = 2},
                            {.name = QStringLiteral("AGNEN"), .width = 4},
                            {.name = QStringLiteral("AGTAN"), .width = 2},
                            {.name = QStringLiteral("AGJTC"), .text = true, .width = 1},
                            {.name = QStringLiteral("AGTNO"), .width = 6}},
                .keyCount = 3,
                .messages = WriteMessages::ofRecords()};
    for (int i = 0; i < ControlRecord::textCount; ++i)
        t.columns << ColumnSpec{.name = QLatin1String(ControlRecord::textColumns[static_cast<size_t>(i)]),
                                .text = true,
                                .width = ControlRecord::textWidths[static_cast<size_t>(i)]};
    for (const char* c : {"AGZFG", "AGZHS", "AGZMR"}) t.columns << ColumnSpec{.name = QLatin1String(c), .width = 1};
    return t;
}

} // namespace zepu::data::tables
