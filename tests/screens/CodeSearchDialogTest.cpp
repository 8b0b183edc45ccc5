/*
 * Drives CodeSearchDialog end to end against a seeded fixture database. Each test opens the dialog
 * through GridFixture with a CodeSearchBlock built by startBlock, checks the caption, the listed
 * rows, the preset condition rows and the located current row, and then works picks, searches and
 * keys. blockFields maps test names to int members of the block, so setFields can parse
 * "KEY=value" text into a block and comparisons can walk every int field of a picked block. The
 * data-driven slots read their `_data` tables through QFETCH. onModal callbacks act inside the
 * modal loop of the typed entry points searchCode and the pick functions.
 */
#include "screens/CodeSearchDialog.h"
#include "data/CodeSearchBlock.h"
#include "screens/CodePicks.h"
#include "screens/GridConditionPanel.h"
#include "screens/GridSnapshot.h"
#include "screens/GridSortProxy.h"
#include "screens/GridView.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zepu::test;
using zepu::data::CodeSearchBlock;
using zepu::data::SearchMode;
using zepu::screens::CodeSearchDialog;
using zepu::screens::GridView;

namespace {

// Positional builder for one voucher line. The amount is also used as the recorded value and the
// date as the entered value, so those pairs are equal in every fixture voucher.
TableRows voucher(int nen, int tan, int tno, int rkb, int gyo, int ymd, int kmc, qint64 kin,
                  const QString& tky) {
    return voucherRow({.year = nen,
                       .unit = tan,
                       .voucher = tno,
                       .side = rkb,
                       .line = gyo,
                       .date = ymd,
                       .account = kmc,
                       .amount = kin,
                       .text = tky,
                       .recorded = kin,
                       .entered = ymd});
}

DictionaryRow dictionary(int tan, int swc, int shc, int rkb, int gyo, int kmc, const QString& tky) {
    return {
        .unit = tan, .entry = swc, .subEntry = shc, .side = rkb, .line = gyo, .account = kmc, .text = tky};
}

// Units, journal-dictionary entries, descriptions and vouchers beside the seeded accounts, tax codes
// and names.
TableRows fixtureRows() {
    // Unit 2's half-width kana name and unit 3's apostrophe feed the kana and quote condition
    // tests. Unit class codes 100, 200, 0 and 500 feed the "<" and ">" cases. Voucher 2024/1/15 is
    // a header plus two 12000 lines, and the 2023 voucher is listed only when no year is fixed.
    return unitRows({{1, "本店", 100}, {2, "ｶﾅ支店", 200}, {3, "O'Brien農場", 0}, {5, "第五農場", 500}}) +
           descriptionRows({{0, 1, "共通摘要", 1},
                            {1, 1, "肥料代", 5},
                            {1, 2, "種苗代", 5},
                            {1, 3, "農薬代", 5},
                            {2, 1, "支店摘要", 5}}) +
           dictionaryRows({dictionary(1, 3, 0, 0, 0, 0, QStringLiteral("古い辞書")),
                           dictionary(1, 5, 0, 0, 0, 0, QStringLiteral("肥料購入")),
                           dictionary(1, 5, 0, 1, 1, 5110, QString()),
                           dictionary(1, 7, 0, 0, 0, 0, QStringLiteral("種苗購入")),
                           dictionary(2, 5, 0, 0, 0, 0, QStringLiteral("支店肥料")),
                           dictionary(2, 5, 0, 2, 1, 1010, QString())}) +
           voucher(2023, 1, 3, 0, 0, 20230401, 0, 0, QStringLiteral("前年")) +
           voucher(2024, 1, 1, 0, 0, 20240105, 0, 0, QStringLiteral("期首")) +
           voucher(2024, 1, 15, 0, 0, 20240315, 0, 0, QStringLiteral("肥料購入")) +
           voucher(2024, 1, 15, 1, 1, 20240315, 5110, 12000, QString()) +
           voucher(2024, 1, 15, 2, 1, 20240315, 1010, 12000, QString()) +
           voucher(2024, 1, 16, 0, 0, 20240316, 0, 0, QStringLiteral("種苗")) +
           voucher(2024, 2, 1, 0, 0, 20240401, 0, 0, QStringLiteral("支店"));
}

// Built once on first call as a function-local static. QHash iteration order is unspecified, so
// the loops that walk it compare fields in no fixed order; that only affects which key a failing
// QVERIFY2 names first.
const QHash<QString, int CodeSearchBlock::*>& blockFields() {
    static const QHash<QString, int CodeSearchBlock::*> fields = {
        {"iNEN", &CodeSearchBlock::year},
        {"iTAN", &CodeSearchBlock::unit},
        {"iKMC", &CodeSearchBlock::account},
        {"iHKC", &CodeSearchBlock::subAccount},
        {"iSND", &CodeSearchBlock::accountScope},
        {"iSWC", &CodeSearchBlock::dictionaryCode},
        {"iSHC", &CodeSearchBlock::dictionarySubCode},
        {"iRKB", &CodeSearchBlock::recordKind},
        {"iGYO", &CodeSearchBlock::line},
        {"iTKC", &CodeSearchBlock::descriptionCode},
        {"iTNO", &CodeSearchBlock::voucher},
        {"iZRC", &CodeSearchBlock::taxCode},
        {"AIKBN", &CodeSearchBlock::nameKind},
        {"AICOD", &CodeSearchBlock::nameCode}};
    return fields;
}

// "iTAN=3,iSND=1" into the block.
void setFields(CodeSearchBlock& b, const QString& assignments) {
    // Qt::SkipEmptyParts drops empty pieces, so an empty string or a trailing comma assigns
    // nothing.
    for (const QString& a : assignments.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Each piece must read "KEY=number" with a KEY present in blockFields; the value goes
        // through toInt, which turns a non-number into 0.
        const QStringList kv = a.split(QLatin1Char('='));
        b.*blockFields().value(kv.at(0)) = kv.at(1).toInt();
    }
}

// Every field of the block set to a value no mode returns, so an unexpected write shows.
CodeSearchBlock startBlock(int mode, const QString& assignments = {}) {
    // Later comparisons catch stray writes because this block starts with known values in every
    // field.
    CodeSearchBlock b;
    // Fills every mapped int field with 77 before the caller's assignments, so any field a mode
    // leaves alone still reads 77 after a pick.
    for (auto f : blockFields())
        b.*f = 77;
    // A name the dialog never produces, so the name comparison shows whether the pick overwrote
    // it.
    b.name = QStringLiteral("前回の名称");
    // The raw number is cast unchecked, so values like 0, 902 or 908 reach the dialog as they are
    // for it to interpret.
    b.mode = static_cast<SearchMode>(mode);
    // Applied last so the given assignments override the 77 fill.
    setFields(b, assignments);
    return b;
}

// Fixture wrapper: a GridFixture for CodeSearchDialog seeded with fixtureRows and optional stored
// settings, with shortcuts to fill a condition row and to run the search.
struct Dialog : GridFixture<CodeSearchDialog> {
    explicit Dialog(const QByteArray& settings = {}) : GridFixture(fixtureRows(), settings) {}
    void setRow(int r, const QString& column, const QString& op, const QString& value) {
        setCondition(panel(), r, column, op, value);
    }
    // F5 is the search key, the same action as Enter on the "検索(F5)" button in
    // tabAndEnterFollowTheRows.
    void search() { press(dialog.get(), Qt::Key_F5); }
};

} // namespace

// QtTest class. Each private slot is one test, and a slot with a `_data` twin runs once per newRow
// of that table.
class CodeSearchDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Each mode: caption, first list, preset rows, located row, and the fields a pick writes back.
    void modes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("listed"); // keys in order, or "#n" for a count
        // The condition rows the dialog presets, read back through conditionRows in its
        // '|'-separated form, one part per row.
        QTest::addColumn<QString>("preset");
        // Key of the row the dialog makes current on opening, in the keys format, or empty when
        // there is no current row.
        QTest::addColumn<QString>("current");
        // Key of the row to click, in the keys format. Empty means the test stops before picking.
        QTest::addColumn<QString>("pick");
        // Assignments laid over the start block to get the expected result. Fields not named here
        // must keep their start value, 77 included.
        QTest::addColumn<QString>("returned");
        // Expected name written back by the pick. Empty when the picked row brings no name, which
        // also shows the sentinel was replaced.
        QTest::addColumn<QString>("name");

        // Unit search: iTAN=3 locates unit 3, and clicking unit 2 changes only iTAN and the name.
        QTest::newRow("1 units") << 1 << "iTAN=3"
                                 << "会計単位検索"
                                 << "AATAN"
                                 << "1;2;3;5"
                                 << "会計単位名=|=|="
                                 << "3"
                                 << "2"
                                 << "iTAN=2"
                                 << "ｶﾅ支店";
        // Mode 908 opens the unit search. AIKBN and AICOD come back as given because only iTAN is
        // in the returned list.
        QTest::newRow("908 acts as 1") << 908 << "iTAN=5,AIKBN=8,AICOD=1"
                                       << "会計単位検索"
                                       << "AATAN"
                                       << "1;2;3;5"
                                       << "会計単位名=|=|="
                                       << "5"
                                       << "1"
                                       << "iTAN=1"
                                       << "本店";
        // Mode 0 also opens the unit search. iTAN=0 matches no unit, and the current row is the
        // first one, unit 1.
        QTest::newRow("0 acts as 1") << 0 << "iTAN=0"
                                     << "会計単位検索"
                                     << "AATAN"
                                     << "1;2;3;5"
                                     << "会計単位名=|=|="
                                     << "1"
                                     << "5"
                                     << "iTAN=5"
                                     << "第五農場";
        // With iSND=1 every seeded account is listed, counted as 81 rows, and the preset row
        // carries the typed account 1030.
        QTest::newRow("2 from an account field") << 2 << "iSND=1,iKMC=1030,iHKC=0"
                                                 << "科目検索"
                                                 << "ABKMC,ABHKC"
                                                 << "#81"
                                                 << "科目=1030|検索文字=|="
                                                 << "1030/0"
                                                 << "1030/0"
                                                 << "iKMC=1030,iHKC=0"
                                                 << "普通預金";
        // With iSND=2 only account 1030 and its sub-accounts are listed. Picking the account's own
        // row writes iHKC=0 and an empty name.
        QTest::newRow("2 from a sub-account field") << 2 << "iSND=2,iKMC=1030,iHKC=2"
                                                    << "科目検索"
                                                    << "ABKMC,ABHKC"
                                                    << "1030/0;1030/1;1030/2"
                                                    << "科目=1030|検索文字=|="
                                                    << "1030/2"
                                                    << "1030/0"
                                                    << "iKMC=1030,iHKC=0"
                                                    << "";
        // Picking sub-account 1030/1 writes iHKC=1 and that sub-account's own name.
        QTest::newRow("2 sub-account picked") << 2 << "iSND=2,iKMC=1030,iHKC=0"
                                              << "科目検索"
                                              << "ABKMC,ABHKC"
                                              << "1030/0;1030/1;1030/2"
                                              << "科目=1030|検索文字=|="
                                              << "1030/0"
                                              << "1030/1"
                                              << "iKMC=1030,iHKC=1"
                                              << "ＪＡ普通預金";
        // With no account typed, the list is empty and no row is current. The test then ends after
        // the focus and prompt checks.
        QTest::newRow("2 with nothing typed") << 2 << "iSND=0,iKMC=0,iHKC=0"
                                              << "科目検索"
                                              << "ABKMC,ABHKC"
                                              << ""
                                              << "検索文字=|=|="
                                              << ""
                                              << ""
                                              << ""
                                              << "";
        // The located row is 2/5/0 from the inputs. The pick also writes iRKB and iGYO as 0, the
        // header line of the chosen entry. Entry 1/3 is absent from the list although it is
        // seeded.
        QTest::newRow("3 dictionary") << 3 << "iTAN=2,iSWC=5,iSHC=0"
                                      << "仕訳辞書検索"
                                      << "ACTAN,ACSWC,ACSHC"
                                      << "1/5/0;1/7/0;2/5/0"
                                      << "仕訳辞書=|=|="
                                      << "2/5/0"
                                      << "1/7/0"
                                      << "iTAN=1,iSWC=7,iSHC=0,iRKB=0,iGYO=0"
                                      << "種苗購入";
        // With iTAN=1 and iTKC=2 the first list holds 1/2 and 1/3 only, not 1/1, and the preset
        // row fixes unit 1.
        QTest::newRow("4 descriptions of a unit") << 4 << "iTAN=1,iTKC=2"
                                                  << "摘要辞書検索"
                                                  << "ADTAN,ADTKC"
                                                  << "1/2;1/3"
                                                  << "会計単位=1|摘要=|="
                                                  << "1/2"
                                                  << "1/3"
                                                  << "iTAN=1,iTKC=3"
                                                  << "農薬代";
        // With iTAN=0 the list spans every unit, unit 0 included, and the first row is current.
        QTest::newRow("4 every unit") << 4 << "iTAN=0,iTKC=0"
                                      << "摘要辞書検索"
                                      << "ADTAN,ADTKC"
                                      << "0/1;1/1;1/2;1/3;2/1"
                                      << "摘要ｺｰﾄﾞ=|=|="
                                      << "0/1"
                                      << "2/1"
                                      << "iTAN=2,iTKC=1"
                                      << "支店摘要";
        // The six seeded tax codes are listed. A pick writes iZRC and leaves the name empty.
        QTest::newRow("8 tax codes") << 8 << "iZRC=3"
                                     << "税率検索"
                                     << "AHZRC"
                                     << "1;2;3;4;5;6"
                                     << "税率名称=|=|="
                                     << "3"
                                     << "4"
                                     << "iZRC=4"
                                     << "";
        // Only the year narrows the first list: unit 2's voucher appears and the 2023 voucher does
        // not. The pick writes iRKB=0 and iGYO=0.
        QTest::newRow("11 vouchers") << 11 << "iNEN=2024,iTAN=1,iTNO=15"
                                     << "会計データ検索"
                                     << "AKNEN,AKTAN,AKTNO"
                                     << "2024/1/1;2024/1/15;2024/1/16;2024/2/1"
                                     << "年度=2024|会計単位=1|取引NO="
                                     << "2024/1/15"
                                     << "2024/1/15"
                                     << "iNEN=2024,iTAN=1,iTNO=15,iRKB=0,iGYO=0"
                                     << "";
        // Without a year, the 2023 voucher heads the list and is current, and the preset row asks
        // for the unit.
        QTest::newRow("11 without a year") << 11 << "iNEN=0,iTAN=0,iTNO=0"
                                           << "会計データ検索"
                                           << "AKNEN,AKTAN,AKTNO"
                                           << "2023/1/3;2024/1/1;2024/1/15;2024/1/16;2024/2/1"
                                           << "会計単位=|=|="
                                           << "2023/1/3"
                                           << "2024/2/1"
                                           << "iNEN=2024,iTAN=2,iTNO=1,iRKB=0,iGYO=0"
                                           << "";
        // Mode 907 lists name kind 7 and locates code 2 from AICOD.
        QTest::newRow("907 tax rounding") << 907 << "AIKBN=7,AICOD=2"
                                          << "名称検索"
                                          << "AICOD"
                                          << "1;2;3"
                                          << "名称=|=|="
                                          << "2"
                                          << "2"
                                          << "AIKBN=7,AICOD=2"
                                          << "10円単位";
        // AICOD=0 matches no code of kind 52, so the first row, code 1, is current.
        QTest::newRow("952 sides") << 952 << "AIKBN=52,AICOD=0"
                                   << "名称検索"
                                   << "AICOD"
                                   << "1;2"
                                   << "名称=|=|="
                                   << "1"
                                   << "2"
                                   << "AIKBN=52,AICOD=2"
                                   << "貸方";
        // The kind comes from the mode, not from AIKBN: mode 902 lists kind 2 and the pick writes
        // AIKBN=2 over the 51 given.
        QTest::newRow("902 kind from the mode") << 902 << "AIKBN=51,AICOD=3"
                                                << "名称検索"
                                                << "AICOD"
                                                << "1;2;3;4;5;6"
                                                << "名称=|=|="
                                                << "3"
                                                << "5"
                                                << "AIKBN=2,AICOD=5"
                                                << "費用";
    }
    // Opens the dialog for one mode and checks, in order: caption, first list, preset rows,
    // current row, grid focus and no prompts. It then optionally clicks a row and compares the
    // whole returned block.
    void modes() {
        QFETCH(int, mode);
        QFETCH(QString, inputs);
        QFETCH(QString, caption);
        QFETCH(QString, keys);
        QFETCH(QString, listed);
        QFETCH(QString, preset);
        QFETCH(QString, current);
        QFETCH(QString, pick);
        QFETCH(QString, returned);
        QFETCH(QString, name);

        Dialog t;
        // Kept unchanged so the expected block can be derived from it after the pick.
        const CodeSearchBlock start = startBlock(mode, inputs);
        t.open(start);
        const QStringList fields = keys.split(QLatin1Char(','));
        QCOMPARE(t.dialog->windowTitle(), caption);
        // "#n" rows check only the proxy row count, for lists too long to spell out.
        if (listed.startsWith(QLatin1Char('#')))
            QCOMPARE(t.grid()->proxy()->rowCount(), listed.mid(1).toInt());
        else
            QCOMPARE(listedKeys(t.grid(), fields), listed);
        QCOMPARE(conditionRows(t.panel()), preset);
        // No current row (a negative source row) compares as an empty string, matching the empty
        // "current" column.
        QCOMPARE(t.grid()->currentSourceRow() < 0 ? QString()
                                                  : rowKey(t.grid(), t.grid()->currentSourceRow(), fields),
                 current);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        // Opening must raise no message box in any mode.
        QVERIFY(t.prompter.shown.isEmpty());
        if (pick.isEmpty()) return;

        // Expected equals the start block with only the returned assignments changed; every other
        // field must still be 77.
        CodeSearchBlock expected = start;
        setFields(expected, returned);
        const int row = rowOf(t.grid(), pick, fields);
        QVERIFY(row >= 0);
        // A single click picks: picked() gets a value and the dialog hides without any further
        // key.
        clickRow(t.grid(), row);
        QVERIFY(t.dialog->picked().has_value());
        QVERIFY(!t.dialog->isVisible());
        const CodeSearchBlock& got = *t.dialog->picked();
        // Compares every mapped int field and names the failing key through QVERIFY2.
        for (auto it = blockFields().cbegin(); it != blockFields().cend(); ++it)
            QVERIFY2(got.*it.value() == expected.*it.value(), qPrintable(it.key()));
        // The mode number comes back as given, so 0 and 908 stay themselves although they act as
        // 1.
        QCOMPARE(static_cast<int>(got.mode), mode);
        QCOMPARE(got.name, name);
    }

    // Condition rows to the rows found: operators, joiners, LIKE, quotes, wildcards, and OR rows that
    // stay inside the mode's fixed condition.
    void conditions_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QStringList>("rows"); // column, operator, value for each row used
        // Texts the two joiner buttons must show: between rows 1 and 2, and between rows 2 and 3.
        QTest::addColumn<QString>("joiners");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("found");

        QTest::newRow(">=") << 1 << "" << QStringList{"会計単位", ">=", "2"} << "AND,AND"
                            << "AATAN"
                            << "2;3;5";
        // Unit <> 1 AND class < 300 keeps unit 2 (200) and unit 3 (0). Unit 5 fails on 500.
        QTest::newRow("<> and <") << 1 << "" << QStringList{"会計単位", "<>", "1", "分類コード", "<", "300"}
                                  << "AND,AND"
                                  << "AATAN"
                                  << "2;3";
        // An OR joiner between two equalities unites them: units 1 and 5.
        QTest::newRow("or") << 1 << "" << QStringList{"会計単位", "=", "1", "会計単位", "=", "5"} << "OR,AND"
                            << "AATAN"
                            << "1;5";
        // Read as (unit > 1 AND class > 300) OR unit = 1. The first part keeps unit 5 (class 500),
        // the second adds unit 1, giving 1;5.
        QTest::newRow("and binds before or")
            << 1 << "" << QStringList{"会計単位", ">", "1", "分類コード", ">", "300", "会計単位", "=", "1"}
            << "AND,OR"
            << "AATAN"
            << "1;5";
        // A name column is matched as a LIKE pattern, so the "<>" operator is ignored and "本"
        // finds 本店 rather than excluding it.
        QTest::newRow("like ignores the operator")
            << 1 << "" << QStringList{"会計単位名", "<>", "本"} << "AND,AND"
            << "AATAN"
            << "1";
        // Full-width kana typed in the condition finds unit 2, whose stored name is half-width.
        QTest::newRow("full-width kana searched half-width")
            << 1 << "" << QStringList{"会計単位名", "=", "カナ"} << "AND,AND"
            << "AATAN"
            << "2";
        // An apostrophe in the value still matches unit 3.
        QTest::newRow("quote") << 1 << "" << QStringList{"会計単位名", "=", "O'Brien"} << "AND,AND"
                               << "AATAN"
                               << "3";
        // A typed '%' is left active as a wildcard, letting "%支店" match ｶﾅ支店.
        QTest::newRow("percent stays a wildcard")
            << 1 << "" << QStringList{"会計単位名", "=", "%支店"} << "AND,AND"
            << "AATAN"
            << "2";
        // A typed '_' stands for one character, so "第_農場" matches 第五農場.
        QTest::newRow("underscore stays a wildcard")
            << 1 << "" << QStringList{"会計単位名", "=", "第_農場"} << "AND,AND"
            << "AATAN"
            << "5";
        // A first row of 0 with no later rows passes the checks and searches; no unit 0 exists, so
        // nothing is found. Compare "row 1 zero" in checks_data, where a later row makes 0 an
        // error.
        QTest::newRow("zero with nothing after") << 1 << "" << QStringList{"会計単位", "=", "0"} << "AND,AND"
                                                 << "AATAN"
                                                 << "";
        // Single-byte search text is used as typed, together with account 1030, and finds 1030/0.
        QTest::newRow("single-byte text as typed")
            << 2 << "iSND=1,iKMC=0" << QStringList{"検索文字", "=", "FUTSU", "科目", "=", "1030"} << "AND,AND"
            << "ABKMC,ABHKC"
            << "1030/0";
        QTest::newRow("class name") << 2 << "iSND=1,iKMC=0"
                                    << QStringList{"区分名", "=", "資本の部", "科目", "<", "3200"}
                                    << "AND,AND"
                                    << "ABKMC,ABHKC"
                                    << "3010/0";
        // Tax rate "10" is compared as a decimal value and finds tax code 1.
        QTest::newRow("decimal rate") << 8 << "" << QStringList{"税率", "=", "10"} << "AND,AND"
                                      << "AHZRC"
                                      << "1";
        // The OR stays inside the fixed unit 2: entry 5 of unit 1 is not found. Only the 2/5/0
        // header line (side 0) is listed.
        QTest::newRow("or inside the unit")
            << 3 << "iTAN=2,iSWC=0" << QStringList{"仕訳辞書名称", "=", "ない", "仕訳辞書", "=", "5"}
            << "OR,AND"
            << "ACTAN,ACSWC,ACSHC,ACRKB"
            << "2/5/0/0";
        // Year 2024 and unit 1 stay fixed around the OR, so voucher 1 of unit 2 does not appear.
        // The empty third row is defaulted to "=" by the loop below.
        QTest::newRow("or inside year and unit")
            << 11 << "iNEN=2024,iTAN=1" << QStringList{"摘要", "=", "ない", "取引NO", "=", "1", "", "", ""}
            << "OR,AND"
            << "AKNEN,AKTAN,AKTNO"
            << "2024/1/1";
        // With no unit fixed, description code 1 finds units 1 and 2 but not unit 0's row.
        QTest::newRow("descriptions of every unit but 0")
            << 4 << "iTAN=0,iTKC=0" << QStringList{"摘要ｺｰﾄﾞ", "=", "1"} << "AND,AND"
            << "ADTAN,ADTKC"
            << "1/1;2/1";
        // The fixed name kind 52 holds through the OR, so code 1 is found only as 52/1.
        QTest::newRow("names keep their kind")
            << 952 << "AICOD=0" << QStringList{"名称", "=", "ない", "名称コード", "=", "1"} << "OR,AND"
            << "AIKBN,AICOD"
            << "52/1";
    }
    // Clears the three rows, fills the given ones, sets the joiners, searches, and then expects no
    // check message, no prompt, the found rows and the focus back on the grid.
    void conditions() {
        QFETCH(int, mode);
        QFETCH(QString, inputs);
        QFETCH(QStringList, rows);
        QFETCH(QString, joiners);
        QFETCH(QString, keys);
        QFETCH(QString, found);

        Dialog t;
        const CodeSearchBlock start = startBlock(mode, inputs);
        t.open(start);
        // The rows are cleared first so the mode's preset rows cannot join the search.
        for (int r = 0; r < 3; ++r)
            t.setRow(r, QString(), QStringLiteral("="), QString());
        // One row per triple of values. An empty operator is replaced by "=", because the panel
        // takes no empty operator.
        for (int r = 0; r * 3 < rows.size(); ++r)
            t.setRow(r, rows.at(r * 3),
                     rows.at(r * 3 + 1).isEmpty() ? QStringLiteral("=") : rows.at(r * 3 + 1),
                     rows.at(r * 3 + 2));
        const QStringList j = joiners.split(QLatin1Char(','));
        // Clicks a joiner only when its text differs, relying on a click toggling between AND and
        // OR, as operatorAndJoinerButtonsCycle shows.
        for (int i = 0; i < 2; ++i)
            if (t.panel()->joinerButton(i)->text() != j.at(i))
                QTest::mouseClick(t.panel()->joinerButton(i), Qt::LeftButton);
        t.search();
        // No prompt texts and an empty message line mean the rows passed every check before the
        // search ran.
        QCOMPARE(t.prompter.texts(), QStringList());
        QCOMPARE(t.panel()->messageLine()->text(), QString());
        QCOMPARE(listedKeys(t.grid(), keys.split(QLatin1Char(','))), found);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
    }

    // The checks of the three values: a failing search marks its rows, shows the first message and
    // shows the previous list again.
    void checks_data() {
        QTest::addColumn<QStringList>("rows"); // column and value of rows 1 to 3
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("marked");

        // A filled row below an empty one gives the order message and marks the empty row.
        QTest::newRow("row 1 empty") << QStringList{"", "", "会計単位", "1", "", ""}
                                     << "上から順番に入力下さい" << QList<int>{0};
        // A zero in row 1 counts as empty once a later row is filled.
        QTest::newRow("row 1 zero") << QStringList{"会計単位", "0", "会計単位", "1", "", ""}
                                    << "上から順番に入力下さい" << QList<int>{0};
        QTest::newRow("row 2 empty before row 3")
            << QStringList{"会計単位", "1", "会計単位", "", "会計単位", "2"} << "上から順番に入力下さい"
            << QList<int>{1};
        // A value with no column gets a length limit of 0, so any value exceeds it.
        QTest::newRow("value without column")
            << QStringList{"会計単位", "1", "", "5", "", ""} << "条件２が0文字超えです" << QList<int>{1};
        QTest::newRow("letters in an integer")
            << QStringList{"会計単位", "1a", "", "", "", ""} << "条件１は数値で入力下さい" << QList<int>{0};
        // The unit column's 2-character limit is checked before the number check, so "$1F" fails
        // on length first.
        QTest::newRow("hex is no integer")
            << QStringList{"会計単位", "$1F", "", "", "", ""} << "条件１が2文字超えです" << QList<int>{0};
        // The class-code column allows three characters, so "$1F" gets past length and fails the
        // number check.
        QTest::newRow("hex within the length") << QStringList{"分類コード", "$1F", "", "", "", ""}
                                               << "条件１は数値で入力下さい" << QList<int>{0};
        QTest::newRow("too long") << QStringList{"会計単位", "123", "", "", "", ""} << "条件１が2文字超えです"
                                  << QList<int>{0};
        QTest::newRow("row 3 letters") << QStringList{"会計単位", "1", "会計単位", "2", "会計単位", "x"}
                                       << "条件３は数値で入力下さい" << QList<int>{2};
        // The 30-character limit counts characters, not bytes: 31 hiragana exceed it.
        QTest::newRow("text counted in characters")
            << QStringList{"会計単位名", QString(31, QChar(0x3042)), "", "", "", ""}
            << "条件１が30文字超えです" << QList<int>{0};
        // Every row is checked and each failing row is marked, rows 1 and 3 here, but only the
        // first message shows.
        QTest::newRow("every row checked, first message kept")
            << QStringList{"会計単位", "1a", "会計単位", "2", "会計単位", "123"} << "条件１は数値で入力下さい"
            << QList<int>{0, 2};
    }
    // Runs one good search first so a previous list exists, then a failing one, and finally a
    // mended one that clears the marks.
    void checks() {
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        QFETCH(QList<int>, marked);

        Dialog t;
        t.open(startBlock(1));
        // Units 3 and 5 make a list that a failed search must leave in place.
        t.setRow(0, QStringLiteral("会計単位"), QStringLiteral(">="), QStringLiteral("3"));
        t.search();
        QCOMPARE(listedKeys(t.grid(), {"AATAN"}), QStringLiteral("3;5"));

        for (int r = 0; r < 3; ++r)
            t.setRow(r, rows.at(r * 2), QStringLiteral("="), rows.at(r * 2 + 1));
        t.search();
        QCOMPARE(t.panel()->messageLine()->text(), message);
        for (int r = 0; r < 3; ++r)
            QCOMPARE(t.panel()->isMarked(r), marked.contains(r));
        // A failed check reruns or restores the last good search rather than emptying the grid.
        QCOMPARE(listedKeys(t.grid(), {"AATAN"}), QStringLiteral("3;5")); // the previous list again
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        QVERIFY(t.prompter.shown.isEmpty()); // a failed check is no error

        // Mended rows search again and clear the marks.
        for (int r = 0; r < 3; ++r)
            t.setRow(r, QString(), QStringLiteral("="), QString());
        t.setRow(0, QStringLiteral("会計単位"), QStringLiteral("="), QStringLiteral("2"));
        t.search();
        QCOMPARE(t.panel()->messageLine()->text(), QString());
        for (int r = 0; r < 3; ++r)
            QVERIFY(!t.panel()->isMarked(r));
        QCOMPARE(listedKeys(t.grid(), {"AATAN"}), QStringLiteral("2"));
    }

    // Six clicks on row 2's operator walk ">=", "<=", "<", ">", "<>" and back to "=". The first
    // joiner toggles between OR and AND.
    void operatorAndJoinerButtonsCycle() {
        Dialog t;
        t.open(startBlock(1));
        QStringList seen;
        for (int i = 0; i < 6; ++i) {
            QTest::mouseClick(t.panel()->operatorButton(1), Qt::LeftButton);
            seen << t.panel()->operatorButton(1)->text();
        }
        QCOMPARE(seen, (QStringList{">=", "<=", "<", ">", "<>", "="}));
        QTest::mouseClick(t.panel()->joinerButton(0), Qt::LeftButton);
        QCOMPARE(t.panel()->joinerButton(0)->text(), QStringLiteral("OR"));
        QTest::mouseClick(t.panel()->joinerButton(0), Qt::LeftButton);
        QCOMPARE(t.panel()->joinerButton(0)->text(), QStringLiteral("AND"));
    }

    // The typed call: nothing after F12 or the close box, whatever row was current.
    void backAndCloseBoxPickNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("F12") << false;
        QTest::newRow("close box") << true;
    }
    void backAndCloseBoxPickNothing() {
        QFETCH(bool, closeBox);
        Dialog t;
        bool closed = false;
        // Runs while searchCode's modal dialog is open. It moves the current row to row 2 first,
        // so a row is current yet nothing is picked.
        onModal([closeBox, &closed](QWidget* w) {
            static_cast<CodeSearchDialog*>(w)->grid()->moveToRow(2);
            if (closeBox)
                w->close();
            else
                press(w, Qt::Key_F12);
            // Captured inside the modal loop, since the dialog is gone once searchCode returns.
            closed = !w->isVisible();
        });
        // The typed call returns an empty optional on F12 and on the close box alike.
        QVERIFY(
            !zepu::screens::searchCode(nullptr, startBlock(11, QStringLiteral("iNEN=2024,iTAN=1,iTNO=15"))));
        QVERIFY(closed);
    }

    void tabAndEnterFollowTheRows() {
        Dialog t;
        t.open(startBlock(1));
        // Starts in row 1's value field. Six Tabs walk rows 2 and 3 (combo, then field), the
        // search button, and wrap to row 1's combo.
        t.panel()->valueField(0)->setFocus();
        QStringList order;
        for (int i = 0; i < 6; ++i) {
            press(t.dialog.get(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order, (QStringList{"fmiJY2cb", "fmiJC2e", "fmiJY3cb", "fmiJC3e", "BTNSAC", "fmiJY1cb"}));
        // Enter moves on like Tab and runs the search on "検索(F5)".
        t.setRow(0, QStringLiteral("会計単位"), QStringLiteral("="), QStringLiteral("5"));
        // From row 3's value field, the first Return moves to the search button and the second
        // runs the search on unit 5.
        t.panel()->valueField(2)->setFocus();
        press(t.dialog.get(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("BTNSAC"));
        press(t.dialog.get(), Qt::Key_Return);
        QCOMPARE(listedKeys(t.grid(), {"AATAN"}), QStringLiteral("5"));
    }

    // The keyboard alone: the grid has the focus when the dialog comes up, Ctrl+Down brings it back
    // from the condition rows, the keys move the current row and Enter picks it as a click does.
    void enterPicksTheCurrentRow_data() {
        QTest::addColumn<bool>("fromConditions");
        QTest::addColumn<int>("enter");
        QTest::newRow("Return") << false << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << false << int(Qt::Key_Enter);
        QTest::newRow("Ctrl+Down, Return") << true << int(Qt::Key_Return);
    }
    void enterPicksTheCurrentRow() {
        QFETCH(bool, fromConditions);
        QFETCH(int, enter);
        const CodeSearchBlock start = startBlock(11, QStringLiteral("iNEN=2024,iTAN=1,iTNO=1"));
        const QStringList keys{"AKNEN", "AKTAN", "AKTNO"};
        // A separate dialog picks row 1 (2024/1/15) by click, to give the block a keyboard pick
        // must equal.
        Dialog clicked;
        clicked.open(start);
        clickRow(clicked.grid(), 1);
        QVERIFY(clicked.dialog->picked());

        Dialog t;
        t.open(start);
        QCOMPARE(listedKeys(t.grid(), keys), QStringLiteral("2024/1/1;2024/1/15;2024/1/16;2024/2/1"));
        if (fromConditions) {
            // Tab leaves the grid, which the dialog focuses on opening.
            press(t.dialog.get(), Qt::Key_Tab); // Tab leaves the grid for the condition rows
            QVERIFY(t.panel()->isAncestorOf(QApplication::focusWidget()));
            // Ctrl+Down returns the focus from the condition panel to the grid.
            press(t.dialog.get(), Qt::Key_Down, Qt::ControlModifier);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.grid()));
        press(t.dialog.get(), Qt::Key_End);
        QCOMPARE(currentKey(t.grid(), keys), QStringLiteral("2024/2/1"));
        press(t.dialog.get(), Qt::Key_Home);
        QCOMPARE(currentKey(t.grid(), keys), QStringLiteral("2024/1/1"));
        // PageDown reaches the last row because the four rows fit in one page.
        press(t.dialog.get(), Qt::Key_PageDown);
        QCOMPARE(currentKey(t.grid(), keys), QStringLiteral("2024/2/1"));
        // Two Ups from 2024/2/1 reach 2024/1/15, the row the click picked.
        press(t.dialog.get(), Qt::Key_Up);
        press(t.dialog.get(), Qt::Key_Up);
        QCOMPARE(currentKey(t.grid(), keys), QStringLiteral("2024/1/15"));
        QVERIFY(!t.dialog->picked());
        // Keypad Enter is sent with KeypadModifier, as real keypad keys carry it.
        press(t.dialog.get(), static_cast<Qt::Key>(enter),
              enter == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(t.dialog->picked());
        QVERIFY(!t.dialog->isVisible());
        QCOMPARE(t.dialog->picked()->voucher, 15);
        const CodeSearchBlock& got = *t.dialog->picked();
        const CodeSearchBlock& expected = *clicked.dialog->picked();
        // The keyboard pick must equal the click pick in every mapped field and in the name.
        for (auto it = blockFields().cbegin(); it != blockFields().cend(); ++it)
            QVERIFY2(got.*it.value() == expected.*it.value(), qPrintable(it.key()));
        QCOMPARE(got.name, expected.name);
    }

    // Enter on "戻る(F12)" goes back: the current row is not picked.
    void enterOnBackPicksNothing() {
        // Focus on the back button makes Return go back: nothing is picked and the dialog closes
        // although row 1 is current.
        Dialog t;
        t.open(startBlock(1));
        t.grid()->moveToRow(1);
        t.panel()->backButton()->setFocus();
        press(t.dialog.get(), Qt::Key_Return);
        QVERIFY(!t.dialog->picked());
        QVERIFY(!t.dialog->isVisible());
    }

    void pickIgnoredWhileBackHasTheFocus() {
        Dialog t;
        t.open(startBlock(1));
        t.panel()->backButton()->setFocus();
        // A row click arriving while the back button has the focus is dropped, and the dialog
        // stays open.
        emit t.grid()->rowClicked(0);
        QVERIFY(!t.dialog->picked());
        QVERIFY(t.dialog->isVisible());
    }

    // A database error while the first list or a search is opened shows only the error box: the
    // mode's numbered messages belong to writing the statement, not to running it.
    void databaseFailuresShowOnlyTheErrorBox() {
        // Opens the description search across all units (five rows), then breaks its table to make
        // the next search fail.
        Dialog t;
        const CodeSearchBlock start = startBlock(4, QStringLiteral("iTAN=0,iTKC=0"));
        t.open(start);
        QCOMPARE(t.grid()->proxy()->rowCount(), 5);
        // Renaming ATKJA makes the statements that read it fail from here on.
        t.root.exec(QStringLiteral("ALTER TABLE ATKJA RENAME TO ATKJA_OLD;"));
        t.search();
        // The failure yields exactly one error box. It leaves an empty message line, an empty grid
        // and no override cursor, and keeps the dialog open.
        QCOMPARE(t.prompter.shown.size(), 1);
        QCOMPARE(t.prompter.shown.at(0).icon, zepu::platform::MessageIcon::Error);
        QCOMPARE(t.panel()->messageLine()->text(), QString());
        QCOMPARE(t.grid()->proxy()->rowCount(), 0);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(t.dialog->isVisible());

        t.prompter.shown.clear();
        // Reopening on the broken table fails the first list the same way.
        t.open(start);
        QCOMPARE(t.prompter.shown.size(), 1);
        QCOMPARE(t.prompter.shown.at(0).icon, zepu::platform::MessageIcon::Error);
        QVERIFY(t.dialog->isVisible());
    }

    // The screens' typed calls: the whole picked block, or the picked unit of the unit search.
    void typedCallsReturnThePick() {
        Dialog t;
        // Clicks voucher 2024/1/16 inside the modal loop of searchCode.
        onModal([](QWidget* w) {
            auto* d = static_cast<CodeSearchDialog*>(w);
            clickRow(d->grid(), rowOf(d->grid(), QStringLiteral("2024/1/16"), {"AKNEN", "AKTAN", "AKTNO"}));
        });
        const auto voucher =
            zepu::screens::searchCode(nullptr, startBlock(11, QStringLiteral("iNEN=2024,iTAN=1")));
        QVERIFY(voucher.has_value());
        // taxCode still reads 77, so the typed call returns the picked block with untouched fields
        // as given.
        QCOMPARE((QList<int>{voucher->year, voucher->unit, voucher->voucher, voucher->taxCode}),
                 (QList<int>{2024, 1, 16, 77}));

        QString located;
        // pickUnit opens located on the given unit 2. Clicking row 3 of 1;2;3;5 picks unit 5.
        onModal([&located](QWidget* w) {
            auto* d = static_cast<CodeSearchDialog*>(w);
            located = currentKey(d->grid(), {"AATAN"});
            clickRow(d->grid(), 3);
        });
        const auto unit = zepu::screens::pickUnit(nullptr, 2);
        QVERIFY(unit.has_value());
        QCOMPARE(unit->code, 5);
        QCOMPARE(located, QStringLiteral("2"));
        // F12 makes pickUnit return an empty optional.
        onModal([](QWidget* w) { press(w, Qt::Key_F12); });
        QVERIFY(!zepu::screens::pickUnit(nullptr, 2).has_value());
    }

    // Each typed pick opens its search located on the codes it is given and returns the code of the
    // row clicked with its name.
    void typedPicks_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("located");
        QTest::addColumn<QString>("click");
        QTest::addColumn<QString>("returned");

        QTest::newRow("account") << "account"
                                 << "科目検索"
                                 << "ABKMC,ABHKC"
                                 << "1030/0"
                                 << "1030/0"
                                 << "1030 普通預金";
        QTest::newRow("sub-account") << "sub-account"
                                     << "科目検索"
                                     << "ABKMC,ABHKC"
                                     << "1030/2"
                                     << "1030/1"
                                     << "1 ＪＡ普通預金";
        QTest::newRow("account's own row") << "sub-account"
                                           << "科目検索"
                                           << "ABKMC,ABHKC"
                                           << "1030/2"
                                           << "1030/0"
                                           << "0 ";
        QTest::newRow("tax code") << "tax code"
                                  << "税率検索"
                                  << "AHZRC"
                                  << "3"
                                  << "4"
                                  << "4 ";
        QTest::newRow("description") << "description"
                                     << "摘要辞書検索"
                                     << "ADTAN,ADTKC"
                                     << "1/2"
                                     << "1/3"
                                     << "3 農薬代";
        QTest::newRow("dictionary entry") << "dictionary entry"
                                          << "仕訳辞書検索"
                                          << "ACTAN,ACSWC,ACSHC"
                                          << "2/5/0"
                                          << "1/7/0"
                                          << "7/0 種苗購入";
        QTest::newRow("name") << "name"
                              << "名称検索"
                              << "AIKBN,AICOD"
                              << "52/1"
                              << "52/2"
                              << "2 貸方";
        QTest::newRow("voucher") << "voucher"
                                 << "会計データ検索"
                                 << "AKNEN,AKTAN,AKTNO"
                                 << "2024/1/15"
                                 << "2024/1/16"
                                 << "2024/1/16";
    }
    void typedPicks() {
        QFETCH(QString, call);
        QFETCH(QString, caption);
        QFETCH(QString, keys);
        QFETCH(QString, located);
        QFETCH(QString, click);
        QFETCH(QString, returned);

        Dialog t;
        const QStringList fields = keys.split(QLatin1Char(','));
        QString title;
        QString current;
        // Records the caption and the located key before clicking, since both are gone once the
        // modal call returns.
        onModal([&](QWidget* w) {
            auto* d = static_cast<CodeSearchDialog*>(w);
            title = d->windowTitle();
            current = currentKey(d->grid(), fields);
            clickRow(d->grid(), rowOf(d->grid(), click, fields));
        });
        using namespace zepu::screens;
        // Code and name joined by one space, so an empty name leaves a trailing space, as in "4 "
        // and "0 ".
        const auto code = [](const std::optional<PickedCode>& p) {
            return p ? QStringLiteral("%1 %2").arg(p->code).arg(p->name) : QString();
        };
        QString got;
        // Each call text selects one typed pick, called with the same codes the located column
        // expects.
        if (call == QLatin1String("account")) got = code(pickAccount(nullptr, 1030));
        if (call == QLatin1String("sub-account")) got = code(pickSubAccount(nullptr, 1030, 2));
        if (call == QLatin1String("tax code")) got = code(pickTaxCode(nullptr, 3));
        if (call == QLatin1String("description")) got = code(pickDescription(nullptr, 1, 2));
        if (call == QLatin1String("name")) got = code(pickName(nullptr, 52, 1));
        if (call == QLatin1String("dictionary entry")) {
            // Dictionary entries return a code and a sub-code, formatted as code/subCode name.
            const auto p = pickDictionaryEntry(nullptr, 2, 5, 0);
            if (p) got = QStringLiteral("%1/%2 %3").arg(p->code).arg(p->subCode).arg(p->name);
        }
        if (call == QLatin1String("voucher")) {
            // A voucher pick is formatted as year/unit/voucher, with no name.
            const auto p = pickVoucher(nullptr, 2024, 1, 15);
            if (p) got = QStringLiteral("%1/%2/%3").arg(p->year).arg(p->unit).arg(p->voucher);
        }
        QCOMPARE(title, caption);
        QCOMPARE(current, located);
        QCOMPARE(got, returned);
    }
};

ZEPU_TEST_CLASS(CodeSearchDialogTest)
#include "CodeSearchDialogTest.moc"
