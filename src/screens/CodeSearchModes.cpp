/*
 * Holds one description of the code search dialog for each search mode. A description gives the
 * mode's grid columns, its SELECT, the order and condition of the first list and of a search, the
 * condition rows to preset, and the fields and values used to locate the caller's row. It also
 * gives the writer that copies a clicked row back into the block, and the error messages.
 * buildModes assembles every description once, keyed by mode number, when codeSearchMode is first
 * called. codeSearchMode falls back to the units mode for any number not in the table.
 * codeSearchResultField names the block member that holds the code a given mode picks.
 */
#include "screens/CodeSearchModes.h"

#include "screens/GridSnapshot.h"

#include <QHash>

namespace zepu::screens {

using data::CodeSearchBlock;
using data::SearchMode;

namespace {

// `field` is the snapshot column shown in the grid and read by the pick writers. `conditionColumn`
// stays empty except for the joined kind-name columns, whose field is only an alias of M01.AIJ05.
// `match` defaults to an exact comparison; text columns pass Like.
GridColumn column(const char* caption, const char* field, int width, const char* attribute,
                  MatchKind match = MatchKind::Equal, const char* conditionColumn = "") {
    GridColumn c;
    // Captions are Japanese, so they are read as UTF-8; field names and attributes are plain
    // ASCII.
    c.caption = QString::fromUtf8(caption);
    c.field = QString::fromLatin1(field);
    c.conditionColumn = QString::fromLatin1(conditionColumn);
    c.width = width;
    c.attribute = QString::fromLatin1(attribute);
    c.match = match;
    return c;
}

constexpr auto Like = MatchKind::Like;

// The condition of a mode that narrows neither its first list nor its searches: an empty statement
// with no bound values.
BoundSql none(const CodeSearchBlock&) {
    return {};
}

CodeSearchMode units() {
    CodeSearchMode m;
    m.mode = SearchMode::Units;
    m.caption = QStringLiteral("会計単位検索");
    m.columns = {column("会計単位", "AATAN", 80, "S02"), column("会計単位名", "AATNM", 300, "K30", Like),
                 column("分類コード", "AABRC", 80, "S04")};
    m.select = QStringLiteral("SELECT AATAN,AAJTC,AATNM,AABRC FROM AKTNA");
    // Unit codes have two digits, so the limit never hides a unit.
    m.firstOrder = QStringLiteral("ORDER BY AATAN LIMIT 100");
    m.searchOrder = QStringLiteral("ORDER BY AATAN");
    m.firstCondition = none;
    m.searchCondition = none;
    m.startColumn = 1;
    m.preset = [](const CodeSearchBlock&) { return QList<ConditionPreset>{}; };
    m.locateFields = {QStringLiteral("AATAN")};
    // Paired by position with locateFields, so the caller's unit is the AATAN value the grid moves
    // to.
    m.locateValues = [](const CodeSearchBlock& b) { return QVariantList{b.unit}; };
    m.pick = [](CodeSearchBlock& b, const GridSnapshot& s, int row) {
        b.unit = static_cast<int>(s.integer(row, QStringLiteral("AATAN")));
        b.name = s.text(row, QStringLiteral("AATNM"));
    };
    m.firstListMessage = QStringLiteral("[0010]会計単位マスター参照時にエラーが発生しました");
    m.searchMessage = QStringLiteral("[1010]会計単位マスターを表示時にエラーが発生しました");
    return m;
}

CodeSearchMode accounts() {
    CodeSearchMode m;
    m.mode = SearchMode::Accounts;
    m.caption = QStringLiteral("科目検索");
    m.columns = {column("科目", "ABKMC", 80, "S04"),
                 column("補助科目", "ABHKC", 80, "S03"),
                 column("科目名称", "ABKNM", 200, "K15", Like),
                 column("検索文字", "ABKKN", 100, "A10", Like),
                 column("科目区分", "ABKBN", 80, "S01"),
                 column("区分名", "ABKBNNM", 80, "K06", MatchKind::Equal, "M01.AIJ05")};
    m.select = QStringLiteral("SELECT ABKMC,ABHKC,ABJTC,ABKNM,ABKKN,ABKBN,M01.AIJ05 AS ABKBNNM FROM AKMKA "
                              "LEFT JOIN ANAMA M01 ON M01.AIKBN = 2 AND M01.AICOD = ABKBN");
    m.firstOrder = m.searchOrder = QStringLiteral("ORDER BY ABKMC,ABHKC");
    // From an account field every account; from a sub-account field the account and its sub-accounts.
    m.firstCondition = [](const CodeSearchBlock& b) {
        if (b.accountScope == 1) return BoundSql{QStringLiteral("ABHKC = 0"), {}};
        // Any scope other than 1, including 0 from a block nobody scoped, takes this branch; with
        // account 0 it lists only rows whose ABKMC is 0.
        return BoundSql{QStringLiteral("ABKMC = ?"), {b.account}};
    };
    m.searchCondition = none;
    m.startColumn = 3;
    m.preset = [](const CodeSearchBlock& b) {
        // No account means no preset rows. Otherwise row 0 holds the account and row 1 is named
        // but empty; account 101, for example, presets {0, 科目, "101"} and {1, 検索文字, ""}.
        if (b.account == 0) return QList<ConditionPreset>{};
        return QList<ConditionPreset>{{0, QStringLiteral("科目"), QString::number(b.account)},
                                      {1, QStringLiteral("検索文字"), QString()}};
    };
    m.locateFields = {QStringLiteral("ABKMC"), QStringLiteral("ABHKC")};
    m.locateValues = [](const CodeSearchBlock& b) {
        // Under scope 1 the list holds only sub-account 0 rows, so the locate uses 0 rather than
        // the caller's sub-account. Account 101 with sub-account 3 locates on (101, 0).
        return QVariantList{b.account, b.accountScope == 1 ? 0 : b.subAccount};
    };
    m.pick = [](CodeSearchBlock& b, const GridSnapshot& s, int row) {
        b.account = static_cast<int>(s.integer(row, QStringLiteral("ABKMC")));
        b.subAccount = static_cast<int>(s.integer(row, QStringLiteral("ABHKC")));
        // A sub-account field that gets the account itself has no sub-account name.
        b.name =
            (b.accountScope == 2 && b.subAccount == 0) ? QString() : s.text(row, QStringLiteral("ABKNM"));
    };
    m.firstListMessage = QStringLiteral("[0020]科目マスター参照時にエラーが発生しました");
    m.searchMessage = QStringLiteral("[1020]科目マスターを表示時にエラーが発生しました");
    return m;
}

CodeSearchMode journalDictionary() {
    CodeSearchMode m;
    m.mode = SearchMode::JournalDictionary;
    m.caption = QStringLiteral("仕訳辞書検索");
    m.columns = {column("会計単位", "ACTAN", 80, "S02"), column("仕訳辞書", "ACSWC", 80, "S04"),
                 column("補助", "ACSHC", 60, "S03"), column("仕訳辞書名称", "ACTKY", 250, "K25", Like)};
    m.select = QStringLiteral("SELECT ACTAN,ACSWC,ACSHC,ACRKB,ACGYO,ACKMC,ACHKC,ACKMN,ACHKN,"
                              "ACSUR,ACTNK,ACKIN,ACZRC,M01.AHZRN AS ACZRCNM,ACRT1,"
                              "ACRMK,ACTKC,ACTKY,ACFG1,ACFG2,ACFG3,ACFG4,ACFG5 FROM ASWJA "
                              "LEFT JOIN AZEIA M01 ON M01.AHZRC = ACZRC");
    m.firstOrder = QStringLiteral("ORDER BY ACTAN,ACSWC,ACSHC");
    // Both conditions of this mode keep ACRKB = 0, so the two extra sort keys only order rows that
    // share a unit, code and sub-code.
    m.searchOrder = QStringLiteral("ORDER BY ACTAN,ACSWC,ACSHC,ACRKB,ACGYO");
    // The header rows of every unit from the caller's code on; a search keeps to the caller's unit.
    m.firstCondition = [](const CodeSearchBlock& b) {
        // The unit is not used here, so the first list shows the headers of every unit whose code
        // is at least the caller's.
        return BoundSql{QStringLiteral("ACRKB = 0 AND ACSWC >= ?"), {b.dictionaryCode}};
    };
    m.searchCondition = [](const CodeSearchBlock& b) {
        // A search drops the code bound and keeps to the caller's unit instead.
        return BoundSql{QStringLiteral("ACRKB = 0 AND ACTAN = ?"), {b.unit}};
    };
    m.startColumn = 1;
    m.preset = [](const CodeSearchBlock&) { return QList<ConditionPreset>{}; };
    m.locateFields = {QStringLiteral("ACTAN"), QStringLiteral("ACSWC"), QStringLiteral("ACSHC")};
    m.locateValues = [](const CodeSearchBlock& b) {
        return QVariantList{b.unit, b.dictionaryCode, b.dictionarySubCode};
    };
    m.pick = [](CodeSearchBlock& b, const GridSnapshot& s, int row) {
        b.unit = static_cast<int>(s.integer(row, QStringLiteral("ACTAN")));
        b.dictionaryCode = static_cast<int>(s.integer(row, QStringLiteral("ACSWC")));
        b.dictionarySubCode = static_cast<int>(s.integer(row, QStringLiteral("ACSHC")));
        // Record kind and line are copied as well, though both conditions list only rows with
        // ACRKB = 0.
        b.recordKind = static_cast<int>(s.integer(row, QStringLiteral("ACRKB")));
        b.line = static_cast<int>(s.integer(row, QStringLiteral("ACGYO")));
        b.name = s.text(row, QStringLiteral("ACTKY")); // the entry's name is its header's description
    };
    m.firstListMessage = QStringLiteral("[0030]仕訳辞書マスター参照時にエラーが発生しました");
    m.searchMessage = QStringLiteral("[1030]仕訳辞書マスターを表示時にエラーが発生しました");
    return m;
}

CodeSearchMode descriptions() {
    CodeSearchMode m;
    m.mode = SearchMode::Descriptions;
    m.caption = QStringLiteral("摘要辞書検索");
    m.columns = {column("会計単位", "ADTAN", 80, "S02"), column("摘要ｺｰﾄﾞ", "ADTKC", 80, "S05"),
                 column("摘要", "ADTKY", 300, "K25", Like), column("区分", "ADKBN", 80, "S01"),
                 column("区分名", "ADKBNNM", 80, "K06", MatchKind::Equal, "M01.AIJ05")};
    m.select = QStringLiteral("SELECT ADTAN,ADTKC,ADJTC,ADTKY,ADKBN,M01.AIJ05 AS ADKBNNM FROM ATKJA "
                              "LEFT JOIN ANAMA M01 ON M01.AIKBN = 2 AND M01.AICOD = ADKBN");
    m.firstOrder = m.searchOrder = QStringLiteral("ORDER BY ADTAN,ADTKC");
    m.firstCondition = [](const CodeSearchBlock& b) {
        // With a unit, only that unit's descriptions from the caller's code on are listed. With
        // unit 0, every unit's are listed: unit 0 and code 5 give "ADTAN >= 0 AND ADTKC >= 5"
        // bound to 5.
        if (b.unit != 0)
            return BoundSql{QStringLiteral("ADTAN = ? AND ADTKC >= ?"), {b.unit, b.descriptionCode}};
        return BoundSql{QStringLiteral("ADTAN >= 0 AND ADTKC >= ?"), {b.descriptionCode}};
    };
    m.searchCondition = [](const CodeSearchBlock& b) {
        if (b.unit != 0) return BoundSql{QStringLiteral("ADTAN = ?"), {b.unit}};
        // Unlike the first list under unit 0, a search without a unit leaves out the rows of unit
        // 0.
        return BoundSql{QStringLiteral("ADTAN <> 0"), {}};
    };
    m.startColumn = 1;
    m.preset = [](const CodeSearchBlock& b) {
        // Rows are preset only when the caller has a unit: row 0 gets the unit and row 1 names the
        // description column with no value.
        if (b.unit == 0) return QList<ConditionPreset>{};
        return QList<ConditionPreset>{{0, QStringLiteral("会計単位"), QString::number(b.unit)},
                                      {1, QStringLiteral("摘要"), QString()}};
    };
    m.locateFields = {QStringLiteral("ADTAN"), QStringLiteral("ADTKC")};
    m.locateValues = [](const CodeSearchBlock& b) { return QVariantList{b.unit, b.descriptionCode}; };
    m.pick = [](CodeSearchBlock& b, const GridSnapshot& s, int row) {
        b.unit = static_cast<int>(s.integer(row, QStringLiteral("ADTAN")));
        b.descriptionCode = static_cast<int>(s.integer(row, QStringLiteral("ADTKC")));
        b.name = s.text(row, QStringLiteral("ADTKY"));
    };
    m.firstListMessage = QStringLiteral("[0040]摘要辞書マスター参照時にエラーが発生しました");
    m.searchMessage = QStringLiteral("[1040]摘要辞書マスターを表示時にエラーが発生しました");
    return m;
}

CodeSearchMode taxCodes() {
    CodeSearchMode m;
    m.mode = SearchMode::TaxCodes;
    m.caption = QStringLiteral("税率検索");
    m.columns = {column("税率コード", "AHZRC", 80, "S02"), column("税率名称", "AHZNM", 120, "K10", Like),
                 column("表示", "AHZRN", 50, "K02", Like), column("表示順", "AHJUN", 50, "S02"),
                 column("税率", "AHZRT", 80, "N06"),       column("期間開始", "AHKST", 90, "S08"),
                 column("期間終了", "AHKED", 90, "S08")};
    m.select = QStringLiteral("SELECT AHZRC,AHJTC,AHZRT,AHKST,AHKED,AHZNM,AHZRN,AHJUN FROM AZEIA");
    // Tax codes are listed by their display order first and by code second, in both lists.
    m.firstOrder = m.searchOrder = QStringLiteral("ORDER BY AHJUN,AHZRC");
    m.firstCondition = none;
    m.searchCondition = none;
    m.startColumn = 1;
    m.preset = [](const CodeSearchBlock&) { return QList<ConditionPreset>{}; };
    m.locateFields = {QStringLiteral("AHZRC")};
    m.locateValues = [](const CodeSearchBlock& b) { return QVariantList{b.taxCode}; };
    m.pick = [](CodeSearchBlock& b, const GridSnapshot& s, int row) {
        b.taxCode = static_cast<int>(s.integer(row, QStringLiteral("AHZRC")));
        // A tax-code pick returns no name, so any name left in the block is cleared.
        b.name.clear();
    };
    m.firstListMessage = QStringLiteral("[0080]税率ファイル参照時にエラーが発生しました");
    m.searchMessage = QStringLiteral("[1080]税率ファイルを表示時にエラーが発生しました");
    return m;
}

CodeSearchMode vouchers() {
    CodeSearchMode m;
    m.mode = SearchMode::Vouchers;
    m.caption = QStringLiteral("会計データ検索");
    m.columns = {column("年度", "AKNEN", 50, "S04"),        column("会計単位", "AKTAN", 65, "S02"),
                 column("取引NO", "AKTNO", 65, "S06"),      column("取引日", "AKYMD", 85, "S08"),
                 column("摘要", "AKTKY", 150, "K25", Like), column("金額", "AKKIN", 80, "S08"),
                 column("入力日", "AKDT1", 80, "S08"),      column("修正日", "AKDT2", 80, "S08")};
    m.select = QStringLiteral("SELECT AKNEN,AKTAN,AKTNO,AKRKB,AKGYO,AKJTC,AKYMD,AKKMC,AKHKC,"
                              "AKKMN,AKHKN,AKKIN,AKZRC,M01.AHZRN AS AKZRCNM,AKTKC,AKTKY,"
                              "AKMEM,AKFG1,AKFG2,AKFG3,AKFG4,AKFG5,AKSUR,AKTNK,AKRT1,"
                              "AKRMK,AKDT1,AKDT2 FROM AKAIA LEFT JOIN AZEIA M01 ON M01.AHZRC = AKZRC");
    m.firstOrder = m.searchOrder = QStringLiteral("ORDER BY AKNEN,AKTAN,AKTNO,AKRKB,AKGYO");
    // The header rows of every voucher from the caller's year on; a search keeps to its year and unit.
    m.firstCondition = [](const CodeSearchBlock& b) {
        // The first list covers every unit and every year from the caller's year on, headers only.
        return BoundSql{QStringLiteral("AKRKB = 0 AND AKNEN >= ?"), {b.year}};
    };
    m.searchCondition = [](const CodeSearchBlock& b) {
        // A search narrows to exactly the caller's year and unit, still headers only.
        return BoundSql{QStringLiteral("AKRKB = 0 AND AKNEN = ? AND AKTAN = ?"), {b.year, b.unit}};
    };
    m.startColumn = 1;
    m.preset = [](const CodeSearchBlock& b) {
        // Presets need both year and unit. Year 2023 with unit 1, for example, presets 年度 "2023",
        // 会計単位 "1" and an empty 取引NO.
        if (b.year == 0 || b.unit == 0) return QList<ConditionPreset>{};
        return QList<ConditionPreset>{{0, QStringLiteral("年度"), QString::number(b.year)},
                                      {1, QStringLiteral("会計単位"), QString::number(b.unit)},
                                      {2, QStringLiteral("取引NO"), QString()}};
    };
    m.locateFields = {QStringLiteral("AKNEN"), QStringLiteral("AKTAN"), QStringLiteral("AKTNO")};
    m.locateValues = [](const CodeSearchBlock& b) { return QVariantList{b.year, b.unit, b.voucher}; };
    m.pick = [](CodeSearchBlock& b, const GridSnapshot& s, int row) {
        b.year = static_cast<int>(s.integer(row, QStringLiteral("AKNEN")));
        b.unit = static_cast<int>(s.integer(row, QStringLiteral("AKTAN")));
        b.voucher = static_cast<int>(s.integer(row, QStringLiteral("AKTNO")));
        // The key written back also includes record kind and line, although only header rows are
        // listed.
        b.recordKind = static_cast<int>(s.integer(row, QStringLiteral("AKRKB")));
        b.line = static_cast<int>(s.integer(row, QStringLiteral("AKGYO")));
        b.name.clear();
    };
    m.firstListMessage = QStringLiteral("[0110]会計データ参照時にエラーが発生しました");
    m.searchMessage = QStringLiteral("[0110]会計データファイルを表示時にエラーが発生しました");
    return m;
}

struct NameColumn {
    const char* field;
    int width;
    const char* attribute;
};

// Builds the mode for one name kind: a code column followed by one Like column for each entry in
// `nameColumns`. The first of those name columns is the one a pick reads as the name.
CodeSearchMode names(int kind, const char* codeAttribute, QList<NameColumn> nameColumns) {
    CodeSearchMode m;
    m.mode = data::nameSearch(kind);
    m.caption = QStringLiteral("名称検索");
    m.columns = {column("名称コード", "AICOD", 80, codeAttribute)};
    for (const NameColumn& n : nameColumns)
        m.columns << column("名称", n.field, n.width, n.attribute, Like);
    // Index 1 is the first name column; every call in buildModes passes at least one, so it
    // exists.
    const QString nameField = m.columns.at(1).field;
    m.select = QStringLiteral("SELECT AIKBN,AICOD,AIJTC,AIJ01,AIJ02,AIJ03,AIJ04,AIJ05,AIJ06,AIJ07"
                              ",AIJ08,AIJ09,AIJ10,AIJ11,AIJ12,AIJ13,AIJ14,AIJ15,AIJ16,AIJ17"
                              ",AIJ18,AIJ19,AIJ20,AIJ27,AIJ38,AIS01,AIS02,AIS03,AIS04,AIS05"
                              ",AIAJI FROM ANAMA");
    m.firstOrder = m.searchOrder = QStringLiteral("ORDER BY AIKBN,AICOD");
    // The kind is the mode's own, so a pick can only return a name of that kind.
    m.firstCondition = m.searchCondition = [kind](const CodeSearchBlock&) {
        return BoundSql{QStringLiteral("AIKBN = ?"), {kind}};
    };
    m.startColumn = 1;
    m.preset = [](const CodeSearchBlock&) { return QList<ConditionPreset>{}; };
    m.locateFields = {QStringLiteral("AIKBN"), QStringLiteral("AICOD")};
    // The kind comes from the capture, not from the block's nameKind, so a block with another kind
    // still locates within this mode's rows.
    m.locateValues = [kind](const CodeSearchBlock& b) { return QVariantList{kind, b.nameCode}; };
    m.pick = [nameField](CodeSearchBlock& b, const GridSnapshot& s, int row) {
        b.nameKind = static_cast<int>(s.integer(row, QStringLiteral("AIKBN")));
        b.nameCode = static_cast<int>(s.integer(row, QStringLiteral("AICOD")));
        b.name = s.text(row, nameField);
    };
    m.firstListMessage = QStringLiteral("[0090]名称ファイル参照時にエラーが発生しました");
    m.searchMessage = QStringLiteral("[1090]名称ファイルを表示時にエラーが発生しました");
    return m;
}

QHash<int, CodeSearchMode> buildModes() {
    QHash<int, CodeSearchMode> modes;
    // Each mode is copied into the hash under its number. The name kinds 1 to 7, 51 and 52 each
    // get a mode of their own; any other kind has none.
    for (CodeSearchMode m :
         {units(), accounts(), journalDictionary(), descriptions(), taxCodes(), vouchers(),
          names(1, "S02", {{"AIJ05", 120, "K05"}, {"AIJ12", 300, "K12"}}),
          names(2, "S01", {{"AIJ02", 80, "K02"}}), names(3, "S01", {{"AIJ05", 120, "K05"}}),
          names(4, "S01", {{"AIJ04", 120, "K04"}}), names(5, "S01", {{"AIJ02", 120, "K02"}}),
          names(6, "S01", {{"AIJ04", 120, "K04"}}), names(7, "S01", {{"AIJ05", 120, "K05"}}),
          names(51, "S01", {{"AIJ03", 120, "K03"}}), names(52, "S01", {{"AIJ02", 120, "K02"}})})
        modes.insert(static_cast<int>(m.mode), m);
    return modes;
}

} // namespace

const CodeSearchMode& codeSearchMode(SearchMode mode) {
    // A function-local static is built once, on the first call, and lives until exit, so the
    // references handed out stay valid for every dialog.
    static const QHash<int, CodeSearchMode> modes = buildModes();
    const auto it = modes.constFind(static_cast<int>(mode));
    // A number not in the table, such as the names mode of an unlisted kind, resolves to the units
    // mode.
    return it != modes.constEnd() ? *it : *modes.constFind(static_cast<int>(SearchMode::Units));
}

int CodeSearchBlock::*codeSearchResultField(SearchMode mode) {
    // The switch runs on the resolved mode, so an unknown number maps to unit just as the fallback
    // lists units. Every names mode lands in default and yields nameCode.
    switch (codeSearchMode(mode).mode) {
    case SearchMode::Accounts:
        return &CodeSearchBlock::account;
    case SearchMode::JournalDictionary:
        return &CodeSearchBlock::dictionaryCode;
    case SearchMode::Descriptions:
        return &CodeSearchBlock::descriptionCode;
    case SearchMode::TaxCodes:
        return &CodeSearchBlock::taxCode;
    case SearchMode::Vouchers:
        return &CodeSearchBlock::voucher;
    case SearchMode::Units:
        return &CodeSearchBlock::unit;
    default:
        return &CodeSearchBlock::nameCode;
    }
}

} // namespace zepu::screens
