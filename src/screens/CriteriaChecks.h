#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zepu::screens {

// What a criteria range selects; the kind decides its checks, its name look-up and its F1 search.
enum class RangeKind {
    Unit,        // accounting units, named from AKTNA
    Number,      // voucher numbers
    Date,        // voucher dates, yyyymmdd
    Description, // description codes, named from ATKJA under the unit range's bound
    Account,     // accounts, named from AKMKA
    SubAccount,  // sub-accounts of the same side's account range; 0 is the account itself
    Amount,      // signed amounts
    Memo,        // memo texts
};

// One FROM / TO row of a criteria screen, declared as data.
struct CriteriaRange {
    RangeKind kind = RangeKind::Number;
    const char* caption = "";  // the row's label, "会計単位"
    const char* stem = "";     // what the messages call it: "会計単位" → "会計単位開始が …"
    const char* from = "";     // "fmiTANFRe"
    const char* to = "";       // "fmiTANTOe"
    const char* fromName = ""; // name boxes, "fmoTANFRe"; empty without
    const char* toName = "";
    const char* fromKey = ""; // last key stored on leaving the field, "TANFR"
    const char* toKey = "";
    int longest = 0; // characters; bytes for a memo
    int pixelWidth = 60;
    const char* fromFailure = ""; // numbered message of the check, "[8012]…"
    const char* toFailure = "";
    int dependsOn = -1;           // the range whose bound a description or sub-account needs
    const char* dependsStem = ""; // how its messages name that bound: "会計単位", "借方科目コード"
    bool fromSkippedUnlessInteger = false; // a FROM that is no integer counts as not given
    // An open TO passes whatever the FROM holds: the range then does not apply.
    bool openWithoutTo = false;
    // An empty account or description TO is no number, as for the other codes; the books take it as 0.
    bool emptyToIsNoNumber = false;
    // Where the focus goes after a pick in the TO's search; nothing: the next field in tab order.
    const char* afterToSearch = nullptr;
    // A range the screen fills itself ("1010" to "1010"): read-only, no tab stops, never cleared,
    // and no search of its own.
    const char* fixedFrom = nullptr;
    const char* fixedTo = nullptr;
    bool isFixed() const { return fixedFrom != nullptr; }
};

// The year field and the ranges of a criteria screen, in screen order.
struct CriteriaFields {
    const char* yearFailure = "[8011]年度のチェックでエラーが発生しました";
    QList<CriteriaRange> ranges;
};

// The first faulty field of a check run and its message.
struct CriteriaFault {
    QString field;
    QString message;
};

// What the checks read and write on the screen: a field's text by objectName, a name box's text.
struct CriteriaAccess {
    std::function<QString(const QString& field)> text;
    std::function<void(const QString& nameBox, const QString& name)> showName;
};

// The ranges the book screens share; the numbered messages are the screen's own.
namespace CriteriaRows {
CriteriaRange unit();                    // "[8012]" and "[8013]" on every book
CriteriaRange account();                 // "[8014]" and "[8015]"
CriteriaRange subAccount(int dependsOn); // "[8016]" and "[8017]", under the account range `dependsOn`
CriteriaRange date(const char* fromFailure, const char* toFailure);
CriteriaRange description(const char* fromFailure,
                          const char* toFailure); // named under the unit range (row 0)
CriteriaRange memo(const char* fromFailure, const char* toFailure);
} // namespace CriteriaRows

namespace Criteria {
inline const QString yearField = QStringLiteral("fmiNENe");

// A code text that is empty or whose integer value is 0.
bool readsAsZero(const QString& text);
// A decimal integer with an optional sign and ASCII blanks around it that fits in 32 bits. The
// fields have always read so: data::readInteger's 64 bits and Unicode blanks would pass a text the
// checks refuse, or give a skipped FROM a value.
std::optional<int> integer(const QString& text);
// The integer a text holds, 0 for an empty text or one that is no integer.
int valueOf(const QString& text);

// The message of a date that is no real calendar date of eight digits, or nothing. `stem` is
// "日付開始" or "日付終了".
std::optional<QString> dateFault(const QString& text, const QString& stem);

// The check run: the year, then every range FROM and TO in screen order, stopping at the first
// fault. Each check empties its name box and shows the name of a valid code. A failing look-up
// carries the check's numbered message.
std::optional<CriteriaFault> check(const CriteriaFields& fields, const CriteriaAccess& access);

// The name display of leaving a code field: the FROM (or TO) of `range`.
void showName(const CriteriaFields& fields, int range, bool to, const CriteriaAccess& access);
} // namespace Criteria

} // namespace zepu::screens
