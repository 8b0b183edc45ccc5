/*
 * Builds the account and sub-account key field declarations shared by masters whose key starts
 * with an account, from the names in AccountKeyNames. Both fields use accountSearch. It reads the
 * typed account, and for the sub-account the typed sub-account too, then returns the picked code
 * under the field's column and its name, cut to 30 bytes, under the name box. The name callbacks
 * look names up in CodeNames; sub-account 0 gives the account's own name.
 */
#include "masters/AccountKeyFields.h"

#include "data/CodeNames.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"

namespace zepu::masters {

using namespace zepu::screens;

namespace {
int valueOf(const QVariantMap& values, const char* column) {
    // A column missing from the values reads as 0.
    return values.value(QLatin1String(column)).toInt();
}

// The code search of accounts (scope 1) or of one account's rows (scope 2): the picked code of
// `column` with its name for `box`.
FieldSearch accountSearch(AccountKeyNames n, bool subAccount) {
    return [n, subAccount](QWidget* owner, const QVariantMap& values) -> std::optional<QVariantMap> {
        const int account = valueOf(values, n.accountColumn);
        // The sub-account search is scoped to the account already typed.
        const auto picked = subAccount ? pickSubAccount(owner, account, valueOf(values, n.subAccountColumn))
                                       : pickAccount(owner, account);
        if (!picked) return std::nullopt;
        const QString name = platform::TextCodec::fitColumn(picked->name, 30);
        // Each branch fills only its own column and name box, so a sub-account pick returns no
        // account value.
        if (subAccount)
            return QVariantMap{{QLatin1String(n.subAccountColumn), picked->code},
                               {QLatin1String(n.subAccountBox), name}};
        return QVariantMap{{QLatin1String(n.accountColumn), picked->code},
                           {QLatin1String(n.accountBox), name}};
    };
}
} // namespace

Field accountKeyField(const AccountKeyNames& n, FieldKind kind, const char* checkFailure) {
    // The caller chooses the kind; only the account field sets nameOnLeave.
    return {.objectName = n.account,
            .column = n.accountColumn,
            .caption = "科目ｺｰﾄﾞ",
            .label = "科目コード",
            .kind = kind,
            .width = 4,
            .pixelWidth = 60,
            .checkFailure = checkFailure,
            .search = accountSearch(n, false),
            .afterSearch = Field::AfterSearch::MoveOn,
            .nameBox = n.accountBox,
            .nameBoxWidth = 220,
            .name =
                [n](const QVariantMap& v) {
                    // Sub-account 0 asks for the account's own name.
                    return data::CodeNames::accountName(valueOf(v, n.accountColumn), 0);
                },
            .nameOnLeave = true};
}

Field subAccountKeyField(const AccountKeyNames& n, const char* checkFailure, bool checksAfterSearch) {
    return {.objectName = n.subAccount,
            .column = n.subAccountColumn,
            .caption = n.subAccountCaption,
            .label = "補助科目コード",
            .kind = FieldKind::Integer,
            .width = 3,
            .pixelWidth = 50,
            .checkFailure = checkFailure,
            .search = accountSearch(n, true),
            .afterSearch = checksAfterSearch ? Field::AfterSearch::Default : Field::AfterSearch::MoveOn,
            .nameBox = n.subAccountBox,
            .nameBoxWidth = 220,
            // The account's own row (0) has no name of its own.
            .name = [n](const QVariantMap& v) -> std::optional<QString> {
                const int sub = valueOf(v, n.subAccountColumn);
                if (sub == 0) return std::nullopt;
                return data::CodeNames::accountName(valueOf(v, n.accountColumn), sub);
            }};
}

} // namespace zepu::masters
