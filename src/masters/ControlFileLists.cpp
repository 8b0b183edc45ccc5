/*
 * Builds and runs the control file's inquiry and history lists. controlColumns and storedColumns
 * both take a prefix, AG or CG, so one definition serves ACN1A and its history CCN1A; the history
 * list adds historyColumns and the log columns. useKey fills the locate and return fields from a
 * ControlKey, and showList turns a clicked row's first three values back into one.
 */
#include "masters/ControlFileLists.h"

#include "screens/ListDialog.h"

namespace zepu::masters {

using namespace zepu::screens;
using data::SearchMode;

namespace {

// The 17 columns of the control file ("AG") or, under their history names, of its history ("CG").
// Every column compares with its row's operator, the texts included.
GridColumns controlColumns(const QString& p) {
    const auto f = [&p](const char* suffix) { return p + QLatin1String(suffix); };
    // A plain text column: listColumn's defaults for match, search and display.
    const auto text = [&](const char* caption, const char* suffix, int width, const char* attribute) {
        return listColumn(QString::fromUtf8(caption), f(suffix), width, QLatin1String(attribute));
    };
    // Every name column is 80 wide; `kind` selects the name table and `column` the name column it
    // shows.
    const auto name = [&](const char* caption, const char* suffix, const char* attribute, int kind,
                          const char* column) {
        return nameColumn(text(caption, suffix, 80, attribute), kind, QLatin1String(column),
                          GridColouring::None);
    };
    GridColumn unitName = text("会計単位名", "TANNM", 100, "K30");
    // TANNM exists only as an alias in the SELECT, so the condition uses the joined column
    // M01.AATNM.
    unitName.conditionColumn = QStringLiteral("M01.AATNM");
    return {name("タイプ", "TYP", "S02", 4, "AIJ04"),
            listColumn(QStringLiteral("年度"), f("NEN"), 50, QStringLiteral("S04"), MatchKind::Equal,
                       SearchMode::None, GridDisplay::Code),
            listColumn(QStringLiteral("会計単位"), f("TAN"), 70, QStringLiteral("S02"), MatchKind::Equal,
                       SearchMode::Units, GridDisplay::Code),
            unitName,
            listColumn(QStringLiteral("年度/取引NO"), f("TNO"), 110, QStringLiteral("S06"), MatchKind::Equal,
                       SearchMode::None, GridDisplay::Code),
            text("氏名漢字", "NAM", 120, "K10"),
            text("氏名カナ", "NKN", 120, "K10"),
            text("住所", "JYU", 240, "K30"),
            text("業種", "GYO", 100, "K10"),
            text("農園名", "AGN", 120, "K15"),
            text("電話番号", "TEL", 120, "A13"),
            text("依頼氏名", "INM", 80, "K10"),
            text("依頼住所", "IJY", 80, "K30"),
            text("依頼電話", "ITE", 80, "A13"),
            name("計算", "ZFG", "S01", 5, "AIJ02"),
            name("端数", "ZHS", "S01", 6, "AIJ04"),
            name("丸め", "ZMR", "S01", 7, "AIJ05")};
}

// The 17 stored columns, with JTC selected although no grid column shows it. The unit name is
// added as the alias the grid column uses, for example "M01.AATNM AS AGTANNM".
QString storedColumns(const QString& p) {
    QStringList fields;
    for (const char* s : {"TYP", "NEN", "TAN", "JTC", "TNO", "NAM", "NKN", "JYU", "GYO", "AGN", "TEL", "INM",
                          "IJY", "ITE", "ZFG", "ZHS", "ZMR"})
        fields << p + QLatin1String(s);
    fields << QStringLiteral("M01.AATNM AS ") + p + QStringLiteral("TANNM");
    return fields.join(QLatin1Char(','));
}

void useKey(ListDeclaration& d, const QString& p, const ControlKey& key) {
    d.clientSize = QSize(1692, 593);
    // Type, year and unit serve as both the locate and the return fields; showList reads the
    // returned values back in that order.
    d.locateFields = {p + QStringLiteral("TYP"), p + QStringLiteral("NEN"), p + QStringLiteral("TAN")};
    d.locateValues = {key.type, key.year, key.unit};
    d.returnFields = d.locateFields;
    d.subject = QStringLiteral("コントロールファイル");
}

std::optional<ControlKey> showList(ListDeclaration declaration, QWidget* owner) {
    const auto row = ListDialog::run(std::move(declaration), owner);
    if (!row) return std::nullopt;
    // A missing or non-numeric value becomes 0.
    return ControlKey{row->value(0).toInt(), row->value(1).toInt(), row->value(2).toInt()};
}

} // namespace

ListDeclaration controlInquiryList(const ControlKey& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX7011FRM");
    d.caption = QStringLiteral("コントロールファイル情報照会");
    d.columns = controlColumns(QStringLiteral("AG"));
    d.select = QStringLiteral("SELECT ") + storedColumns(QStringLiteral("AG")) +
               QStringLiteral(" FROM ACN1A M00 LEFT JOIN AKTNA M01 ON M01.AATAN=AGTAN");
    d.keyCondition = QStringLiteral("AGTYP<>0");
    // Years run newest first within each type.
    d.order = QStringLiteral("ORDER BY AGTYP,AGNEN DESC,AGTAN");
    useKey(d, QStringLiteral("AG"), key);
    return d;
}

ListDeclaration controlHistoryList(const ControlKey& key) {
    ListDeclaration d;
    d.formName = QStringLiteral("AX7012FRM");
    d.caption = QStringLiteral("コントロールファイル履歴照会");
    d.columns = historyColumns(QStringLiteral("CG")) + controlColumns(QStringLiteral("CG"));
    d.select =
        QStringLiteral("SELECT ") + storedColumns(QStringLiteral("CG")) +
        QStringLiteral(",CGLGKB,CGWSID,CGDATE,CGTIME FROM CCN1A M00 LEFT JOIN AKTNA M01 ON M01.AATAN=CGTAN");
    d.keyCondition = QStringLiteral("CGTYP<>0");
    // Within each key, history rows follow date, time, log kind and workstation.
    d.order = QStringLiteral("ORDER BY CGTYP,CGNEN DESC,CGTAN,CGDATE,CGTIME,CGLGKB,CGWSID");
    // Only the type is preset, and only when it is nonzero.
    if (key.type != 0) d.preset = {{0, QStringLiteral("タイプ"), QString::number(key.type)}};
    useKey(d, QStringLiteral("CG"), key);
    return d;
}

std::optional<ControlKey> showControlInquiry(QWidget* owner, const ControlKey& key) {
    return showList(controlInquiryList(key), owner);
}

std::optional<ControlKey> showControlHistory(QWidget* owner, const ControlKey& key) {
    return showList(controlHistoryList(key), owner);
}

} // namespace zepu::masters
