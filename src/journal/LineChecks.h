#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace zepu::journal {

// The texts of a line's fields as typed; the unit is the key's, for the description dictionary.
struct LineTexts {
    QString unit{};
    QString account{};         // KMC
    QString subAccount{};      // HKC
    QString quantity{};        // SUR
    QString unitPrice{};       // TNK
    QString amount{};          // KIN
    QString taxCode{};         // ZRC
    QString descriptionCode{}; // TKC
    QString description{};     // TKY
    QString memo{};            // MEM, only where the screen has one
    QString rate{};            // RT1
};

enum class TaxCodeRule {
    OnlyTaxClasses, // off the tax classes the code is emptied and passes
    WhenGiven,      // a code given is looked up on any account class
};

enum class DescriptionRule {
    ZeroRefused, // empty passes, a text reading as 0 does not
    Required,    // empty or 0 is refused
};

// What differs between the line-entry screens: the rules above, whether there is a memo, and the
// numbered message of each field's check by the field's short name ("RKB" … "RT1").
struct LineCheckRules {
    TaxCodeRule taxCode = TaxCodeRule::OnlyTaxClasses;
    DescriptionRule description = DescriptionRule::ZeroRefused;
    bool hasMemo = true;
    QHash<QString, QString> failures{};
};

extern const LineCheckRules JournalLineRules;
extern const LineCheckRules DictionaryLineRules;

// What the checks looked up on their way, for the name boxes, the tax-code rule and the work line.
struct LineFindings {
    QString accountName{};
    QString subAccountName{};
    int accountClass = 0;                       // iABKBN
    QString taxShortName{};                     // sAHZRCNM
    bool taxCodeCleared = false;                // the code was emptied off the tax classes
    std::optional<QString> filledDescription{}; // the description code's text for an empty description
};

struct LineFault {
    QString field;   // the short name of the failing field
    QString message; // the error mark's text
};

struct LineCheck {
    std::optional<LineFault> fault{};
    LineFindings found{};
    // Whether the run got as far as that field's check (its findings are then the run's).
    bool reached(const QString& field) const;
};

// srCHK4: the line's fields in order; the first that fails ends the run. A failing look-up throws
// AppError carrying the field's numbered message.
LineCheck checkLine(const LineTexts& texts, int taxSetting, const LineCheckRules& rules);

} // namespace zepu::journal
