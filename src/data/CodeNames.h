#pragma once

#include <QString>
#include <optional>

namespace zepu::data {

// The names of codes as the screens and books show them beside a code: trimmed, in the CP932
// repertoire and cut to the width given; nothing when the code has no row. Reads only, no widget.
namespace CodeNames {

std::optional<QString> unitName(int unit); // AKTNA.AATNM, 60 bytes

// An account (sub-account 0) or a sub-account of AKMKA.
struct Account {
    QString name;         // ABKNM, 30 bytes
    int accountClass = 0; // ABKBN
};
std::optional<Account> account(int account, int subAccount);
std::optional<QString> accountName(int account, int subAccount);

std::optional<QString> description(int unit, int code); // ATKJA.ADTKY, 50 bytes
std::optional<QString> taxShortName(int taxCode);       // AZEIA.AHZRN, 4 bytes
std::optional<QString> dictionaryEntryName(int unit, int code,
                                           int subCode); // ACTKY of the ASWJA header row, 50 bytes

// The name table ANAMA: the name column ("AIJ02", "AIJ05", "AIJ12" …) of the entry (kind, code) as
// stored, or nothing when the entry is missing. A column the name table lacks throws AppError.
std::optional<QString> nameOf(int kind, qint64 code, const QString& column);
bool hasName(int kind, qint64 code);
// A statement code's name (kind 03, AIJ05) as stored.
std::optional<QString> statementName(int code);

} // namespace CodeNames

} // namespace zepu::data
