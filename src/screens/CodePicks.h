#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace zepu::screens {

// The picks behind F1 on the screens' code fields. Each opens the code search of its kind modally over
// `owner`, located on the codes given, and returns the row clicked, or nothing when the search was
// closed without a pick.

// A code picked with the name of its row.
struct PickedCode {
    int code = 0;
    QString name{};
};

// A description picked with the unit it belongs to (a search of every unit may pick any).
struct PickedDescription : PickedCode {
    int unit = 0;
};

// A journal-dictionary entry picked: its code, sub-code and name, and the unit it belongs to (the
// search lists every unit's entries).
struct PickedDictionaryEntry {
    int code = 0;
    int subCode = 0;
    QString name{};
    int unit = 0;
};

// A voucher picked by its key.
struct PickedVoucher {
    int year = 0;
    int unit = 0;
    int voucher = 0;
};

std::optional<PickedCode> pickUnit(QWidget* owner, int unit);
// Every account's own row.
std::optional<PickedCode> pickAccount(QWidget* owner, int account);
// The rows of `account`: its own row (code 0, without a name) and its sub-accounts.
std::optional<PickedCode> pickSubAccount(QWidget* owner, int account, int subAccount);
// The tax codes; a pick has no name.
std::optional<PickedCode> pickTaxCode(QWidget* owner, int taxCode);
// The descriptions of `unit` from `code` on, or of every unit when `unit` is 0.
std::optional<PickedDescription> pickDescription(QWidget* owner, int unit, int code);
// The entries of every unit from `code` on; a search keeps to `unit`.
std::optional<PickedDictionaryEntry> pickDictionaryEntry(QWidget* owner, int unit, int code, int subCode);
// The name-table entries of `kind`. A kind without a search of its own opens the unit search and a
// pick there leaves `code` as it was.
std::optional<PickedCode> pickName(QWidget* owner, int kind, int code);
// The vouchers from `year` on; a search keeps to `year` and `unit`.
std::optional<PickedVoucher> pickVoucher(QWidget* owner, int year, int unit, int voucher);

} // namespace zepu::screens
