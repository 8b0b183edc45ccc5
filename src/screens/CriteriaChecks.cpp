/*
 * Validates the year and the FROM/TO range fields of a criteria screen, reading field texts and
 * writing name boxes only through the CriteriaAccess callbacks. A short-lived Run checks the year,
 * then each declared range's FROM and TO in screen order, each check wrapped in withMessage with
 * that check's numbered failure text. Only the first CriteriaFault is kept, and no further range
 * is checked once one is set. Run::name serves both the checks and showName, looking names up
 * through CodeNames. The free helpers give the number and date rules the checks share, and
 * CriteriaRows builds the row declarations the book screens share.
 */
#include "screens/CriteriaChecks.h"

#include "data/CodeNames.h"
#include "data/MemoRange.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"

#include <QDate>

namespace zepu::screens::Criteria {

using platform::TextCodec::byteLength;

namespace {

// Byte limit of a memo bound, measured with TextCodec::byteLength; tooLong uses it for memos
// instead of the row's longest.
constexpr int memoBytes = 50;

// One check run over the declared fields; stops at the first fault.
class Run {
public:
    // Keeps references to both arguments, so a Run lives only for the one call of check or
    // showName that builds it.
    Run(const CriteriaFields& fields, const CriteriaAccess& access) : fields_(fields), access_(access) {}

    // The year is always checked; a range's TO is checked only when its FROM added no fault.
    // Returns nothing when every field passes.
    std::optional<CriteriaFault> all() {
        withMessage(QString::fromUtf8(fields_.yearFailure), [&] { year(); });
        for (qsizetype i = 0; i < fields_.ranges.size() && !fault_; ++i) {
            const CriteriaRange& r = fields_.ranges.at(i);
            withMessage(QString::fromUtf8(r.fromFailure), [&] { from(r); });
            if (!fault_) withMessage(QString::fromUtf8(r.toFailure), [&] { to(r); });
        }
        return fault_;
    }

    // Clears the bound's name box and writes the looked-up name. A description code of 0 returns
    // before clearing, so its box keeps what it holds. A sub-account of 0 clears the box and looks
    // nothing up. Description and sub-account look-ups take the dependent range's bound on the
    // same side: description FROM 12 under unit FROM 3 looks up description(3, 12). Number, date,
    // amount and memo rows change nothing.
    void name(const CriteriaRange& r, bool to) {
        const char* box = to ? r.toName : r.fromName;
        const QString code = text(to ? r.to : r.from);
        switch (r.kind) {
        case RangeKind::Unit:
            clearName(box);
            show(box, data::CodeNames::unitName(valueOf(code)));
            break;
        case RangeKind::Description:
            if (valueOf(code) == 0) return;
            clearName(box);
            show(box, data::CodeNames::description(valueOf(bound(r, to)), valueOf(code)));
            break;
        case RangeKind::Account:
            clearName(box);
            // A plain account is looked up with sub-account 0.
            show(box, data::CodeNames::accountName(valueOf(code), 0));
            break;
        case RangeKind::SubAccount:
            clearName(box);
            if (valueOf(code) != 0)
                show(box, data::CodeNames::accountName(valueOf(bound(r, to)), valueOf(code)));
            break;
        default:
            break;
        }
    }

private:
    QString text(const char* field) const { return access_.text(QString::fromUtf8(field)); }
    // A code without a row shows an empty name.
    void show(const char* box, const std::optional<QString>& name) const {
        // An empty box name means the bound has no name box, so nothing is written.
        if (*box) access_.showName(QString::fromUtf8(box), name.value_or(QString()));
    }
    void clearName(const char* box) const { show(box, QString()); }
    // The FROM (or TO) of the range this one depends on.
    QString bound(const CriteriaRange& r, bool to) const {
        // dependsOn must be a valid index into ranges. Only the Description and SubAccount
        // branches call this, and those row builders set it.
        const CriteriaRange& on = fields_.ranges.at(r.dependsOn);
        return text(to ? on.to : on.from);
    }
    // A later fault never replaces the first one.
    bool fail(const char* field, const QString& message) {
        if (!fault_) fault_ = CriteriaFault{QString::fromUtf8(field), message};
        return true;
    }

    // The stem plus the side, for example "会計単位開始" for the unit FROM.
    static QString label(const CriteriaRange& r, bool to) {
        return QString::fromUtf8(r.stem) + (to ? QStringLiteral("終了") : QStringLiteral("開始"));
    }
    static QString lengthMessage(const CriteriaRange& r, bool to) {
        if (r.kind == RangeKind::Memo)
            return label(r, to) + QStringLiteral("が 漢字25文字(50文字)超え入力されています");
        // An account TO longer than 4 characters gives "科目終了が 4文字超え入力されています".
        return label(r, to) + QStringLiteral("が %1文字超え入力されています").arg(r.longest);
    }
    static QString integerMessage(const CriteriaRange& r, bool to) {
        // The date's message has always read "はは".
        return label(r, to) + (r.kind == RangeKind::Date ? QStringLiteral("はは") : QStringLiteral("は")) +
               QStringLiteral("数値で入力して下さい");
    }
    // A sub-account FROM gives "補助科目開始の指定は借方科目コード開始も入力して下さい".
    static QString dependencyMessage(const CriteriaRange& r, bool to) {
        return label(r, to) + QStringLiteral("の指定は") + QString::fromUtf8(r.dependsStem) +
               (to ? QStringLiteral("終了") : QStringLiteral("開始")) + QStringLiteral("も入力して下さい");
    }
    static QString orderMessage(const CriteriaRange& r) {
        return QString::fromUtf8(r.stem) + QStringLiteral("開始＞終了はエラーです");
    }

    bool tooLong(const CriteriaRange& r, const QString& t) const {
        // A unit bound "123" has 3 characters, over its longest of 2, and fails. A memo fails only
        // past 50 bytes.
        return r.kind == RangeKind::Memo ? byteLength(t) > memoBytes : t.size() > r.longest;
    }

    // An empty or zero year is reported first, then more than 4 characters, then a non-integer.
    // For example, "0000" asks for the year, and "20a4" passes the length test but fails as no
    // number.
    void year() {
        const char* field = "fmiNENe";
        const QString t = text(field);
        if (readsAsZero(t))
            fail(field, QStringLiteral("年度を入力して下さい"));
        else if (t.size() > 4)
            fail(field, QStringLiteral("年度が 4文字超え入力されています"));
        else if (!integer(t))
            fail(field, QStringLiteral("年度は数値で入力して下さい"));
    }

    void from(const CriteriaRange& r) {
        // The FROM's name box is emptied first, so a FROM that is skipped or fails shows no stale
        // name.
        if (*r.fromName) clearName(r.fromName);
        const QString t = text(r.from);
        switch (r.kind) {
        case RangeKind::SubAccount:
        case RangeKind::Amount:
        case RangeKind::Memo:
            // Sub-account, amount and memo FROMs are skipped only when empty, so a typed "0" still
            // goes through the checks.
            if (t.isEmpty()) return;
            break;
        default:
            // Other kinds are skipped when they read as zero. With fromSkippedUnlessInteger, a
            // FROM is skipped whenever valueOf gives 0, so a non-integer text is also skipped
            // instead of failing.
            if (r.fromSkippedUnlessInteger ? valueOf(t) == 0 : readsAsZero(t)) return;
        }
        if (tooLong(r, t)) {
            fail(r.from, lengthMessage(r, false));
            return;
        }
        // A memo has only the length check on its FROM.
        if (r.kind == RangeKind::Memo) return;
        if (!integer(t)) {
            fail(r.from, integerMessage(r, false));
            return;
        }
        // A description or sub-account FROM needs the FROM of the range it depends on. For
        // example, sub-account FROM 5 with an empty account FROM fails here.
        if ((r.kind == RangeKind::Description && readsAsZero(bound(r, false))) ||
            (r.kind == RangeKind::SubAccount && readsAsZero(bound(r, false)))) {
            fail(r.from, dependencyMessage(r, false));
            return;
        }
        // A date gets no name look-up, so the date check ends the FROM's checks.
        if (r.kind == RangeKind::Date) {
            if (const auto m = dateFault(t, label(r, false))) fail(r.from, *m);
            return;
        }
        name(r, false);
    }

    // Mirrors from(): length, memo order, integer, dependency and date checks, then the name, then
    // the FROM > TO order test.
    void to(const CriteriaRange& r) {
        if (*r.toName) clearName(r.toName);
        const QString f = text(r.from);
        const QString t = text(r.to);
        switch (r.kind) {
        case RangeKind::SubAccount:
        case RangeKind::Amount:
        case RangeKind::Memo:
            // An empty TO is skipped when the FROM is empty too, or when openWithoutTo lets an
            // open TO pass.
            if (t.isEmpty() && (f.isEmpty() || r.openWithoutTo)) return;
            break;
        default:
            // Here "empty" means reading as zero. An empty TO under a given FROM still goes on, so
            // a FROM 1000 with an empty account TO reaches the order test.
            if (readsAsZero(t) && (readsAsZero(f) || r.openWithoutTo)) return;
        }
        if (tooLong(r, t)) {
            fail(r.to, lengthMessage(r, true));
            return;
        }
        if (r.kind == RangeKind::Memo) {
            // Memo bounds are ordered by memoLess on their trimmed texts, not by value.
            if (data::memoLess(memoText(t), memoText(f))) fail(r.to, orderMessage(r));
            return;
        }
        // An empty description or account TO is taken as 0 by the order test.
        const bool emptyAsZero = (r.kind == RangeKind::Description || r.kind == RangeKind::Account) &&
                                 t.isEmpty() && !r.emptyToIsNoNumber;
        // An empty account or description TO skips the integer, dependency, date and name steps,
        // and reaches the order test as 0. Account FROM 1000 against that TO fails as 1000 > 0.
        if (!emptyAsZero) {
            if (!integer(t)) {
                fail(r.to, integerMessage(r, true));
                return;
            }
            if ((r.kind == RangeKind::Description || r.kind == RangeKind::SubAccount) &&
                readsAsZero(bound(r, true))) {
                fail(r.to, dependencyMessage(r, true));
                return;
            }
            if (r.kind == RangeKind::Date) {
                if (const auto m = dateFault(t, label(r, true))) {
                    fail(r.to, *m);
                    return;
                }
            }
            name(r, true);
        }
        // Integer comparison, so date FROM 20240401 against TO 20240331 fails the order test.
        if (valueOf(f) > valueOf(t)) fail(r.to, orderMessage(r));
    }

    // Memo bounds are compared trimmed, as the output compares them.
    static QString memoText(const QString& t) {
        // Also mapped into the CP932 repertoire before memoLess compares them.
        return platform::TextCodec::toCp932Repertoire(platform::TextCodec::trimmed(t));
    }

    const CriteriaFields& fields_;
    const CriteriaAccess& access_;
    std::optional<CriteriaFault> fault_;
};

} // namespace

// "0", "000" and " 0 " read as zero. A non-integer such as "a" does not, so it goes on to fail the
// integer check.
bool readsAsZero(const QString& text) {
    if (text.isEmpty()) return true;
    const auto v = integer(text);
    return v && *v == 0;
}

std::optional<int> integer(const QString& text) {
    bool ok = false;
    // toInt fails on a text outside the int range, so "2147483648" gives no value.
    const int v = text.toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return v;
}

int valueOf(const QString& text) {
    // A skipped or non-integer text counts as 0 in comparisons and look-ups.
    return integer(text).value_or(0);
}

// Reads yyyymmdd from fixed positions; a missing or non-digit part reads as 0. The month range,
// the day range, the 30-day months and February 29 are tested before the length and the real
// calendar. So "20230229" fails only on QDate, and "2024041" reads day 1 but fails on its length;
// both give the day message.
std::optional<QString> dateFault(const QString& text, const QString& stem) {
    const int year = text.left(4).toInt();
    const int month = text.mid(4, 2).toInt();
    const int day = text.mid(6, 2).toInt();
    if (month < 1 || month > 12) return stem + QStringLiteral("の月を正しく入力して下さい");
    if (day < 1 || day > 31) return stem + QStringLiteral("の日を正しく入力して下さい");
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day > 30)
        return stem + QStringLiteral("で%1月は30日までで入力して下さい").arg(month);
    if (month == 2 && day > 29) return stem + QStringLiteral("で2月は29日までで入力して下さい");
    // Eight digits and a day the calendar has: a seventh digit alone or 29 February of a common year
    // would select nothing a voucher can hold.
    if (text.size() != 8 || !QDate::isValid(year, month, day))
        return stem + QStringLiteral("の日を正しく入力して下さい");
    return std::nullopt;
}

// A fresh Run per call, so no fault survives from an earlier check.
std::optional<CriteriaFault> check(const CriteriaFields& fields, const CriteriaAccess& access) {
    return Run(fields, access).all();
}

void showName(const CriteriaFields& fields, int range, bool to, const CriteriaAccess& access) {
    // `range` must be a valid index into fields.ranges.
    Run(fields, access).name(fields.ranges.at(range), to);
}

} // namespace zepu::screens::Criteria

namespace zepu::screens::CriteriaRows {

// The book screens keep this as row 0: description() depends on row 0, and searchVoucher reads the
// first range as the unit range.
CriteriaRange unit() {
    return {.kind = RangeKind::Unit,
            .caption = "会計単位",
            .stem = "会計単位",
            .from = "fmiTANFRe",
            .to = "fmiTANTOe",
            .fromName = "fmoTANFRe",
            .toName = "fmoTANTOe",
            .fromKey = "TANFR",
            .toKey = "TANTO",
            .longest = 2,
            .fromFailure = "[8012]会計単位開始のチェックでエラーが発生しました",
            .toFailure = "[8013]会計単位終了のチェックでエラーが発生しました"};
}

CriteriaRange account() {
    return {.kind = RangeKind::Account,
            .caption = "科目",
            .stem = "科目",
            .from = "fmiKMCFRe",
            .to = "fmiKMCTOe",
            .fromName = "fmoKMCFRe",
            .toName = "fmoKMCTOe",
            .fromKey = "KMCFR",
            .toKey = "KMCTO",
            .longest = 4,
            .fromFailure = "[8014]科目開始のチェックでエラーが発生しました",
            .toFailure = "[8015]科目終了のチェックでエラーが発生しました"};
}

// `dependsOn` must be the index of the account row whose bound names the sub-accounts.
CriteriaRange subAccount(int dependsOn) {
    return {.kind = RangeKind::SubAccount,
            .caption = "補助科目",
            .stem = "補助科目",
            .from = "fmiHKCFRe",
            .to = "fmiHKCTOe",
            .fromName = "fmoHKCFRe",
            .toName = "fmoHKCTOe",
            .fromKey = "HKCFR",
            .toKey = "HKCTO",
            .longest = 3,
            .fromFailure = "[8016]補助科目開始のチェックでエラーが発生しました",
            .toFailure = "[8017]補助科目終了のチェックでエラーが発生しました",
            .dependsOn = dependsOn,
            .dependsStem = "借方科目コード"};
}

// No name boxes or keys, so leaving a date shows nothing, and the search key there opens the
// voucher search.
CriteriaRange date(const char* fromFailure, const char* toFailure) {
    return {.kind = RangeKind::Date,
            .caption = "取引日",
            .stem = "日付",
            .from = "fmiYMDFRe",
            .to = "fmiYMDTOe",
            .longest = 8,
            .pixelWidth = 120,
            .fromFailure = fromFailure,
            .toFailure = toFailure};
}

// dependsOn 0 makes the description's look-up and dependency checks read row 0, the unit range.
CriteriaRange description(const char* fromFailure, const char* toFailure) {
    return {.kind = RangeKind::Description,
            .caption = "摘　要",
            .stem = "摘要コード",
            .from = "fmiTKCFRe",
            .to = "fmiTKCTOe",
            .fromName = "fmoTKCFRe",
            .toName = "fmoTKCTOe",
            .fromKey = "TKCFR",
            .toKey = "TKCTO",
            .longest = 5,
            .fromFailure = fromFailure,
            .toFailure = toFailure,
            .dependsOn = 0,
            .dependsStem = "会計単位"};
}

// The longest of 50 is not used by tooLong, which counts bytes against memoBytes, and the screen
// sets no character limit on memo edits.
CriteriaRange memo(const char* fromFailure, const char* toFailure) {
    return {.kind = RangeKind::Memo,
            .caption = "メ　モ",
            .stem = "メモ",
            .from = "fmiMEMFRe",
            .to = "fmiMEMTOe",
            .longest = 50,
            .pixelWidth = 234,
            .fromFailure = fromFailure,
            .toFailure = toFailure};
}

} // namespace zepu::screens::CriteriaRows
