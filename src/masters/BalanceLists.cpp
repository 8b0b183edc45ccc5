/*
 * Builds the list declarations for the inquiry and history dialogs of the opening balances and the
 * aggregation settings, and runs them through ListDialog. Column sets are shared between a master
 * and its history by a two-letter prefix (AE and CE, AF and CF); the history lists put
 * historyColumns in front. Each declaration carries its SELECT, with LEFT JOINs for the names so
 * that rows without a name row still appear, plus a key condition, an order, a start column and
 * optional preset conditions. useKey then takes the locate values and the return fields from the
 * caller's key.
 */
#include "masters/BalanceLists.h"

#include "platform/TextCodec.h"
#include "screens/ListDialog.h"

namespace zepu::masters {

using namespace zepu::screens;
using data::SearchMode;

namespace {

// A joined name: its condition names the query's alias, which the database resolves to the name.
GridColumn joinedName(const QString& caption, const QString& alias, int width, const QString& attribute,
                      MatchKind match) {
    // listColumn fills in the caption, width, attribute and match; only the condition column is
    // overridden.
    GridColumn c = listColumn(caption, alias, width, attribute, match);
    c.conditionColumn = alias;
    return c;
}

// Year, unit, account and sub-account with their names, and the balance, in the master ("AE") or
// its history ("CE"); only the unit's width differs between the two.
GridColumns balanceColumns(const QString& p, int unitWidth) {
    // Eight columns, with the unit at index 1. The code columns match exactly, and the three name
    // columns match with Like. The SELECTs must produce each alias used here, for example AETANNM.
    return {listColumn(QStringLiteral("年度"), p + QStringLiteral("NEN"), 50, QStringLiteral("S04"),
                       MatchKind::Equal, SearchMode::None, GridDisplay::Code),
            listColumn(QStringLiteral("会計単位"), p + QStringLiteral("TAN"), unitWidth,
                       QStringLiteral("S02"), MatchKind::Equal, SearchMode::Units, GridDisplay::Code),
            joinedName(QStringLiteral("会計単位名"), p + QStringLiteral("TANNM"), 90, QStringLiteral("K30"),
                       MatchKind::Like),
            listColumn(QStringLiteral("科目ｺｰﾄﾞ"), p + QStringLiteral("KMC"), 75, QStringLiteral("S04"),
                       MatchKind::Equal, SearchMode::Accounts, GridDisplay::Code),
            joinedName(QStringLiteral("科目名"), p + QStringLiteral("KMCNM"), 190, QStringLiteral("K15"),
                       MatchKind::Like),
            subAccountColumn(QStringLiteral("補助科目"), p + QStringLiteral("HKC"), 75),
            joinedName(QStringLiteral("補助科目名"), p + QStringLiteral("HKCNM"), 220, QStringLiteral("K15"),
                       MatchKind::Like),
            listColumn(QStringLiteral("残  高"), p + QStringLiteral("ZAN"), 100, QStringLiteral("S08"),
                       MatchKind::Equal, SearchMode::None, GridDisplay::Amount)};
}

// Statement code (shown by its name), account and sub-account with their names, and the cell
// position, in the settings ("AF") or their history ("CF").
GridColumns settingColumns(const QString& p) {
    // The statement code is displayed through nameColumn with name kind 3 and column AIJ05, the
    // same kind and column that the SELECTs join from ANAMA. Here the name columns match with
    // Equal.
    return {
        nameColumn(listColumn(QStringLiteral("集計"), p + QStringLiteral("SKC"), 105, QStringLiteral("S02")),
                   3, QStringLiteral("AIJ05"), GridColouring::None),
        listColumn(QStringLiteral("科目"), p + QStringLiteral("KMC"), 75, QStringLiteral("S04"),
                   MatchKind::Equal, SearchMode::Accounts, GridDisplay::Code),
        joinedName(QStringLiteral("科目名"), p + QStringLiteral("KMCNM"), 200, QStringLiteral("K30"),
                   MatchKind::Equal),
        subAccountColumn(QStringLiteral("補助科目"), p + QStringLiteral("HKC"), 75),
        joinedName(QStringLiteral("補助科目名"), p + QStringLiteral("HKCNM"), 200, QStringLiteral("K30"),
                   MatchKind::Equal),
        listColumn(QStringLiteral("集計位置縦"), p + QStringLiteral("SI1"), 90, QStringLiteral("S03"),
                   MatchKind::Equal, SearchMode::None, GridDisplay::Code),
        listColumn(QStringLiteral("集計位置横"), p + QStringLiteral("SI2"), 90, QStringLiteral("S03"),
                   MatchKind::Equal, SearchMode::None, GridDisplay::Code)};
}

// A column whose grid title is the first 4 bytes of its label; the condition rows and the export
// keep the whole label.
void cutTitle(GridColumn& c) {
    // Only the title is replaced; the caption, which supplies the condition rows and the export,
    // is left untouched.
    c.title = platform::TextCodec::cutToWidth(c.caption, 4);
}

// Each suffix gets the prefix in front. Example: "AE" with balanceKey gives AENEN, AETAN, AEKMC,
// AEHKC.
QStringList fieldsOf(const QString& p, const QStringList& suffixes) {
    QStringList fields;
    for (const QString& s : suffixes)
        fields << p + s;
    return fields;
}

// What every list of the two masters takes from the key: the row it locates and the fields a click
// returns, both the key's own columns.
void useKey(ListDeclaration& d, const QString& prefix, const QStringList& suffixes, const QVariantList& key,
            const QString& subject) {
    // The locate fields and the return fields are the same list, so a clicked row hands back its
    // key in the order of the suffixes.
    d.locateFields = d.returnFields = fieldsOf(prefix, suffixes);
    // Values are appended, so locateValues must start empty. A key shorter than the suffix list
    // yields 0 for each missing part, because QVariantList::value returns an invalid QVariant.
    // Example: settingKey with {5, 1100} locates {5, 1100, 0}.
    for (qsizetype i = 0; i < suffixes.size(); ++i)
        d.locateValues << key.value(i).toInt();
    d.subject = subject;
}

// The suffixes follow the key order of the calling screen, which is also the order the returned
// values are read in.
const QStringList balanceKey = {QStringLiteral("NEN"), QStringLiteral("TAN"), QStringLiteral("KMC"),
                                QStringLiteral("HKC")};
const QStringList settingKey = {QStringLiteral("SKC"), QStringLiteral("KMC"), QStringLiteral("HKC")};

// A value that does not convert to int becomes "0".
QString number(const QVariant& v) {
    return QString::number(v.toInt());
}

} // namespace

ListDeclaration openingBalanceInquiryList(const QVariantList& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX5011FRM");
    d.caption = QStringLiteral("科目残高ファイル情報照会");
    d.clientSize = QSize(1122, 593);
    d.columns = balanceColumns(QStringLiteral("AE"), 50);
    // Index 1 is the unit here, because no history columns come before the balance columns.
    cutTitle(d.columns[1]); // 会計単位
    d.select = QStringLiteral("SELECT AENEN,AETAN,M01.AATNM AS AETANNM,AEKMC,M02.ABKNM AS AEKMCNM"
                              ",AEHKC,M03.ABKNM AS AEHKCNM,AEJTC,AEZAN FROM AKMZA M00"
                              " LEFT JOIN AKTNA M01 ON M01.AATAN=AETAN"
                              " LEFT JOIN AKMKA M02 ON M02.ABKMC=AEKMC AND M02.ABHKC=0"
                              " LEFT JOIN AKMKA M03 ON M03.ABKMC=AEKMC AND M03.ABHKC=AEHKC AND M03.ABHKC<>0");
    // The key condition asks for a nonzero year.
    d.keyCondition = QStringLiteral("AENEN<>0");
    d.order = QStringLiteral("ORDER BY AENEN,AETAN,AEKMC,AEHKC");
    // Index 3 of balanceColumns: year, unit, unit name, account code.
    d.startColumn = 3; // 科目ｺｰﾄﾞ
    // Presets are set only when both year and unit are nonzero. The third preset row names the
    // account code with no value.
    if (key.value(0).toInt() != 0 && key.value(1).toInt() != 0)
        d.preset = {{0, QStringLiteral("年度"), number(key.value(0))},
                    {1, QStringLiteral("会計単位"), number(key.value(1))},
                    {2, QStringLiteral("科目ｺｰﾄﾞ"), QString()}};
    useKey(d, QStringLiteral("AE"), balanceKey, key, QStringLiteral("科目残高ファイル"));
    return d;
}

ListDeclaration openingBalanceHistoryList(const QVariantList& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX5012FRM");
    d.caption = QStringLiteral("科目残高ファイル履歴照会");
    d.clientSize = QSize(1507, 593);
    d.columns = historyColumns(QStringLiteral("CE")) + balanceColumns(QStringLiteral("CE"), 70);
    // With the history columns in front, index 1 falls in historyColumns, so the title that gets
    // cut belongs to them and not to the unit.
    cutTitle(d.columns[1]); // 入力者
    d.select =
        QStringLiteral("SELECT CENEN,CETAN,M01.AATNM AS CETANNM,CEKMC,M02.ABKNM AS CEKMCNM"
                       ",CEHKC,M03.ABKNM AS CEHKCNM,CEJTC,CEZAN,CELGKB,CEWSID,CEDATE,CETIME FROM CKMZA M00"
                       " LEFT JOIN AKTNA M01 ON M01.AATAN=CETAN"
                       " LEFT JOIN AKMKA M02 ON M02.ABKMC=CEKMC AND M02.ABHKC=0"
                       " LEFT JOIN AKMKA M03 ON M03.ABKMC=CEKMC AND M03.ABHKC=CEHKC AND M03.ABHKC<>0");
    d.keyCondition = QStringLiteral("CENEN<>0");
    // After the key, rows are ordered by date, time, log kind and workstation, so each key's
    // changes appear in the order they were written.
    d.order = QStringLiteral("ORDER BY CENEN,CETAN,CEKMC,CEHKC,CEDATE,CETIME,CELGKB,CEWSID");
    d.startColumn = 7; // 科目ｺｰﾄﾞ
    // The unit takes part in the locate only, so the list shows the key's history in every unit.
    if (key.value(2).toInt() != 0)
        d.preset = {{0, QStringLiteral("年度"), number(key.value(0))},
                    {1, QStringLiteral("科目ｺｰﾄﾞ"), number(key.value(2))},
                    {2, QStringLiteral("補助科目"), number(key.value(3))}};
    useKey(d, QStringLiteral("CE"), balanceKey, key, QStringLiteral("科目残高ファイル"));
    return d;
}

// With no preset the list opens on every setting; the key only moves the current row.
ListDeclaration aggregationSettingInquiryList(const QVariantList& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX6011FRM");
    d.caption = QStringLiteral("集計設定ファイル情報照会");
    d.clientSize = QSize(1107, 593);
    d.columns = settingColumns(QStringLiteral("AF"));
    d.select = QStringLiteral("SELECT AFSKC,AFKMC,M01.ABKNM AS AFKMCNM,AFHKC,M02.ABKNM AS AFHKCNM,"
                              "AFJTC,AFSI1,AFSI2,M03.AIJ05 AS AFSKCNM FROM ASTSA M00"
                              " LEFT JOIN AKMKA M01 ON M01.ABKMC=AFKMC AND M01.ABHKC=0"
                              " LEFT JOIN AKMKA M02 ON M02.ABKMC=AFKMC AND M02.ABHKC=AFHKC AND M02.ABHKC<>0"
                              " LEFT JOIN ANAMA M03 ON M03.AIKBN =03   AND M03.AICOD=AFSKC");
    d.keyCondition = QStringLiteral("AFSKC<>0");
    d.order = QStringLiteral("ORDER BY AFSKC,AFKMC,AFHKC");
    // Index 2 of settingColumns: statement code, account, account name.
    d.startColumn = 2; // 科目名
    useKey(d, QStringLiteral("AF"), settingKey, key, QStringLiteral("集計設定ファイル"));
    return d;
}

ListDeclaration aggregationSettingHistoryList(const QVariantList& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX6012FRM");
    d.caption = QStringLiteral("集計設定ファイル履歴照会");
    d.clientSize = QSize(1472, 593);
    d.columns = historyColumns(QStringLiteral("CF")) + settingColumns(QStringLiteral("CF"));
    d.select =
        QStringLiteral("SELECT CFSKC,CFKMC,M01.ABKNM AS CFKMCNM,CFHKC,M02.ABKNM AS CFHKCNM,"
                       "CFJTC,CFSI1,CFSI2,M03.AIJ05 AS AFSKCNM,CFLGKB,CFWSID,CFDATE,CFTIME FROM CSTSA M00"
                       " LEFT JOIN AKMKA M01 ON M01.ABKMC=CFKMC AND M01.ABHKC=0"
                       " LEFT JOIN AKMKA M02 ON M02.ABKMC=CFKMC AND M02.ABHKC=CFHKC AND M02.ABHKC<>0"
                       " LEFT JOIN ANAMA M03 ON M03.AIKBN =03   AND M03.AICOD=CFSKC");
    d.keyCondition = QStringLiteral("CFSKC<>0");
    d.order = QStringLiteral("ORDER BY CFSKC,CFKMC,CFHKC,CFDATE,CFTIME,CFLGKB,CFWSID");
    d.startColumn = 6; // 科目名
    // The preset is set only when an account is given; it carries the statement code, account and
    // sub-account from the key.
    if (key.value(1).toInt() != 0)
        d.preset = {{0, QStringLiteral("集計"), number(key.value(0))},
                    {1, QStringLiteral("科目"), number(key.value(1))},
                    {2, QStringLiteral("補助科目"), number(key.value(2))}};
    useKey(d, QStringLiteral("CF"), settingKey, key, QStringLiteral("集計設定ファイル"));
    return d;
}

// Each show function runs its declaration modally and passes on ListDialog's result unchanged.
std::optional<QVariantList> showOpeningBalanceInquiry(QWidget* owner, const QVariantList& key) {
    return ListDialog::run(openingBalanceInquiryList(key), owner);
}
std::optional<QVariantList> showOpeningBalanceHistory(QWidget* owner, const QVariantList& key) {
    return ListDialog::run(openingBalanceHistoryList(key), owner);
}
std::optional<QVariantList> showAggregationSettingInquiry(QWidget* owner, const QVariantList& key) {
    return ListDialog::run(aggregationSettingInquiryList(key), owner);
}
std::optional<QVariantList> showAggregationSettingHistory(QWidget* owner, const QVariantList& key) {
    return ListDialog::run(aggregationSettingHistoryList(key), owner);
}

} // namespace zepu::masters
