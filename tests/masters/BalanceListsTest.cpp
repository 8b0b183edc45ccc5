#include "masters/BalanceLists.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

using namespace zepu::test;
using zepu::screens::ListDialog;

namespace {

const QStringList balanceKey = {"AENEN", "AETAN", "AEKMC", "AEHKC"};
const QStringList balanceHistoryKey = {"CENEN", "CETAN", "CEKMC", "CEHKC", "CELGKB"};
const QStringList settingKey = {"AFSKC", "AFKMC", "AFHKC"};

// Balances of two years and two units, settings with one of statement code 0, and their history.
struct List : GridFixture<ListDialog> {
    List()
        : GridFixture(
              unitRows({{1, "本店"}, {3, "ﾀﾞｲﾆ農場"}}) +
              balanceRows({{2026, 1, 1010, 0, 1234567},
                           {2026, 1, 1030, 1, -1200},
                           {2026, 3, 1010, 0, 0},
                           {2025, 1, 1010, 0, 9}}) +
              balanceRows({{2026, 1, 1010, 0, 1234567}}).history(10, "ws", 20260101, 90000) +
              balanceRows({{2026, 3, 1010, 0, 5}}).history(10, "ws", 20260102, 90000) +
              balanceRows({{2026, 3, 1010, 0, 5}}).history(30, "ws", 20260103, 90000) +
              balanceRows({{2026, 1, 1030, 1, -1200}}).history(10, "ws", 20260101, 90000) +
              balanceRows({{0, 1, 1010, 0, 1}}).history(10, "ws", 20260101, 90000) + "DELETE FROM ASTSA;" +
              aggregationRows(
                  {{1, 5010, 0, 22, 1}, {2, 1030, 0, 11, 12}, {2, 1030, 1, 11, 12}, {0, 1010, 0, 0, 0}}) +
              aggregationRows({{2, 1030, 1, 0, 0}}).history(10, "ws", 20260101, 90000) +
              aggregationRows({{2, 1030, 1, 0, 0}}).history(21, "ws", 20260102, 90000) +
              aggregationRows({{2, 1030, 1, 11, 12}}).history(22, "ws", 20260102, 90000) +
              aggregationRows({{1, 5010, 0, 22, 1}}).history(10, "ws", 20260101, 90000)) {}
};

} // namespace

class BalanceListsTest : public QObject {
    Q_OBJECT
private slots:
    // With year and unit the balance list shows that year's and unit's rows, the caller's current.
    void balancesOfTheCallersYearAndUnit() {
        List t;
        t.open(zepu::masters::openingBalanceInquiryList({2026, 1, 1030, 1}));
        QCOMPARE(t.dialog->objectName(), QStringLiteral("AX5011FRM"));
        QCOMPARE(t.dialog->windowTitle(), QStringLiteral("科目残高ファイル情報照会"));
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("年度=2026|会計単位=1|科目ｺｰﾄﾞ="));
        QCOMPARE(t.rows(balanceKey), QStringLiteral("2026/1/1010/0;2026/1/1030/1"));
        QCOMPARE(currentKey(t.grid(), balanceKey), QStringLiteral("2026/1/1030/1"));
        // The account's own row has no sub-account name; a sub-account row shows both names.
        QCOMPARE(cellText(t.grid(), 0, "科目名") + '|' + cellText(t.grid(), 0, "補助科目") + '|' +
                     cellText(t.grid(), 0, "補助科目名") + '|' + cellText(t.grid(), 0, "残  高"),
                 QStringLiteral("現金|||1,234,567"));
        QCOMPARE(cellText(t.grid(), 1, "科目名") + '|' + cellText(t.grid(), 1, "補助科目名") + '|' +
                     cellText(t.grid(), 1, "残  高"),
                 QStringLiteral("普通預金|ＪＡ普通預金|-1,200"));
    }

    // Without a year every balance; a name condition matches names that begin with its half-width
    // form; a zero balance shows an empty cell.
    void everyBalanceAndNamePrefixes() {
        List t;
        t.open(zepu::masters::openingBalanceInquiryList({0, 1, 1010, 0}));
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("科目ｺｰﾄﾞ=|=|="));
        QCOMPARE(t.rows(balanceKey),
                 QStringLiteral("2025/1/1010/0;2026/1/1010/0;2026/1/1030/1;2026/3/1010/0"));
        setCondition(t.panel(), 0, "会計単位名", "=", "ダイニ");
        t.search();
        QCOMPARE(t.rows(balanceKey), QStringLiteral("2026/3/1010/0"));
        QCOMPARE(cellText(t.grid(), 0, "残  高"), QString());
    }

    // The settings list names each statement code, never lists code 0, and compares a name with
    // the row's operator over the whole name.
    void settingsWithTheirStatementNames() {
        List t;
        t.open(zepu::masters::aggregationSettingInquiryList({2, 1030, 1}));
        QCOMPARE(t.dialog->objectName(), QStringLiteral("AX6011FRM"));
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("科目名=|=|="));
        QCOMPARE(t.rows(settingKey), QStringLiteral("1/5010/0;2/1030/0;2/1030/1"));
        QCOMPARE(currentKey(t.grid(), settingKey), QStringLiteral("2/1030/1"));
        QCOMPARE(cellText(t.grid(), 0, "集計") + '|' + cellText(t.grid(), 2, "集計"),
                 QStringLiteral("損益計算書|貸借対照表"));
        setCondition(t.panel(), 0, "科目名", "=", "普通");
        t.search();
        QCOMPARE(t.rows(settingKey), QString());
        setCondition(t.panel(), 0, "科目名", "=", "普通預金");
        t.search();
        QCOMPARE(t.rows(settingKey), QStringLiteral("2/1030/0;2/1030/1"));
    }

    // With an account the history lists show the key's history (the balance history in every unit,
    // the caller's unit current); without, every history row but those of year or code 0.
    void historyPresets_data() {
        QTest::addColumn<bool>("balances");
        QTest::addColumn<QVariantList>("key");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("current");
        QTest::newRow("balance key") << true << QVariantList{2026, 3, 1010, 0}
                                     << "年度=2026|科目ｺｰﾄﾞ=1010|補助科目=0"
                                     << "2026/1/1010/0/10;2026/3/1010/0/10;2026/3/1010/0/30"
                                     << "2026/3/1010/0/10";
        QTest::newRow("no balance account")
            << true << QVariantList{2026, 3, 0, 0} << "科目ｺｰﾄﾞ=|=|="
            << "2026/1/1010/0/10;2026/1/1030/1/10;2026/3/1010/0/10;2026/3/1010/0/30"
            << "2026/1/1010/0/10";
        QTest::newRow("setting key") << false << QVariantList{2, 1030, 1} << "集計=2|科目=1030|補助科目=1"
                                     << "2/1030/1/10;2/1030/1/21;2/1030/1/22"
                                     << "2/1030/1/10";
        QTest::newRow("no setting account") << false << QVariantList{0, 0, 0} << "科目名=|=|="
                                            << "1/5010/0/10;2/1030/1/10;2/1030/1/21;2/1030/1/22"
                                            << "1/5010/0/10";
    }
    void historyPresets() {
        QFETCH(bool, balances);
        QFETCH(QVariantList, key);
        QFETCH(QString, conditions);
        QFETCH(QString, rows);
        QFETCH(QString, current);
        List t;
        t.open(balances ? zepu::masters::openingBalanceHistoryList(key)
                        : zepu::masters::aggregationSettingHistoryList(key));
        const QStringList fields =
            balances ? balanceHistoryKey : QStringList{"CFSKC", "CFKMC", "CFHKC", "CFLGKB"};
        QCOMPARE(t.dialog->objectName(),
                 balances ? QStringLiteral("AX5012FRM") : QStringLiteral("AX6012FRM"));
        QCOMPARE(conditionRows(t.panel()), conditions);
        QCOMPARE(t.rows(fields), rows);
        QCOMPARE(currentKey(t.grid(), fields), current);
    }

    // Year 0 with an account presets a condition that fails its order check: the list opens empty
    // with the check's message, and nothing tries to locate a row before a search ran.
    void historyWithYearZeroSearchesNothing() {
        List t;
        t.open(zepu::masters::openingBalanceHistoryList({0, 1, 1010, 0}));
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("年度=0|科目ｺｰﾄﾞ=1010|補助科目=0"));
        QCOMPARE(t.panel()->messageLine()->text(), QStringLiteral("上から順番に入力下さい"));
        QCOMPARE(t.grid()->proxy()->rowCount(), 0);
        QVERIFY(t.prompter.shown.isEmpty());
        // Corrected, the search runs.
        retype(t.panel()->valueField(0), "2026");
        t.search();
        QCOMPARE(t.rows(balanceHistoryKey),
                 QStringLiteral("2026/1/1010/0/10;2026/3/1010/0/10;2026/3/1010/0/30"));
    }

    // A click hands the row's key back, also from a deleted record's history; F12 hands nothing.
    void clickReturnsTheKey() {
        List t;
        onModal([](QWidget* w) {
            auto* list = static_cast<ListDialog*>(w);
            clickRow(list->grid(), rowOf(list->grid(), "2026/3/1010/0/30", balanceHistoryKey));
        });
        QCOMPARE(zepu::masters::showOpeningBalanceHistory(nullptr, {2026, 1, 1010, 0}),
                 std::optional<QVariantList>(QVariantList{2026, 3, 1010, 0}));
        onModal([](QWidget* w) { press(w, Qt::Key_F12); });
        QCOMPARE(zepu::masters::showAggregationSettingInquiry(nullptr, {2, 1030, 1}), std::nullopt);
    }

    // Two grid titles are their labels cut to 4 bytes; the condition rows offer the whole labels.
    void gridTitles_data() {
        QTest::addColumn<int>(
            "list"); // 0 to 3: balance inquiry, balance history, setting inquiry, setting history
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("title");
        QTest::newRow("balance unit") << 0 << 1 << "会計単位"
                                      << "会計";
        QTest::newRow("balance history workstation") << 1 << 1 << "入力者"
                                                     << "入力";
        QTest::newRow("balance history unit") << 1 << 5 << "会計単位"
                                              << "会計単位";
        QTest::newRow("setting account") << 2 << 1 << "科目"
                                         << "科目";
        QTest::newRow("setting history workstation") << 3 << 1 << "入力者"
                                                     << "入力者";
    }
    void gridTitles() {
        QFETCH(int, list);
        QFETCH(int, column);
        QFETCH(QString, label);
        QFETCH(QString, title);
        const QVariantList key{0, 0, 0, 0};
        const zepu::screens::ListDeclaration lists[] = {zepu::masters::openingBalanceInquiryList(key),
                                                        zepu::masters::openingBalanceHistoryList(key),
                                                        zepu::masters::aggregationSettingInquiryList(key),
                                                        zepu::masters::aggregationSettingHistoryList(key)};
        List t;
        t.open(lists[list]);
        QCOMPARE(t.grid()->model()->headerData(column, Qt::Horizontal).toString(), title);
        QCOMPARE(t.panel()->columnList(0)->itemText(column), label);
    }

    // F1 on a condition searches the codes of its column; columns without a search say so.
    void conditionSearches() {
        List t;
        t.open(zepu::masters::openingBalanceInquiryList({0, 0, 0, 0}));
        setCondition(t.panel(), 1, "会計単位", "=", "3");
        QCOMPARE(searchFromCondition(t.panel(), 1, {}, {"AATAN"}), QStringLiteral("3@1;3"));
        QCOMPARE(t.panel()->valueField(1)->text(), QStringLiteral("3"));
        setCondition(t.panel(), 2, "年度", "=", "");
        QTest::mouseClick(t.panel()->f1Button(2), Qt::LeftButton);
        QCOMPARE(t.prompter.texts(), QStringList{"[9063]この条件項目では検索がありません"});
    }
};

ZEPU_TEST_CLASS(BalanceListsTest)
#include "BalanceListsTest.moc"
