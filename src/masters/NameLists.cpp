/*
 * Builds the inquiry and history lists of the name table from one generator of grid columns and
 * one of stored select fields, both driven by the same prefix and the same list of name numbers.
 * The inquiry list reads ANAMA, and the history list reads CNAMA with the history columns in
 * front. Both join the kind's own row in ANAMA to show a kind name, and both hand the dialog's row
 * back as a kind and code key.
 */
#include "masters/NameLists.h"

#include "screens/ListDialog.h"

namespace zepu::masters {

using namespace zepu::screens;
using data::SearchMode;

namespace {

// The 31 columns of the name table ("AI") or, under their history names, of its history ("CI"). The
// kind's condition search lists the kinds; the code's lists the codes of the kind in the 区分 row,
// else of the list's own kind.
GridColumns nameColumns(const QString& p, GridDisplay kindDisplay) {
    const auto f = [&p](const QString& suffix) { return p + suffix; };
    GridColumn kind = listColumn(QStringLiteral("区分"), f(QStringLiteral("KBN")), 40, QStringLiteral("S02"),
                                 MatchKind::Equal, data::nameSearch(1), kindDisplay);
    kind.f1Field = &data::CodeSearchBlock::nameCode;
    GridColumn kindName = listColumn(QStringLiteral("区分名"), f(QStringLiteral("KBNNM")), 80,
                                     QStringLiteral("K05"), MatchKind::Like);
    // The kind name is an alias in the select, which a WHERE clause cannot use, so its condition
    // tests the joined column itself.
    kindName.conditionColumn = QStringLiteral("M01.AIJ05");
    GridColumn code = listColumn(QStringLiteral("コード"), f(QStringLiteral("COD")), 80,
                                 QStringLiteral("S07"), MatchKind::Equal, SearchMode::Names);
    code.f1Field = &data::CodeSearchBlock::nameCode;
    code.f1KindColumn = QStringLiteral("区分");
    GridColumns c = {kind, kindName, code};
    int width = 30;
    // The name numbers jump from 20 to 27 and 38. storedColumns walks the same list to select
    // these fields.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 38}) {
        const QString caption = n <= 2 ? QStringLiteral("漢%1").arg(n) : QStringLiteral("漢字%1").arg(n);
        c << listColumn(caption, f(QStringLiteral("J%1").arg(n, 2, 10, QLatin1Char('0'))), width,
                        QStringLiteral("K%1").arg(n, 2, 10, QLatin1Char('0')), MatchKind::Like);
        // Example: the width runs 30, 50, 70 and so on up to 410 for name 20, then 560 for name 27
        // and 780 for name 38.
        width = n == 20 ? 560 : n == 27 ? 780 : width + 20;
    }
    for (int n = 1; n <= 5; ++n)
        c << listColumn(n <= 2 ? QStringLiteral("数%1").arg(n) : QStringLiteral("数字%1").arg(n),
                        f(QStringLiteral("S%1").arg(n, 2, 10, QLatin1Char('0'))), 20 + 10 * n,
                        QStringLiteral("S%1").arg(n, 2, 10, QLatin1Char('0')));
    c << listColumn(QStringLiteral("英数字"), f(QStringLiteral("AJI")), 220, QStringLiteral("A20"),
                    MatchKind::Like);
    return c;
}

// "M00.<p>KBN,M00.<p>COD,M00.<p>JTC,M00.<p>J01 … ,M00.<p>AJI": the stored columns in their order.
QString storedColumns(const QString& p) {
    QStringList fields;
    for (const char* s : {"KBN", "COD", "JTC"})
        fields << QStringLiteral("M00.") + p + QLatin1String(s);
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 27, 38})
        fields << QStringLiteral("M00.%1J%2").arg(p).arg(n, 2, 10, QLatin1Char('0'));
    for (int n = 1; n <= 5; ++n)
        fields << QStringLiteral("M00.%1S%2").arg(p).arg(n, 2, 10, QLatin1Char('0'));
    fields << QStringLiteral("M00.") + p + QStringLiteral("AJI");
    return fields.join(QLatin1Char(','));
}

void useKey(ListDeclaration& d, const QString& p, const NameKey& key) {
    // Kind then code is the order showList reads back as value(0) and value(1).
    d.locateFields = {p + QStringLiteral("KBN"), p + QStringLiteral("COD")};
    d.locateValues = {key.kind, key.code};
    d.returnFields = d.locateFields;
    d.searchStart.nameKind = key.kind;
    d.subject = QStringLiteral("名称マスター");
}

std::optional<NameKey> showList(ListDeclaration declaration, QWidget* owner) {
    const auto row = ListDialog::run(std::move(declaration), owner);
    if (!row) return std::nullopt;
    return NameKey{row->value(0).toInt(), row->value(1).toInt()};
}

} // namespace

ListDeclaration nameInquiryList(const NameKey& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX8011FRM");
    d.caption = QStringLiteral("名称マスター情報照会");
    d.clientSize = QSize(857, 593);
    d.columns = nameColumns(QStringLiteral("AI"), GridDisplay::StoredCentred);
    d.select = QStringLiteral("SELECT ") + storedColumns(QStringLiteral("AI")) +
               QStringLiteral(",M01.AIJ05 AS AIKBNNM FROM ANAMA M00 "
                              "LEFT JOIN ANAMA M01 ON M01.AIKBN =01 AND M01.AICOD=M00.AIKBN");
    d.keyCondition = QStringLiteral("M00.AIKBN<>0");
    d.order = QStringLiteral("ORDER BY M00.AIKBN,M00.AICOD");
    d.startColumn = 2; // コード
    // Kind 0 presets nothing, so the list opens on every row.
    if (key.kind != 0)
        d.preset = {{0, QStringLiteral("区分"), QString::number(key.kind)},
                    {1, QStringLiteral("コード"), QString()}};
    useKey(d, QStringLiteral("AI"), key);
    return d;
}

ListDeclaration nameHistoryList(const NameKey& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX8012FRM");
    d.caption = QStringLiteral("名称マスター履歴照会");
    d.clientSize = QSize(1220, 593);
    GridColumns history = historyColumns(QStringLiteral("CI"));
    // Indices 1 to 3 of the history columns are widened for this list only.
    history[1].width = 80;
    history[2].width = 120;
    history[3].width = 100;
    d.columns = history + nameColumns(QStringLiteral("CI"), GridDisplay::Stored);
    d.select =
        QStringLiteral("SELECT ") + storedColumns(QStringLiteral("CI")) +
        QStringLiteral(",M00.CILGKB,M00.CIWSID,M00.CIDATE,M00.CITIME,M01.AIJ05 AS CIKBNNM FROM CNAMA M00 "
                       "LEFT JOIN ANAMA M01 ON M01.AIKBN =01 AND M01.AICOD=M00.CIKBN");
    d.keyCondition = QStringLiteral("M00.CIKBN<>0");
    // The writes of one key together in the order they happened, 21 ahead of 22.
    d.order = QStringLiteral("ORDER BY M00.CIKBN,M00.CICOD,M00.CIDATE,M00.CITIME,M00.CILGKB,M00.CIWSID");
    // The history columns come first, so the code sits at 6 rather than at 2.
    d.startColumn = 6; // コード
    // The code is preset even when it is 0, so with a kind the list narrows to exactly that key.
    if (key.kind != 0)
        d.preset = {{0, QStringLiteral("区分"), QString::number(key.kind)},
                    {1, QStringLiteral("コード"), QString::number(key.code)},
                    {2, QString(), QString()}};
    useKey(d, QStringLiteral("CI"), key);
    return d;
}

std::optional<NameKey> showNameInquiry(QWidget* owner, const NameKey& key) {
    return showList(nameInquiryList(key), owner);
}

std::optional<NameKey> showNameHistory(QWidget* owner, const NameKey& key) {
    return showList(nameHistoryList(key), owner);
}

} // namespace zepu::masters
