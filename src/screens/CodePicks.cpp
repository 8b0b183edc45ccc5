/*
 * Each typed pick here fills a fresh CodeSearchBlock with a search mode and the caller's codes,
 * then runs the modal code search over `owner` through searchCode. The block the dialog hands back
 * goes through a small lambda that copies the fields that matter into a typed result. startIn
 * gives the block its mode, each pick function sets that mode's input fields, and pick runs the
 * search and maps the result. Which fields a pick actually writes is decided by the mode's pick
 * writer in CodeSearchModes.cpp.
 */
#include "screens/CodePicks.h"

#include "data/CodeSearchBlock.h"
#include "screens/CodeSearchDialog.h"

namespace zepu::screens {

using data::CodeSearchBlock;
using data::SearchMode;

namespace {

// A new block per call, so any field a pick function does not set stays at its default rather than
// keeping a value from an earlier search.
CodeSearchBlock startIn(SearchMode mode) {
    CodeSearchBlock b;
    b.mode = mode;
    return b;
}

// The search from `start`, its pick turned into what the caller asked for.
template <typename Picked, typename Take>
std::optional<Picked> pick(QWidget* owner, const CodeSearchBlock& start, Take take) {
    // An empty result means the dialog closed without a pick; `take` then never runs and the
    // caller gets nothing.
    const auto picked = searchCode(owner, start);
    if (!picked) return std::nullopt;
    return take(*picked);
}

} // namespace

std::optional<PickedCode> pickUnit(QWidget* owner, int unit) {
    CodeSearchBlock b = startIn(SearchMode::Units);
    b.unit = unit;
    return pick<PickedCode>(owner, b, [](const CodeSearchBlock& p) { return PickedCode{p.unit, p.name}; });
}

std::optional<PickedCode> pickAccount(QWidget* owner, int account) {
    CodeSearchBlock b = startIn(SearchMode::Accounts);
    // Scope 1 makes the first list show only rows with sub-account 0, and makes the dialog locate
    // on sub-account 0 whatever the caller holds.
    b.accountScope = 1;
    b.account = account;
    return pick<PickedCode>(owner, b, [](const CodeSearchBlock& p) { return PickedCode{p.account, p.name}; });
}

std::optional<PickedCode> pickSubAccount(QWidget* owner, int account, int subAccount) {
    CodeSearchBlock b = startIn(SearchMode::Accounts);
    // Scope 2 lists only the rows of `account`, and a pick of the account's own row (sub-account
    // 0) comes back with an empty name.
    b.accountScope = 2;
    b.account = account;
    b.subAccount = subAccount;
    return pick<PickedCode>(owner, b, [](const CodeSearchBlock& p) {
        return PickedCode{p.subAccount, p.name};
    });
}

std::optional<PickedCode> pickTaxCode(QWidget* owner, int taxCode) {
    CodeSearchBlock b = startIn(SearchMode::TaxCodes);
    b.taxCode = taxCode;
    return pick<PickedCode>(owner, b, [](const CodeSearchBlock& p) { return PickedCode{p.taxCode, p.name}; });
}

// With `unit` 0 the list spans every unit, so the picked row's unit is returned alongside its
// code.
std::optional<PickedDescription> pickDescription(QWidget* owner, int unit, int code) {
    CodeSearchBlock b = startIn(SearchMode::Descriptions);
    b.unit = unit;
    b.descriptionCode = code;
    return pick<PickedDescription>(owner, b, [](const CodeSearchBlock& p) {
        PickedDescription picked;
        picked.code = p.descriptionCode;
        picked.name = p.name;
        picked.unit = p.unit;
        return picked;
    });
}

// The first list ignores `unit` and shows every unit's entries from `code` on; `unit` is still
// used to locate the start row and to narrow later searches.
std::optional<PickedDictionaryEntry> pickDictionaryEntry(QWidget* owner, int unit, int code, int subCode) {
    CodeSearchBlock b = startIn(SearchMode::JournalDictionary);
    b.unit = unit;
    b.dictionaryCode = code;
    b.dictionarySubCode = subCode;
    return pick<PickedDictionaryEntry>(owner, b, [](const CodeSearchBlock& p) {
        return PickedDictionaryEntry{p.dictionaryCode, p.dictionarySubCode, p.name, p.unit};
    });
}

std::optional<PickedCode> pickName(QWidget* owner, int kind, int code) {
    // If no names mode is registered for `kind`, the units mode stands in, and its pick never
    // writes nameCode; the result then carries the `code` passed in.
    CodeSearchBlock b = startIn(data::nameSearch(kind));
    b.nameKind = kind;
    b.nameCode = code;
    return pick<PickedCode>(owner, b, [](const CodeSearchBlock& p) {
        return PickedCode{p.nameCode, p.name};
    });
}

std::optional<PickedVoucher> pickVoucher(QWidget* owner, int year, int unit, int voucher) {
    CodeSearchBlock b = startIn(SearchMode::Vouchers);
    b.year = year;
    b.unit = unit;
    b.voucher = voucher;
    return pick<PickedVoucher>(owner, b, [](const CodeSearchBlock& p) {
        return PickedVoucher{p.year, p.unit, p.voucher};
    });
}

} // namespace zepu::screens
