#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace zepu::masters {

// The control record types of ACN1A (name kind 04).
enum class ControlType { ProcessingYear = 1, VoucherCounter = 2, BasicInformation = 3 };

// One row of the control file ACN1A. Types 1 and 3 sit on year 0 and unit 0.
struct ControlRecord {
    static constexpr int textCount = 9;
    // AGNAM, AGNKN, AGJYU, AGGYO, AGAGN, AGTEL, AGINM, AGIJY, AGITE and their widths in bytes.
    static const std::array<const char*, textCount> textColumns;
    static const std::array<int, textCount> textWidths;

    int type = 0;  // AGTYP
    int year = 0;  // AGNEN
    int unit = 0;  // AGTAN
    qint64 number = 0; // AGTNO: the processing year (type 1), the last voucher number (type 2)
    std::array<QString, textCount> texts{};
    int taxCalculation = 0; // AGZFG, name kind 05
    int taxFractions = 0;   // AGZHS, name kind 06
    int taxRounding = 0;    // AGZMR, name kind 07
};

// Reads and writes the control records with their history rows in CCN1A. Values are bound; no
// widget is involved.
namespace ControlFileStore {

std::optional<ControlRecord> read(int type, int year, int unit);

// Inserts the record when its key is free (history row 10), else changes it (rows 21 and 22 with one
// time stamp): types 1 and 2 change only the number, type 3 everything but the number. Texts are
// trimmed and cut to their widths. One transaction. True when it inserted.
bool save(const ControlRecord& record, const QDateTime& now);

// The voucher counter after (or before) (year, unit) in year and unit order, or nothing.
std::optional<ControlRecord> neighbourCounter(int year, int unit, bool forward);

// The name of the accounting unit, or nothing when it has no row.
std::optional<QString> unitName(int unit);

// The statement of the grid of voucher counters: the latest year first, then by unit, with the
// unit's name as AGTANNM.
QString countersStatement();

} // namespace ControlFileStore

} // namespace zepu::masters
