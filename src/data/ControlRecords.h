#pragma once

#include <QString>
#include <QVariantList>
#include <array>
#include <optional>

namespace zepu::data {

// The control record types of ACN1A (name kind 04).
enum class ControlType { ProcessingYear = 1, VoucherCounter = 2, BasicInformation = 3 };

// One row of the control file ACN1A. Types 1 and 3 sit on year 0 and unit 0.
struct ControlRecord {
    static constexpr int textCount = 9;
    // AGNAM, AGNKN, AGJYU, AGGYO, AGAGN, AGTEL, AGINM, AGIJY, AGITE and their widths in bytes.
    static const std::array<const char*, textCount> textColumns;
    static const std::array<int, textCount> textWidths;

    int type = 0;      // AGTYP
    int year = 0;      // AGNEN
    int unit = 0;      // AGTAN
    qint64 number = 0; // AGTNO: the processing year (type 1), the last voucher number (type 2)
    std::array<QString, textCount> texts{};
    int taxCalculation = 0; // AGZFG, name kind 05
    int taxFractions = 0;   // AGZHS, name kind 06
    int taxRounding = 0;    // AGZMR, name kind 07
};

// Reads the control records; no widget is involved. The control file screen writes them.
namespace ControlRecords {

// The record of (type, year, unit) as stored, or nothing.
std::optional<ControlRecord> read(int type, int year, int unit);
// The record of a row of ACN1A as read from the table (every column in order).
ControlRecord recordOf(const QVariantList& row);

// The processing year (AGTNO of type 1), or nothing when the record is missing.
std::optional<qint64> processingYear();

// The basic information record (type 3): owner, agent and the tax settings, or nothing.
std::optional<ControlRecord> basicInformation();

// AGZFG of the basic information record: 1 the tax code is required for classes 4 and 5, 2 the tax
// code is hidden; 0 when the record is missing.
int taxSetting();

} // namespace ControlRecords

} // namespace zepu::data
