/*
 * Checks the journal entry screen's key and header fields, and fills the name boxes when the unit
 * or dictionary sub-code is left. checkKey checks the year and then the unit. Only a key that
 * passes runs checkExistence, which weighs the stored voucher against the mode. checkHeader checks
 * the date, dictionary code, sub-code, quantity and amount in that order. buildExits registers the
 * leave handlers. showUnitName and showDictionaryEntry only refill boxes and mark no error.
 */
#include "journal/JournalEntryScreen.h"

#include "data/CodeNames.h"
#include "journal/VoucherChecks.h"
#include "platform/AppError.h"
#include "screens/ModeSwitch.h"

#include <QLineEdit>

// Journal entry's field checks and the name look-ups on leaving a field.
namespace zepu::journal {

using screens::ModeSwitch;
using screens::Step;
using namespace VoucherChecks;
using data::CodeNames::dictionaryEntryName;
using data::CodeNames::taxShortName;
using data::CodeNames::unitName;

void JournalEntryScreen::checkKey() {
    if (checksSuspended()) return;
    QLineEdit* year = field(QStringLiteral("fmiAKNENe"));
    QLineEdit* unit = field(QStringLiteral("fmiAKTANe"));
    // The checks are joined by &&, so a refused year stops the run before the unit is checked, and
    // passed is true only when both hold.
    const bool passed =
        check(year, "[8011]年度のチェックでエラーが発生しました",
              [&]() -> std::optional<QString> {
                  if (auto broken =
                          checkNumber(year->text(), {.label = QStringLiteral("年度"), .maxChars = 4}))
                      return broken;
                  return checkProcessingYear(value(year));
              }) &&
        check(unit, "[8012]会計単位コードのチェックでエラーが発生しました", [&]() -> std::optional<QString> {
            // The unit name box is emptied before any check, so a refused or unknown unit never
            // keeps the name of a unit typed earlier.
            field(QStringLiteral("fmoAKTANe"))->clear();
            if (auto broken =
                    checkNumber(unit->text(), {.label = QStringLiteral("会計単位コード"), .maxChars = 2}))
                return broken;
            const auto name = unitName(value(unit));
            if (!name) return QStringLiteral("会計単位マスターに存在しません");
            field(QStringLiteral("fmoAKTANe"))->setText(*name);
            return std::nullopt;
        });
    // The existence look-up needs a valid year and unit; it runs only after both passed.
    if (passed) checkExistence();
}

void JournalEntryScreen::checkExistence() {
    withMessage(QStringLiteral("[8030]会計データのチェックでエラーが発生しました"), [&] {
        voucherFound_ = store_.exists(key());
        QLineEdit* number = field(QStringLiteral("fmiAKTNOe"));
        // The mark follows the run: it does not take the focus.
        if (!voucherFound_ && mode() != ModeSwitch::New)
            markError(QStringLiteral("会計データに存在しません"), number, false);
        else if (voucherFound_ && mode() == ModeSwitch::New)
            markError(QStringLiteral("会計データに既に存在します"), number, false);
    });
}

void JournalEntryScreen::checkHeader() {
    QLineEdit* date = field(QStringLiteral("fmiAKYMDe"));
    QLineEdit* code = field(QStringLiteral("fmiAKSWCe"));
    QLineEdit* sub = field(QStringLiteral("fmiAKSHCe"));
    QLineEdit* quantity = field(QStringLiteral("fmiAKSUR0e"));
    QLineEdit* amount = field(QStringLiteral("fmiAKKIN0e"));
    const int year = value(field(QStringLiteral("fmiAKNENe")));
    // Each check runs only when every check before it passed, so only the first refused field is
    // marked; the date is checked against the year typed in the key.
    check(date, "[8013]日付のチェックでエラーが発生しました",
          [&] { return checkDate(date->text(), year); }) &&
        check(code, "[8014]仕訳辞書コードのチェックでエラーが発生しました",
              [&] {
                  return checkNumber(code->text(), {.label = QStringLiteral("仕訳辞書コード"),
                                                    .maxChars = 4,
                                                    .empty = WhenEmpty::Accepted});
              }) &&
        check(sub, "[8015]仕訳辞書補助コードのチェックでエラーが発生しました",
              [&]() -> std::optional<QString> {
                  // A code and sub-code both empty or 0 mean no dictionary entry: the sub-code
                  // passes without a look-up and the name box keeps its text.
                  if (isEmptyOrZero(code->text()) && isEmptyOrZero(sub->text())) return std::nullopt;
                  if (auto broken = checkNumber(
                          sub->text(), {.label = QStringLiteral("仕訳辞書補助コード"), .maxChars = 3}))
                      return broken;
                  const auto name =
                      dictionaryEntryName(value(field(QStringLiteral("fmiAKTANe"))), value(code), value(sub));
                  if (!name) return QStringLiteral("仕訳辞書マスターに存在しません");
                  field(QStringLiteral("fmoAKTKY0e"))->setText(*name);
                  return std::nullopt;
              }) &&
        check(quantity, "[8016]仕訳辞書の数量のチェックでエラーが発生しました",
              [&]() -> std::optional<QString> {
                  if (isEmptyOrZero(quantity->text())) return std::nullopt;
                  // Quantity and amount exclude each other. Quantity 5 with amount empty or "0"
                  // passes. With amount "1200", or any non-integer text, it is refused.
                  if (!amount->text().isEmpty() && !(isInteger(amount->text()) && value(amount) == 0))
                      return QStringLiteral("仕訳辞書の金額も入力されています。どちらかにして下さい。");
                  return checkNumber(quantity->text(),
                                     {.label = QStringLiteral("仕訳辞書の数量"), .maxChars = 5});
              }) &&
        check(amount, "[8017]仕訳辞書の金額のチェックでエラーが発生しました", [&] {
            // An empty amount is accepted here; with a quantity given, an empty or zero amount is
            // the only case that passed the check above.
            return checkNumber(
                amount->text(),
                {.label = QStringLiteral("仕訳辞書の金額"), .maxChars = 8, .empty = WhenEmpty::Accepted});
        });
}

// ---------------------------------------------------------------------------------------------
// Look-ups on leaving a field

void JournalEntryScreen::buildExits() {
    using screens::FieldExit;
    // Registers one leave action for a named field; the unit field gets two.
    const auto exit = [this](const char* name, FieldExit e) {
        addFieldExit(field(QLatin1String(name)), std::move(e));
    };
    // Leaving the unit during the save confirmation (CTL9) must not end the key step again.
    const auto notSaving = [this] { return step() != Step::CTL9; };
    exit("fmiAKTANe", {.column = QStringLiteral("AKTAN"),
                       .on = FieldExit::On::AnyLeave,
                       .work = [this] { showUnitName(); },
                       .runsMachine = false});
    // In mode 1 the number is not typed: leaving the unit ends the key, however it was left.
    exit("fmiAKTANe", {.column = QStringLiteral("AKTAN"),
                       .on = FieldExit::On::AnyLeave,
                       .when = [this, notSaving] { return mode() == ModeSwitch::New && notSaving(); }});
    // Options not given take the FieldExit defaults.
    exit("fmiAKTNOe", {.column = QStringLiteral("AKTNO")});
    exit("fmiAKSHCe", {.column = QStringLiteral("AKSHC"),
                       .on = FieldExit::On::AnyLeave,
                       .work = [this] { showDictionaryEntry(); },
                       .runsMachine = false});
    exit("fmiAKKIN0e", {.column = QStringLiteral("AKKIN")});
    // The line panels' own leave actions are added after the header's.
    addLineExits();
}

void JournalEntryScreen::showUnitName() {
    QLineEdit* name = field(QStringLiteral("fmoAKTANe"));
    name->clear();
    // An unknown unit just leaves the box empty; the error mark is set only by checkKey.
    if (const auto found = unitName(value(field(QStringLiteral("fmiAKTANe"))))) name->setText(*found);
}

void JournalEntryScreen::showDictionaryEntry() {
    QLineEdit* code = field(QStringLiteral("fmiAKSWCe"));
    QLineEdit* sub = field(QStringLiteral("fmiAKSHCe"));
    QLineEdit* box = field(QStringLiteral("fmoAKTKY0e"));
    // Without an entry the box takes the voucher's own text; a stored voucher shows its codes as 0.
    const bool noEntry = isEmptyOrZero(code->text()) && isEmptyOrZero(sub->text());
    // The box is editable only while no entry is given, so a typed name is never overwritten by a
    // look-up.
    letEntryNameBeTyped(noEntry);
    if (noEntry) return; // the text typed there (or stored) stays
    // Cleared first, so a code and sub-code with no stored entry leave the box empty rather than
    // showing an earlier entry's name.
    box->clear();
    if (const auto name =
            dictionaryEntryName(value(field(QStringLiteral("fmiAKTANe"))), value(code), value(sub)))
        box->setText(*name);
}

} // namespace zepu::journal
