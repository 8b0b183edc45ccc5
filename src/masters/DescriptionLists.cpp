/*
 * Builds the two list dialogs of the description dictionary, one of the current rows and one of
 * the history rows, from one shared set of columns and a shared key setup. Each declaration gets
 * the column prefix of its table, a fixed select, a class filter and an order, and may preset
 * search conditions from the key. showList runs the dialog and turns the returned row back into a
 * key.
 */
#include "masters/DescriptionLists.h"

#include "screens/ListDialog.h"

namespace zepu::masters {

using namespace zepu::screens;
using data::SearchMode;

namespace {

constexpr int classKind = 2; // account classes in the name table

// Unit, code, description and class of the dictionary ("AD") or its history ("CD"); codes show as
// stored, the class by its short name.
GridColumns descriptionColumns(const QString& p) {
    return {
        listColumn(QStringLiteral("会計単位"), p + QStringLiteral("TAN"), 80, QStringLiteral("S02"),
                   MatchKind::Equal, SearchMode::Units),
        listColumn(QStringLiteral("摘要ｺｰﾄﾞ"), p + QStringLiteral("TKC"), 80, QStringLiteral("S05"),
                   MatchKind::Equal, SearchMode::Descriptions),
        listColumn(QStringLiteral("摘要"), p + QStringLiteral("TKY"), 350, QStringLiteral("K25"),
                   MatchKind::Like),
        nameColumn(listColumn(QStringLiteral("区分"), p + QStringLiteral("KBN"), 80, QStringLiteral("S01")),
                   classKind, QStringLiteral("AIJ02"), GridColouring::None)};
}

void useKey(ListDeclaration& d, const QString& p, const DescriptionKey& key) {
    // The return fields equal the locate fields, unit then code, which is the order showList reads
    // back as value(0) and value(1).
    d.locateFields = {p + QStringLiteral("TAN"), p + QStringLiteral("TKC")};
    d.locateValues = {key.unit, key.code};
    d.returnFields = d.locateFields;
    d.searchStart.unit = key.unit;
    d.subject = QStringLiteral("摘要辞書マスター");
}

std::optional<DescriptionKey> showList(ListDeclaration declaration, QWidget* owner) {
    const auto row = ListDialog::run(std::move(declaration), owner);
    // Nothing comes back when the dialog closes without a row.
    if (!row) return std::nullopt;
    return DescriptionKey{row->value(0).toInt(), row->value(1).toInt()};
}

} // namespace

ListDeclaration descriptionInquiryList(const DescriptionKey& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX4011FRM");
    d.caption = QStringLiteral("摘要辞書マスター情報照会");
    d.clientSize = QSize(857, 593);
    d.columns = descriptionColumns(QStringLiteral("AD"));
    d.select = QStringLiteral("SELECT ADTAN,ADTKC,ADJTC,ADTKY,ADKBN FROM ATKJA M00");
    d.keyCondition = QStringLiteral("ADKBN<>0");
    // By class, then code: the same code of several units side by side.
    d.order = QStringLiteral("ORDER BY ADKBN,ADTKC");
    d.startColumn = 2; // 摘要
    // With unit 0 no condition is preset, so the list opens on every unit.
    if (key.unit != 0)
        d.preset = {{0, QStringLiteral("会計単位"), QString::number(key.unit)},
                    {1, QStringLiteral("摘要"), QString()}};
    useKey(d, QStringLiteral("AD"), key);
    return d;
}

ListDeclaration descriptionHistoryList(const DescriptionKey& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX4012FRM");
    d.caption = QStringLiteral("摘要辞書マスター履歴照会");
    d.clientSize = QSize(1220, 593);
    // The history columns come first, so the description sits at column 6 rather than at 2 as in
    // the inquiry list.
    d.columns = historyColumns(QStringLiteral("CD")) + descriptionColumns(QStringLiteral("CD"));
    d.select =
        QStringLiteral("SELECT CDTAN,CDTKC,CDJTC,CDTKY,CDKBN,CDLGKB,CDWSID,CDDATE,CDTIME FROM CTKJA M00");
    d.keyCondition = QStringLiteral("CDKBN<>0");
    // Within one key the rows follow their date and time, then CDLGKB and CDWSID, so the writes
    // show in the order they were made.
    d.order = QStringLiteral("ORDER BY CDKBN,CDTKC,CDDATE,CDTIME,CDLGKB,CDWSID");
    d.startColumn = 6; // 摘要
    if (key.code != 0) {
        d.preset =
            givenKeyPreset({{QStringLiteral("会計単位"), key.unit}, {QStringLiteral("摘要ｺｰﾄﾞ"), key.code}});
        // The empty description condition goes after however many key rows givenKeyPreset
        // returned, so its index follows their count.
        d.preset << ConditionPreset{int(d.preset.size()), QStringLiteral("摘要"), QString()};
    }
    useKey(d, QStringLiteral("CD"), key);
    return d;
}

std::optional<DescriptionKey> showDescriptionInquiry(QWidget* owner, const DescriptionKey& key) {
    return showList(descriptionInquiryList(key), owner);
}

std::optional<DescriptionKey> showDescriptionHistory(QWidget* owner, const DescriptionKey& key) {
    return showList(descriptionHistoryList(key), owner);
}

} // namespace zepu::masters
