#include "journal/JournalEntryScreen.h"

#include "data/CodeNames.h"
#include "journal/LineChecks.h"
#include "journal/VoucherChecks.h"
#include "journal/WorkLines.h"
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


bool JournalEntryScreen::check(QLineEdit* e, const char* failure, const std::function<std::optional<QString>()>& rule) {
    if (checksSuspended()) return true;
    clearMark(e);
    const std::optional<QString> broken = withMessage(QString::fromUtf8(failure), rule);
    if (!broken) return true;
    markError(*broken, e);
    lastMarked_ = e;
    return false;
}

void JournalEntryScreen::checkKey() {
    if (checksSuspended()) return;
    QLineEdit* year = field(QStringLiteral("fmiAKNENe"));
    QLineEdit* unit = field(QStringLiteral("fmiAKTANe"));
    const bool passed =
        check(year, "[8011]年度のチェックでエラーが発生しました", [&]() -> std::optional<QString> {
            if (auto broken = checkNumber(year->text(), {.label = QStringLiteral("年度"), .maxChars = 4})) return broken;
            return checkProcessingYear(value(year));
        }) &&
        check(unit, "[8012]会計単位コードのチェックでエラーが発生しました", [&]() -> std::optional<QString> {
            field(QStringLiteral("fmoAKTANe"))->clear();
            if (auto broken = checkNumber(unit->text(), {.label = QStringLiteral("会計単位コード"), .maxChars = 2})) return broken;
            const auto name = unitName(value(unit));
            if (!name) return QStringLiteral("会計単位マスターに存在しません");
            field(QStringLiteral("fmoAKTANe"))->setText(*name);
            return std::nullopt;
        });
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
    check(date, "[8013]日付のチェックでエラーが発生しました", [&] { return checkDate(date->text(), year); }) &&
        check(code, "[8014]仕訳辞書コードのチェックでエラーが発生しました", [&] {
            return checkNumber(code->text(), {.label = QStringLiteral("仕訳辞書コード"), .maxChars = 4, .empty = WhenEmpty::Accepted});
        }) &&
        check(sub, "[8015]仕訳辞書補助コードのチェックでエラーが発生しました", [&]() -> std::optional<QString> {
            if (isEmptyOrZero(code->text()) && isEmptyOrZero(sub->text())) return std::nullopt;
            if (auto broken = checkNumber(sub->text(), {.label = QStringLiteral("仕訳辞書補助コード"), .maxChars = 3})) return broken;
            const auto name = dictionaryEntryName(value(field(QStringLiteral("fmiAKTANe"))), value(code), value(sub));
            if (!name) return QStringLiteral("仕訳辞書マスターに存在しません");
            field(QStringLiteral("fmoAKTKY0e"))->setText(*name);
            return std::nullopt;
        }) &&
        check(quantity, "[8016]仕訳辞書の数量のチェックでエラーが発生しました", [&]() -> std::optional<QString> {
            if (isEmptyOrZero(quantity->text())) return std::nullopt;
            if (!amount->text().isEmpty() && !(isInteger(amount->text()) && value(amount) == 0))
                return QStringLiteral("仕訳辞書の金額も入力されています。どちらかにして下さい。");
            return checkNumber(quantity->text(), {.label = QStringLiteral("仕訳辞書の数量"), .maxChars = 5});
        }) &&
        check(amount, "[8017]仕訳辞書の金額のチェックでエラーが発生しました", [&] {
            return checkNumber(amount->text(), {.label = QStringLiteral("仕訳辞書の金額"), .maxChars = 8, .empty = WhenEmpty::Accepted});
        });
}

void JournalEntryScreen::checkLineKey() {
    QLineEdit* side = field(QStringLiteral("fmiAKRKBe"));
    QLineEdit* line = field(QStringLiteral("fmiAKGYOe"));
    const QString sideText = QStringLiteral("貸借区分 1:借方 2:貸方 を入力して下さい");
    const bool sidePassed = check(side, "[8018]貸借区分のチェックでエラーが発生しました", [&]() -> std::optional<QString> {
        if (auto broken = checkNumber(side->text(), {.label = QStringLiteral("貸借区分"), .maxChars = 1, .emptyText = sideText})) return broken;
        if (value(side) != 1 && value(side) != 2) return sideText;
        return std::nullopt;
    });
    if (!sidePassed) return;
    check(line, "[8019]行NOのチェックでエラーが発生しました",
          [&] { return checkNumber(line->text(), {.label = QStringLiteral("行NO"), .maxChars = 3}); });
}

void JournalEntryScreen::checkLine() {
    if (checksSuspended()) return;
    const auto line = [this](const QString& name) { return field(QStringLiteral("fmiAK%1e").arg(name)); };
    const auto text = [&](const char* name) { return line(QLatin1String(name))->text(); };
    for (const char* name : {"KMC", "HKC", "SUR", "TNK", "KIN", "ZRC", "TKC", "TKY", "MEM", "RT1"}) clearMark(line(QLatin1String(name)));
    const LineCheck run = journal::checkLine({.unit = field(QStringLiteral("fmiAKTANe"))->text(),
                                              .account = text("KMC"),
                                              .subAccount = text("HKC"),
                                              .quantity = text("SUR"),
                                              .unitPrice = text("TNK"),
                                              .amount = text("KIN"),
                                              .taxCode = text("ZRC"),
                                              .descriptionCode = text("TKC"),
                                              .description = text("TKY"),
                                              .memo = text("MEM"),
                                              .rate = text("RT1")},
                                             taxSetting_, JournalLineRules);
    const LineFindings& found = run.found;
    field(QStringLiteral("fmoAKKMNe"))->setText(found.accountName);
    accountClass_ = found.accountClass;
    if (run.reached(QStringLiteral("HKC"))) field(QStringLiteral("fmoAKHKNe"))->setText(found.subAccountName);
    if (run.reached(QStringLiteral("ZRC"))) taxShortName_ = found.taxShortName;
    if (found.taxCodeCleared) line(QStringLiteral("ZRC"))->clear();
    if (found.filledDescription) line(QStringLiteral("TKY"))->setText(*found.filledDescription);
    if (!run.fault) return;
    lastMarked_ = line(run.fault->field);
    markError(run.fault->message, lastMarked_);
}

// ---------------------------------------------------------------------------------------------
// Look-ups on leaving a field

void JournalEntryScreen::buildExits() {
    using screens::FieldExit;
    const auto exit = [this](const char* name, FieldExit e) { addFieldExit(field(QLatin1String(name)), std::move(e)); };
    const auto notSaving = [this] { return step() != Step::CTL9; };
    exit("fmiAKTANe", {.column = QStringLiteral("AKTAN"), .on = FieldExit::On::AnyLeave, .work = [this] { showUnitName(); },
                       .runsMachine = false});
    // In mode 1 the number is not typed: leaving the unit ends the key, however it was left.
    exit("fmiAKTANe", {.column = QStringLiteral("AKTAN"), .on = FieldExit::On::AnyLeave,
                       .when = [this, notSaving] { return mode() == ModeSwitch::New && notSaving(); }});
    exit("fmiAKTNOe", {.column = QStringLiteral("AKTNO")});
    exit("fmiAKSHCe", {.column = QStringLiteral("AKSHC"), .on = FieldExit::On::AnyLeave, .work = [this] { showDictionaryEntry(); },
                       .runsMachine = false});
    exit("fmiAKKIN0e", {.column = QStringLiteral("AKKIN")});
    exit("fmiAKGYOe", {.column = QStringLiteral("AKGYO"), .when = notSaving});
    exit("fmiAKKMCe", {.column = QStringLiteral("AKKMC"), .on = FieldExit::On::AnyLeave, .work = [this] { showAccountName(); },
                       .runsMachine = false});
    // Leaving an empty account offers to delete the line.
    exit("fmiAKKMCe", {.column = QStringLiteral("AKKMC"), .on = FieldExit::On::AnyLeave, .when = [this] {
                           return step() == Step::DSP4 && value(field(QStringLiteral("fmiAKKMCe"))) == 0;
                       }});
    exit("fmiAKHKCe", {.column = QStringLiteral("AKHKC"), .on = FieldExit::On::AnyLeave, .work = [this] { showSubAccountName(); },
                       .runsMachine = false});
    exit("fmiAKTNKe", {.column = QStringLiteral("AKTNK"), .on = FieldExit::On::AnyLeave, .work = [this] { multiplyQuantity(); },
                       .runsMachine = false});
    exit("fmiAKTKCe", {.column = QStringLiteral("AKTKC"), .on = FieldExit::On::AnyLeave, .work = [this] { showDescription(); },
                       .runsMachine = false});
    exit("fmiAKRT1e", {.column = QStringLiteral("AKRT1"), .when = notSaving});
}

void JournalEntryScreen::showUnitName() {
    QLineEdit* name = field(QStringLiteral("fmoAKTANe"));
    name->clear();
    if (const auto found = unitName(value(field(QStringLiteral("fmiAKTANe"))))) name->setText(*found);
}

void JournalEntryScreen::showDictionaryEntry() {
    QLineEdit* code = field(QStringLiteral("fmiAKSWCe"));
    QLineEdit* sub = field(QStringLiteral("fmiAKSHCe"));
    QLineEdit* box = field(QStringLiteral("fmoAKTKY0e"));
    // Without an entry the box takes the voucher's own text; a stored voucher shows its codes as 0.
    const bool noEntry = isEmptyOrZero(code->text()) && isEmptyOrZero(sub->text());
    letEntryNameBeTyped(noEntry);
    if (noEntry) return; // the text typed there (or stored) stays
    box->clear();
    if (const auto name = dictionaryEntryName(value(field(QStringLiteral("fmiAKTANe"))), value(code), value(sub)))
        box->setText(*name);
}

void JournalEntryScreen::showAccountName() {
    QLineEdit* name = field(QStringLiteral("fmoAKKMNe"));
    name->clear();
    if (const auto row = data::CodeNames::account(value(field(QStringLiteral("fmiAKKMCe"))), 0)) name->setText(row->name);
}

void JournalEntryScreen::showSubAccountName() {
    QLineEdit* name = field(QStringLiteral("fmoAKHKNe"));
    name->clear();
    const int sub = value(field(QStringLiteral("fmiAKHKCe")));
    if (sub == 0) return;
    if (const auto row = data::CodeNames::account(value(field(QStringLiteral("fmiAKKMCe"))), sub)) name->setText(row->name);
}

void JournalEntryScreen::showDescription() {
    const int code = value(field(QStringLiteral("fmiAKTKCe")));
    if (code == 0) return;
    QLineEdit* description = field(QStringLiteral("fmiAKTKYe"));
    description->clear();
    if (const auto text = data::CodeNames::description(value(field(QStringLiteral("fmiAKTANe"))), code)) description->setText(*text);
}

void JournalEntryScreen::multiplyQuantity() {
    const int quantity = value(field(QStringLiteral("fmiAKSURe")));
    const int price = value(field(QStringLiteral("fmiAKTNKe")));
    if (quantity == 0 || price == 0) return;
    setLastKey(screens::KeyCode::named(QStringLiteral("AKTNK")));
    field(QStringLiteral("fmiAKKINe"))->setText(QString::number(WorkLines::lineAmount(quantity, price).yen()));
}

} // namespace zepu::journal
