/*
 * Builds the account inquiry list over AKMKA and the history list over CKMKA for ListDialog, from
 * one set of account columns named by prefix, and shows them through ListDialog::run. useKey makes
 * the account and sub-account the located, returned and search-start values. showList turns the
 * returned row's first two values back into an AccountKey, so both lists give a key the account
 * screen can take.
 */
#include "masters/AccountLists.h"

#include "screens/ListDialog.h"

namespace zepu::masters {

using namespace zepu::screens;
using data::SearchMode;

namespace {

// The account columns of the master ("AB") or, under their history names, of its history ("CB").
// The sub-account's condition search lists the sub-accounts of the account and returns the one
// picked.
GridColumns accountColumns(const QString& p) {
    const GridColumn subAccount = subAccountColumn(QStringLiteral("補助科目"), p + QStringLiteral("HKC"), 80);
    // The class column carries the name column AIJ02 with no colouring.
    GridColumn kind = nameColumn(
        listColumn(QStringLiteral("科目区分"), p + QStringLiteral("KBN"), 80, QStringLiteral("S01")), 2,
        QStringLiteral("AIJ02"), GridColouring::None);
    return {listColumn(QStringLiteral("科目"), p + QStringLiteral("KMC"), 80, QStringLiteral("S04"),
                       MatchKind::Equal, SearchMode::Accounts, GridDisplay::Code),
            subAccount,
            listColumn(QStringLiteral("科目名称"), p + QStringLiteral("KNM"), 200, QStringLiteral("K15"),
                       MatchKind::Like),
            listColumn(QStringLiteral("検索文字"), p + QStringLiteral("KKN"), 100, QStringLiteral("A10"),
                       MatchKind::Like),
            kind};
}

void useKey(ListDeclaration& d, const QString& p, const AccountKey& key) {
    d.locateFields = {p + QStringLiteral("KMC"), p + QStringLiteral("HKC")};
    d.locateValues = {key.account, key.subAccount};
    // The returned fields are the locate fields in the same order, KMC then HKC, which is the
    // order showList reads them back in.
    d.returnFields = d.locateFields;
    d.searchStart.account = key.account;
    d.subject = QStringLiteral("科目マスター");
}

std::optional<AccountKey> showList(ListDeclaration declaration, QWidget* owner) {
    const auto row = ListDialog::run(std::move(declaration), owner);
    if (!row) return std::nullopt;
    // A missing returned value reads as 0.
    return AccountKey{row->value(0).toInt(), row->value(1).toInt()};
}

} // namespace

ListDeclaration accountInquiryList(const AccountKey& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX2011FRM");
    d.caption = QStringLiteral("科目マスター情報照会");
    d.clientSize = QSize(807, 593);
    d.columns = accountColumns(QStringLiteral("AB"));
    d.select = QStringLiteral("SELECT ABKMC,ABHKC,ABJTC,ABKNM,ABKKN,ABKBN FROM AKMKA M00");
    d.keyCondition = QStringLiteral("ABKMC<>0");
    d.order = QStringLiteral("ORDER BY ABKMC,ABHKC");
    d.startColumn = 3; // 検索文字
    useKey(d, QStringLiteral("AB"), key);
    return d;
}

ListDeclaration accountHistoryList(const AccountKey& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX2012FRM");
    d.caption = QStringLiteral("科目マスター履歴照会");
    d.clientSize = QSize(1172, 593);
    // The history columns go first, so the account columns sit further right here than in the
    // inquiry list.
    d.columns = historyColumns(QStringLiteral("CB")) + accountColumns(QStringLiteral("CB"));
    d.select = QStringLiteral(
        "SELECT CBKMC,CBHKC,CBJTC,CBKNM,CBKKN,CBKBN,CBLGKB,CBWSID,CBDATE,CBTIME FROM CKMKA M00");
    d.keyCondition = QStringLiteral("CBKMC<>0");
    // The writes of one key together in the order they happened, 21 ahead of 22.
    d.order = QStringLiteral("ORDER BY CBKMC,CBHKC,CBDATE,CBTIME,CBLGKB,CBWSID");
    d.startColumn = 7; // 検索文字
    // Account 1110 with sub-account 0 presets 科目 "1110" and 補助科目 "0", so only that account's own
    // rows show; account 0 presets nothing and every row shows.
    if (key.account != 0)
        d.preset = {{0, QStringLiteral("科目"), QString::number(key.account)},
                    {1, QStringLiteral("補助科目"), QString::number(key.subAccount)},
                    {2, QString(), QString()}};
    // useKey runs after the preset and sets searchStart.account even when the account is 0.
    useKey(d, QStringLiteral("CB"), key);
    return d;
}

std::optional<AccountKey> showAccountInquiry(QWidget* owner, const AccountKey& key) {
    return showList(accountInquiryList(key), owner);
}

std::optional<AccountKey> showAccountHistory(QWidget* owner, const AccountKey& key) {
    return showList(accountHistoryList(key), owner);
}

} // namespace zepu::masters
