/*
 * Builds each table's declaration as a new TableSpec value that a TableStore is made from: master
 * and history table names, columns in their physical order, how many leading columns form the key,
 * failure messages and the parent rows a new record needs. Two helpers make plain integer and text
 * columns, and columns with insert-only, header-kept or history-value behaviour are written out in
 * full. Inserts are positional, so each column list must keep the table's order. Each call returns
 * a fresh value, so a caller may adjust its copy, as carriedBalances does.
 */
#include "data/Tables.h"

#include "data/ControlRecords.h"

namespace zepu::data::tables {

namespace {
// An integer column whose width counts digits; every other flag keeps its default.
ColumnSpec integer(const char* name, int digits) {
    return {.name = QLatin1String(name), .width = digits};
}
// A text column whose width counts CP932 bytes.
ColumnSpec text(const char* name, int bytes) {
    return {.name = QLatin1String(name), .text = true, .width = bytes};
}
} // namespace

// keyCount stays 1, so AATAN alone is the key; this is the table accountingUnitAt names, and it
// declares no parent of its own.
TableSpec accountingUnits() {
    return {.master = QStringLiteral("AKTNA"),
            .history = QStringLiteral("CKTNA"),
            .columns = {integer("AATAN", 2), text("AAJTC", 1), text("AATNM", 60), integer("AABRC", 4)}};
}

// keyPart is where the unit code sits in the other table's key: 0 where the key starts with the
// unit (descriptions, dictionary entries), 1 where a year comes first (vouchers, balances).
ParentRow accountingUnitAt(int keyPart) {
    return {.table = QStringLiteral("AKTNA"),
            .column = QStringLiteral("AATAN"),
            .keyPart = keyPart,
            .missing = QStringLiteral("会計単位マスターに存在しません")};
}

// The first two columns, ABKMC and ABHKC, form the key; no parent row is checked.
TableSpec accounts() {
    return {.master = QStringLiteral("AKMKA"),
            .history = QStringLiteral("CKMKA"),
            .columns = {integer("ABKMC", 4), integer("ABHKC", 3), text("ABJTC", 1), text("ABKNM", 30),
                        text("ABKKN", 10), integer("ABKBN", 1)},
            .keyCount = 2};
}

TableSpec descriptions() {
    return {.master = QStringLiteral("ATKJA"),
            .history = QStringLiteral("CTKJA"),
            .columns = {integer("ADTAN", 2), integer("ADTKC", 5), text("ADJTC", 1), text("ADTKY", 50),
                        integer("ADKBN", 1)},
            .keyCount = 2,
            .parents = {accountingUnitAt(0)}};
}

// keyCount 5 makes ACTAN through ACGYO the key, with the unit at part 0.
TableSpec dictionaryEntries() {
    QList<ColumnSpec> columns{integer("ACTAN", 2), integer("ACSWC", 4), integer("ACSHC", 3),
                              integer("ACRKB", 1), integer("ACGYO", 3), text("ACJTC", 1),
                              integer("ACKMC", 4), integer("ACHKC", 3), text("ACKMN", 30),
                              text("ACHKN", 30),   integer("ACSUR", 5), integer("ACTNK", 5),
                              integer("ACKIN", 8), integer("ACZRC", 1), integer("ACRT1", 3),
                              integer("ACRMK", 8), integer("ACTKC", 5), text("ACTKY", 50)};
    // The five flags come after ACTKY as one-digit integers, and insertOnly keeps their stored
    // values on every update.
    for (const char* flag : {"ACFG1", "ACFG2", "ACFG3", "ACFG4", "ACFG5"})
        columns << ColumnSpec{.name = QLatin1String(flag), .width = 1, .insertOnly = true};
    // Only the three statement messages are reworded; add, change, erase and historyCode keep
    // their defaults.
    WriteMessages messages;
    messages.insert = QStringLiteral("[011]明細レコードのファイルに追加に失敗しました");
    messages.update = QStringLiteral("[021]明細レコードのファイルに更新に失敗しました");
    messages.remove = QStringLiteral("[031]明細レコードのファイルに削除に失敗しました");
    return {.master = QStringLiteral("ASWJA"),
            .history = QStringLiteral("CSWJA"),
            .columns = columns,
            .keyCount = 5,
            .messages = messages,
            .parents = {accountingUnitAt(0)}};
}

// The key is AKNEN, AKTAN, AKTNO, AKRKB, AKGYO; the unit is part 1 because the year comes first.
// AKJTC's historyValue makes each history row carry "A" in place of the stored status.
TableSpec vouchers() {
    TableSpec t{.master = QStringLiteral("AKAIA"),
                .history = QStringLiteral("CKAIA"),
                .columns = {integer("AKNEN", 4),
                            integer("AKTAN", 2),
                            integer("AKTNO", 6),
                            integer("AKRKB", 1),
                            integer("AKGYO", 3),
                            {.name = QStringLiteral("AKJTC"),
                             .text = true,
                             .width = 1,
                             .historyValue = QStringLiteral("A")},
                            integer("AKYMD", 8),
                            integer("AKKMC", 4),
                            integer("AKHKC", 3),
                            text("AKKMN", 30),
                            text("AKHKN", 30),
                            integer("AKKIN", 8),
                            integer("AKZRC", 1),
                            integer("AKTKC", 5),
                            text("AKTKY", 50),
                            text("AKMEM", 50)},
                .keyCount = 5,
                .parents = {accountingUnitAt(1)}};
    // keptByHeader flags keep their stored values only when update runs with header set; an update
    // of a line row writes them.
    for (const char* flag : {"AKFG1", "AKFG2", "AKFG3", "AKFG4", "AKFG5"})
        t.columns << ColumnSpec{.name = QLatin1String(flag), .width = 1, .keptByHeader = true};
    t.columns << integer("AKSUR", 5) << integer("AKTNK", 5) << integer("AKRT1", 3) << integer("AKRMK", 8);
    // AKDT1 is written by the insert alone, while AKDT2 is written by every update too.
    t.columns << ColumnSpec{.name = QStringLiteral("AKDT1"), .width = 8, .insertOnly = true}
              << integer("AKDT2", 8);
    return t;
}

// Year, unit, account and sub-account form the key, so the unit is part 1.
TableSpec openingBalances() {
    return {.master = QStringLiteral("AKMZA"),
            .history = QStringLiteral("CKMZA"),
            .columns = {integer("AENEN", 4), integer("AETAN", 2), integer("AEKMC", 4), integer("AEHKC", 3),
                        text("AEJTC", 1), integer("AEZAN", 8)},
            .keyCount = 4,
            .parents = {accountingUnitAt(1)}};
}

// Same table, columns and key; only the history failure code differs, and since openingBalances
// returns a new value the change stays in this copy.
TableSpec carriedBalances() {
    TableSpec t = openingBalances();
    t.messages.historyCode = QStringLiteral("[202]");
    return t;
}

TableSpec names() {
    TableSpec t{.master = QStringLiteral("ANAMA"),
                .history = QStringLiteral("CNAMA"),
                .columns = {integer("AIKBN", 2), integer("AICOD", 7), text("AIJTC", 1)},
                .keyCount = 2};
    // AIJnn holds a name of nn double-byte characters.
    for (int n = 1; n <= 20; ++n)
        t.columns << ColumnSpec{
            .name = QStringLiteral("AIJ%1").arg(n, 2, 10, QLatin1Char('0')), .text = true, .width = 2 * n};
    // After AIJ01 to AIJ20 (AIJ03 is 6 bytes, three characters) come AIJ27 and AIJ38 at 54 and 76
    // bytes, twice their numbers as well.
    t.columns << text("AIJ27", 54) << text("AIJ38", 76);
    // AIS01 to AIS05 are integers whose digit width equals n: AIS04 is four digits wide.
    for (int n = 1; n <= 5; ++n)
        t.columns << ColumnSpec{.name = QStringLiteral("AIS%1").arg(n, 2, 10, QLatin1Char('0')), .width = n};
    t.columns << text("AIAJI", 20);
    return t;
}

// The key is AFSKC, AFKMC, AFHKC; failures use the records wording.
TableSpec aggregationSettings() {
    return {.master = QStringLiteral("ASTSA"),
            .history = QStringLiteral("CSTSA"),
            .columns = {integer("AFSKC", 2), integer("AFKMC", 4), integer("AFHKC", 3), text("AFJTC", 1),
                        integer("AFSI1", 3), integer("AFSI2", 3)},
            .keyCount = 3,
            .messages = WriteMessages::ofRecords()};
}

TableSpec controlFile() {
    TableSpec t{.master = QStringLiteral("ACN1A"),
                .history = QStringLiteral("CCN1A"),
                .columns = {integer("AGTYP", 2), integer("AGNEN", 4), integer("AGTAN", 2), text("AGJTC", 1),
                            integer("AGTNO", 6)},
                .keyCount = 3,
                .messages = WriteMessages::ofRecords()};
    // The text columns are taken in order from ControlRecord's name and width arrays, after AGTNO
    // and before the three closing integers.
    for (int i = 0; i < ControlRecord::textCount; ++i)
        t.columns << text(ControlRecord::textColumns[static_cast<size_t>(i)],
                          ControlRecord::textWidths[static_cast<size_t>(i)]);
    t.columns << integer("AGZFG", 1) << integer("AGZHS", 1) << integer("AGZMR", 1);
    return t;
}

} // namespace zepu::data::tables
