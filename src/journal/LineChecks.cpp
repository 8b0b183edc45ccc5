/*
 * Checks one line's typed field texts in a fixed order and stops at the first field whose rule
 * returns a message. Each rule runs under `withMessage` with that field's numbered failure text
 * from the `LineCheckRules` passed in. On its way, each rule writes what it looks up into the
 * result's findings, such as account names, the account class, the tax short name, a cleared tax
 * code or a filled-in description. Those findings are only the run's up to the failing field,
 * which `reached` tells the caller. The two rule sets differ in how the tax code and the
 * description are checked, whether a memo is checked, and their message numbers.
 */
#include "journal/LineChecks.h"

#include "data/CodeNames.h"
#include "journal/VoucherChecks.h"
#include "platform/AppError.h"

#include <QStringList>
#include <functional>

namespace zepu::journal {

using namespace VoucherChecks;

// Journal lines: the tax code counts only on tax-class accounts, the description uses the
// zero-refused rule, and the memo is checked.
const LineCheckRules JournalLineRules{
    .taxCode = TaxCodeRule::OnlyTaxClasses,
    .description = DescriptionRule::ZeroRefused,
    .hasMemo = true,
    .failures = {
        {QStringLiteral("RKB"), QStringLiteral("[8018]貸借区分のチェックでエラーが発生しました")},
        {QStringLiteral("GYO"), QStringLiteral("[8019]行NOのチェックでエラーが発生しました")},
        {QStringLiteral("KMC"), QStringLiteral("[8020]科目コードのチェックでエラーが発生しました")},
        {QStringLiteral("HKC"), QStringLiteral("[8021]補助科目コードのチェックでエラーが発生しました")},
        {QStringLiteral("SUR"), QStringLiteral("[8022]数量のチェックでエラーが発生しました")},
        {QStringLiteral("TNK"), QStringLiteral("[8023]単価のチェックでエラーが発生しました")},
        {QStringLiteral("KIN"), QStringLiteral("[8024]金額のチェックでエラーが発生しました")},
        {QStringLiteral("ZRC"), QStringLiteral("[8025]税率コードのチェックでエラーが発生しました")},
        {QStringLiteral("TKC"), QStringLiteral("[8026]摘要コードのチェックでエラーが発生しました")},
        {QStringLiteral("TKY"), QStringLiteral("[8027]摘要のチェックでエラーが発生しました")},
        {QStringLiteral("MEM"), QStringLiteral("[8028]メモのチェックでエラーが発生しました")},
        {QStringLiteral("RT1"), QStringLiteral("[8029]計上率のチェックでエラーが発生しました")}}};

// Dictionary lines: any tax code that is given is looked up, a description is required, and there
// is no memo. So no "MEM" message is needed, because `checkLine` skips that check when `hasMemo`
// is false.
const LineCheckRules DictionaryLineRules{
    .taxCode = TaxCodeRule::WhenGiven,
    .description = DescriptionRule::Required,
    .hasMemo = false,
    .failures = {
        {QStringLiteral("RKB"), QStringLiteral("[8015]貸借区分のチェックでエラーが発生しました")},
        {QStringLiteral("GYO"), QStringLiteral("[8016]行NOのチェックでエラーが発生しました")},
        {QStringLiteral("KMC"), QStringLiteral("[8017]科目コードのチェックでエラーが発生しました")},
        {QStringLiteral("HKC"), QStringLiteral("[8018]補助科目コードのチェックでエラーが発生しました")},
        {QStringLiteral("SUR"), QStringLiteral("[8019]数量のチェックでエラーが発生しました")},
        {QStringLiteral("TNK"), QStringLiteral("[8020]単価のチェックでエラーが発生しました")},
        {QStringLiteral("KIN"), QStringLiteral("[8021]金額のチェックでエラーが発生しました")},
        {QStringLiteral("ZRC"), QStringLiteral("[8022]税率コードのチェックでエラーが発生しました")},
        {QStringLiteral("TKC"), QStringLiteral("[8023]摘要コードのチェックでエラーが発生しました")},
        {QStringLiteral("TKY"), QStringLiteral("[8024]摘要のチェックでエラーが発生しました")},
        {QStringLiteral("RT1"), QStringLiteral("[8025]計上率のチェックでエラーが発生しました")}}};

namespace {

// The fields of a line in the order they are checked.
const QStringList Order{QStringLiteral("KMC"), QStringLiteral("HKC"), QStringLiteral("SUR"),
                        QStringLiteral("TNK"), QStringLiteral("KIN"), QStringLiteral("ZRC"),
                        QStringLiteral("TKC"), QStringLiteral("TKY"), QStringLiteral("MEM"),
                        QStringLiteral("RT1")};

using Rule = std::function<std::optional<QString>()>;

// Passes an empty text at once; any other text goes through `checkNumber` with the given label and
// character limit.
std::optional<QString> optionalNumber(const QString& text, const QString& label, int maxChars) {
    return checkNumber(text, {.label = label, .maxChars = maxChars, .empty = WhenEmpty::EmptyAccepted});
}

} // namespace

// True when nothing failed, or when the field comes no later in `Order` than the failing one,
// which is itself counted as reached. For example, a fault at "ZRC" (index 5) gives true for "HKC"
// (index 1) and false for "TKY" (index 7).
bool LineCheck::reached(const QString& field) const {
    return !fault || Order.indexOf(field) <= Order.indexOf(fault->field);
}

// Builds the checks as closures over `found`, then runs them in order until one fails. Checks
// after the failure never run, so their findings keep their defaults.
LineCheck checkLine(const LineTexts& in, int taxSetting, const LineCheckRules& rules) {
    LineCheck result;
    LineFindings& found = result.found;
    // Parsed once, because both the account check and the sub-account look-up key on it.
    const int account = int(integerOf(in.account));
    // A local copy, so a description filled in by the description-code check is what the
    // description check then sees, while `in` stays untouched.
    QString description = in.description;

    const QList<std::pair<QString, Rule>> checks{
        {QStringLiteral("KMC"),
         [&]() -> std::optional<QString> {
             // An account reading as 0 is refused before its length is looked at.
             if (account == 0) return QStringLiteral("科目コードを入力して下さい");
             // The length is that of the raw text, so "00012" is refused even though it reads as
             // 12.
             if (in.account.size() > 4) return QStringLiteral("科目コードが 4文字超え入力されています");
             // Sub-account 0 looks up the account itself.
             const auto row = data::CodeNames::account(account, 0);
             if (!row) return QStringLiteral("科目マスターに存在しません");
             // The class is kept for the tax-code check, which runs only after this check has
             // passed.
             found.accountName = row->name;
             found.accountClass = row->accountClass;
             return std::nullopt;
         }},
        {QStringLiteral("HKC"),
         [&]() -> std::optional<QString> {
             // Only an empty code passes before the length: "0000" is refused, "0" is the account itself.
             if (auto broken = optionalNumber(in.subAccount, QStringLiteral("補助科目コード"), 3))
                 return broken;
             // An empty or zero sub-account needs no look-up and leaves the sub-account name
             // empty.
             if (isEmptyOrZero(in.subAccount)) return std::nullopt;
             // The sub-account is looked up under the account parsed above.
             const auto row = data::CodeNames::account(account, int(integerOf(in.subAccount)));
             if (!row) return QStringLiteral("科目マスターに存在しません");
             found.subAccountName = row->name;
             return std::nullopt;
         }},
        {QStringLiteral("SUR"), [&] { return optionalNumber(in.quantity, QStringLiteral("数量"), 5); }},
        {QStringLiteral("TNK"), [&] { return optionalNumber(in.unitPrice, QStringLiteral("単価"), 5); }},
        {QStringLiteral("KIN"), [&] { return optionalNumber(in.amount, QStringLiteral("金額"), 8); }},
        {QStringLiteral("ZRC"),
         [&]() -> std::optional<QString> {
             // Classes 4 and 5 are the tax classes. The account check always set the class before
             // this runs.
             const bool taxClass = found.accountClass == 4 || found.accountClass == 5;
             // Under journal rules, a non-tax-class account passes whatever code was typed, and
             // the finding tells the screen to empty the field.
             if (!taxClass && rules.taxCode == TaxCodeRule::OnlyTaxClasses) {
                 found.taxCodeCleared = true;
                 return std::nullopt;
             }
             // A code is required only on a tax-class account with tax setting 1. So with setting
             // 2, or on another class under dictionary rules, an empty code passes.
             const bool required = taxClass && taxSetting == 1;
             if (required && isEmptyOrZero(in.taxCode)) return QStringLiteral("税率コードを入力して下さい");
             // Only a truly empty text skips the look-up; a "0" typed where no code is required
             // goes on to the number check and the look-up.
             if (in.taxCode.isEmpty()) return std::nullopt;
             if (auto broken = optionalNumber(in.taxCode, QStringLiteral("税率コード"), 2)) return broken;
             const auto name = data::CodeNames::taxShortName(int(integerOf(in.taxCode)));
             if (!name) return QStringLiteral("税率マスターに存在しません");
             found.taxShortName = *name;
             return std::nullopt;
         }},
        {QStringLiteral("TKC"),
         [&]() -> std::optional<QString> {
             // A code reading as 0 means no code, and it passes before the length check.
             const int code = int(integerOf(in.descriptionCode));
             if (code == 0) return std::nullopt;
             if (in.descriptionCode.size() > 5)
                 return QStringLiteral("摘要コードが 5文字超え入力されています");
             // The description dictionary is keyed by the unit text and the code.
             const auto text = data::CodeNames::description(int(integerOf(in.unit)), code);
             if (!text) return QStringLiteral("摘要辞書マスターに存在しません");
             // The dictionary text goes in only when the description is empty; a typed description
             // is kept and no finding is recorded.
             if (description.isEmpty()) found.filledDescription = description = *text;
             return std::nullopt;
         }},
        {QStringLiteral("TKY"),
         [&]() -> std::optional<QString> {
             // Only `Required` rules refuse an empty or zero description here; both rules then
             // apply `checkText` with a 50-character limit.
             if (rules.description == DescriptionRule::Required && isEmptyOrZero(description))
                 return QStringLiteral("摘要を入力して下さい");
             return checkText(description, QStringLiteral("摘要"), 50);
         }},
        {QStringLiteral("MEM"), [&] { return checkText(in.memo, QStringLiteral("メモ"), 50); }},
        {QStringLiteral("RT1"),
         [&]() -> std::optional<QString> {
             // An empty rate passes the number check; any rate given must then lie in 0 to 100
             // inclusive, so "100" passes and "101" is refused.
             if (auto broken = optionalNumber(in.rate, QStringLiteral("計上率"), 3)) return broken;
             const qint64 rate = integerOf(in.rate);
             if (rate < 0 || rate > 100)
                 return QStringLiteral("計上率0～100で入力して下さい。0は全て計上です。");
             return std::nullopt;
         }},
    };
    // Runs in the list's order, which matches `Order`, so `reached` agrees with how far the run
    // got.
    for (const auto& [name, rule] : checks) {
        // Without a memo, the memo check is skipped outright and cannot fail.
        if (name == QLatin1String("MEM") && !rules.hasMemo) continue;
        // A field missing from `failures` gets an empty message from `QHash::value`.
        if (auto broken = withMessage(rules.failures.value(name), rule)) {
            result.fault = LineFault{name, *broken};
            break;
        }
    }
    return result;
}

} // namespace zepu::journal
