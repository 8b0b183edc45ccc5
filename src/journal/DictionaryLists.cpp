/*
 * Builds the journal dictionary's inquiry list over ASWJA and its history list over CSWJA, and
 * shows either one modally. Both lists share one column set and one select list, built from a
 * two-letter column prefix, so the same entry columns serve the "AC" and the "CC" fields.
 * useEntryKey gives each declaration its locate fields, return fields and search start from the
 * caller's key. showList turns the clicked row's first five values back into a DictionaryListKey,
 * and a closed list yields no key.
 */
#include "journal/DictionaryLists.h"

#include "journal/LineListColumns.h"
#include "screens/ListDialog.h"

namespace zepu::journal {

using namespace zepu::screens;
using data::SearchMode;

namespace {

// The 23 columns of an entry row over ASWJA ("AC") and, under their history names, over CSWJA ("CC").
GridColumns entryColumns(const QString& p) {
    // f prefixes each column suffix: with "AC", "TKY" becomes "ACTKY".
    const auto f = [&p](const char* suffix) { return p + QLatin1String(suffix); };
    constexpr auto Like = MatchKind::Like;
    constexpr auto Eq = MatchKind::Equal;
    constexpr auto Code = GridDisplay::Code;
    constexpr auto Amount = GridDisplay::Amount;

    const GridColumn subAccount = subAccountColumn(QStringLiteral("補助科目"), f("HKC"), 75);
    GridColumn subCode = listColumn(QStringLiteral("仕訳補助"), f("SHC"), 80, QStringLiteral("S03"), Eq,
                                    SearchMode::JournalDictionary, Code);
    // The sub-code column's F1 result is routed to the search block's dictionarySubCode field.
    subCode.f1Field = &data::CodeSearchBlock::dictionarySubCode;
    const GridColumn taxName = taxNameColumn(p, 60);

    GridColumns c = {
        listColumn(QStringLiteral("会計単位"), f("TAN"), 80, QStringLiteral("S02"), Eq, SearchMode::Units,
                   Code),
        listColumn(QStringLiteral("仕訳辞書"), f("SWC"), 80, QStringLiteral("S04"), Eq,
                   SearchMode::JournalDictionary, Code),
        subCode,
        listColumn(QStringLiteral("摘要"), f("TKY"), 280, QStringLiteral("K25"), Like),
        nameColumn(listColumn(QStringLiteral("区分"), f("RKB"), 50, QStringLiteral("S01")), 52,
                   QStringLiteral("AIJ02"), GridColouring::RecordKind),
        listColumn(QStringLiteral("行NO"), f("GYO"), 50, QStringLiteral("S03"), Eq, SearchMode::None, Code),
        listColumn(QStringLiteral("科目"), f("KMC"), 75, QStringLiteral("S04"), Eq, SearchMode::Accounts,
                   Code),
        subAccount,
        listColumn(QStringLiteral("科目名"), f("KMN"), 200, QStringLiteral("K15"), Like),
        listColumn(QStringLiteral("補助科目名"), f("HKN"), 200, QStringLiteral("K15"), Like),
        listColumn(QStringLiteral("数量"), f("SUR"), 50, QStringLiteral("S05"), Eq, SearchMode::None, Amount),
        listColumn(QStringLiteral("単価"), f("TNK"), 50, QStringLiteral("S05"), Eq, SearchMode::None, Amount),
        listColumn(QStringLiteral("金額"), f("KIN"), 80, QStringLiteral("S08"), Eq, SearchMode::None, Amount),
        listColumn(QStringLiteral("税"), f("ZRC"), 50, QStringLiteral("S02"), Eq, SearchMode::None, Code),
        taxName,
        listColumn(QStringLiteral("計上率"), f("RT1"), 60, QStringLiteral("S03"), Eq, SearchMode::None, Code),
        listColumn(QStringLiteral("計上基"), f("RMK"), 80, QStringLiteral("S08"), Eq, SearchMode::None,
                   Amount),
        listColumn(QStringLiteral("摘要ｺｰﾄﾞ"), f("TKC"), 80, QStringLiteral("S05"), Eq,
                   SearchMode::Descriptions, Code),
    };
    // The five flag columns FG1 to FG5 come last and bring the 18 columns above to 23.
    for (int i = 1; i <= 5; ++i)
        c << listColumn(QStringLiteral("FG") + QString::number(i),
                        p + QStringLiteral("FG") + QString::number(i), 30, QStringLiteral("S01"), Eq,
                        SearchMode::None, Code);
    return c;
}

// The five key fields come first in the select, and the tax name field from taxNameField sits
// between ZRC and RT1.
QString entrySelectList(const QString& p) {
    QStringList fields;
    for (const char* s :
         {"TAN", "SWC", "SHC", "RKB", "GYO", "JTC", "KMC", "HKC", "KMN", "HKN", "SUR", "TNK", "KIN", "ZRC"})
        fields << p + QLatin1String(s);
    fields << taxNameField(p);
    for (const char* s : {"RT1", "RMK", "TKC", "TKY", "FG1", "FG2", "FG3", "FG4", "FG5"})
        fields << p + QLatin1String(s);
    return fields.join(QLatin1Char(','));
}

void useEntryKey(ListDeclaration& d, const QString& p, const DictionaryListKey& start) {
    // The list locates its first row by unit, code and sub-code only; the start key's side and
    // line take no part in locating.
    d.locateFields = {p + QStringLiteral("TAN"), p + QStringLiteral("SWC"), p + QStringLiteral("SHC")};
    d.locateValues = {start.unit, start.code, start.subCode};
    // The return fields are the five key columns in the order unit, code, sub-code, side, line,
    // which is the order showList maps back into DictionaryListKey.
    for (const char* suffix : {"TAN", "SWC", "SHC", "RKB", "GYO"})
        d.returnFields << p + QLatin1String(suffix);
    // The F1 searches inside the list start from the same entry.
    d.searchStart.unit = start.unit;
    d.searchStart.dictionaryCode = start.code;
    d.searchStart.dictionarySubCode = start.subCode;
    d.subject = QStringLiteral("仕訳辞書マスター");
}

// No row (F12 or the close box) gives nullopt; otherwise values 0 to 4 become unit, code, subCode,
// side and line in that order.
std::optional<DictionaryListKey> showList(ListDeclaration declaration, QWidget* owner) {
    const auto row = ListDialog::run(std::move(declaration), owner);
    if (!row) return std::nullopt;
    return DictionaryListKey{row->value(0).toInt(), row->value(1).toInt(), row->value(2).toInt(),
                             row->value(3).toInt(), row->value(4).toInt()};
}

} // namespace

ListDeclaration dictionaryInquiryList(const DictionaryListKey& start) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX3011FRM");
    d.caption = QStringLiteral("仕訳辞書マスター情報照会");
    d.clientSize = QSize(1792, 593);
    d.columns = entryColumns(QStringLiteral("AC"));
    // The LEFT JOIN keeps entry rows whose tax code has no AZEIA row; for those rows the joined
    // tax fields come back null.
    d.select = QStringLiteral("SELECT ") + entrySelectList(QStringLiteral("AC")) +
               QStringLiteral(" FROM ASWJA M00 LEFT JOIN AZEIA M01 ON M01.AHZRC=ACZRC");
    // Rows with unit 0 are never listed.
    d.keyCondition = QStringLiteral("ACTAN<>0");
    d.order = QStringLiteral("ORDER BY ACTAN,ACSWC,ACSHC,ACRKB,ACGYO");
    d.startColumn = 17; // 摘要ｺｰﾄﾞ
    // Only a nonzero start unit presets the filters: 会計単位 is set to that unit and 摘要ｺｰﾄﾞ left
    // blank, while unit 0 opens the list unfiltered.
    if (start.unit != 0)
        d.preset = {{0, QStringLiteral("会計単位"), QString::number(start.unit)},
                    {1, QStringLiteral("摘要ｺｰﾄﾞ"), QString()}};
    useEntryKey(d, QStringLiteral("AC"), start);
    return d;
}

ListDeclaration dictionaryHistoryList(const DictionaryListKey& start) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX3012FRM");
    d.caption = QStringLiteral("仕訳辞書マスター履歴照会");
    d.clientSize = QSize(1792, 593);
    // historyColumns precede the entry columns, and the select adds CCLGKB, CCWSID, CCDATE and
    // CCTIME after the entry fields.
    d.columns = historyColumns(QStringLiteral("CC")) + entryColumns(QStringLiteral("CC"));
    d.select =
        QStringLiteral("SELECT ") + entrySelectList(QStringLiteral("CC")) +
        QStringLiteral(",CCLGKB,CCWSID,CCDATE,CCTIME FROM CSWJA M00 LEFT JOIN AZEIA M01 ON M01.AHZRC=CCZRC");
    d.keyCondition = QStringLiteral("CCTAN<>0");
    // Within one entry the history is ordered by write date and time, then log kind, so successive
    // writes read in time order.
    d.order = QStringLiteral("ORDER BY CCTAN,CCSWC,CCSHC,CCDATE,CCTIME,CCLGKB,CCRKB,CCGYO,CCWSID");
    d.startColumn = 17; // 税
    // The preset needs a nonzero code: it then narrows the list to the given unit, code and
    // sub-code; with code 0 the list opens unfiltered.
    if (start.code != 0)
        d.preset = givenKeyPreset({{QStringLiteral("会計単位"), start.unit},
                                   {QStringLiteral("仕訳辞書"), start.code},
                                   {QStringLiteral("仕訳補助"), start.subCode}});
    useEntryKey(d, QStringLiteral("CC"), start);
    return d;
}

// Each call builds a fresh declaration from `start` and waits until the modal list closes.
std::optional<DictionaryListKey> showDictionaryInquiry(QWidget* owner, const DictionaryListKey& start) {
    return showList(dictionaryInquiryList(start), owner);
}

std::optional<DictionaryListKey> showDictionaryHistory(QWidget* owner, const DictionaryListKey& start) {
    return showList(dictionaryHistoryList(start), owner);
}

} // namespace zepu::journal
