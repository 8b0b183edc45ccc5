// The installed chart of accounts and aggregation settings against the blue-return form: every
// installed account lands on the form line a farmer copies it to.
#include "data/AccountClass.h"
#include "reports/BlueReturnLayout.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QTest>

using namespace zepu::test;
using namespace zepu::reports::blueReturn;

namespace {

// Where a setting of `code` at (row, column) lands: the form's number and line ("⑧租税公課"), the
// balance sheet's printed line ("④現金（期首・期末）", a free line "④空欄"), "-" when not placed, "?"
// off every line.
QString landing(int code, int row, int column, int accountClass) {
    // A setting stored at row 0, column 0 is not placed on the form and reads "-". This differs
    // from the empty string that landed() returns when the account has no setting of that code at
    // all.
    if (row == 0 && column == 0) return QStringLiteral("-");
    // Any setting that placeable() rejects for this code, column and row reads "?". Only the
    // remaining settings are turned into a form line below.
    if (!placeable(code, column, row)) return QStringLiteral("?");
    // A page ① setting is found by its row alone; the column plays no part. The result is the
    // line's mark followed by its label, or "（空欄）" when the label is empty. For example, 5010
    // gives "⑧租税公課".
    if (code == profitAndLossCode) {
        const IncomeLine* l = incomeLineAt(row);
        return QString::fromUtf8(l->mark) +
               (*l->label ? QString::fromUtf8(l->label) : QStringLiteral("（空欄）"));
    }
    // Every code other than profitAndLossCode is read as a balance-sheet setting and looked up by
    // both column and row.
    const BalanceLine* l = balanceLineAt(column, row);
    // A household account adds its year's spending to the closing balance only.
    const QString when = accountClass == 5 ? QStringLiteral("（期末）") : QStringLiteral("（期首・期末）");
    // A free line prints "空欄" instead of its label, so several different accounts can read
    // "④空欄（期首・期末）".
    return QStringLiteral("④") + (l->isFree() ? QStringLiteral("空欄") : QString::fromUtf8(l->label)) + when;
}

} // namespace

class BlueReturnSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Every installed account, its line on page ① and its line on page ④.
    void installedAccountsLandOnTheFormsLines_data() {
        QTest::addColumn<int>("account");
        QTest::addColumn<int>("sub");
        QTest::addColumn<QString>("income");  // statement code 1
        QTest::addColumn<QString>("balance"); // statement code 2
        // Names each data row after the account and sub-account, zero-padded. Account 1030 with
        // sub 1 becomes "1030-001".
        const auto row = [](int account, int sub, const char* income, const char* balance) {
            QTest::addRow("%04d-%03d", account, sub)
                << account << sub << QString::fromUtf8(income) << QString::fromUtf8(balance);
        };
        // An empty expectation means the account has no setting of that statement code. landed()
        // then returns an empty string for it.
        const char* none = "";
        row(1010, 0, none, "④現金（期首・期末）");
        row(1020, 0, none, "④当座預金（期首・期末）");
        row(1030, 0, none, "④その他の預金（期首・期末）");
        row(1030, 1, none, "④その他の預金（期首・期末）");
        row(1030, 2, none, "④その他の預金（期首・期末）");
        row(1040, 0, none, "④定期預金（期首・期末）");
        row(1050, 0, none, "④その他の預金（期首・期末）");
        row(1060, 0, none, "④受取手形（期首・期末）");
        row(1070, 0, none, "④売掛金（期首・期末）");
        row(1080, 0, none, "④有価証券（期首・期末）");
        row(1090, 0, none, "④農産物等（期首・期末）");
        row(1100, 0, none, "④未収穫農産物等（期首・期末）");
        row(1110, 0, none, "④肥料その他の貯蔵品（期首・期末）");
        row(1120, 0, none, "④前払金（期首・期末）");
        row(1130, 0, none, "④貸付金（期首・期末）");
        row(1140, 0, none, "④空欄（期首・期末）");
        row(1150, 0, none, "④空欄（期首・期末）");
        row(1160, 0, none, "④空欄（期首・期末）");
        row(1210, 0, none, "④建物・構築物（期首・期末）");
        row(1220, 0, none, "④建物・構築物（期首・期末）");
        row(1230, 0, none, "④建物・構築物（期首・期末）");
        row(1240, 0, none, "④農機具等（期首・期末）");
        row(1250, 0, none, "④農機具等（期首・期末）");
        row(1260, 0, none, "④農機具等（期首・期末）");
        row(1270, 0, none, "④果樹・牛馬等（期首・期末）");
        row(1280, 0, none, "④空欄（期首・期末）");
        row(1290, 0, none, "④土地（期首・期末）");
        row(1300, 0, none, "④空欄（期首・期末）");
        row(1900, 0, none, "④事業主貸（期首・期末）");
        row(2010, 0, none, "④支払手形（期首・期末）");
        row(2020, 0, none, "④買掛金（期首・期末）");
        row(2030, 0, none, "④借入金（期首・期末）");
        row(2040, 0, none, "④未払金（期首・期末）");
        row(2050, 0, none, "④前受金（期首・期末）");
        row(2060, 0, none, "④預り金（期首・期末）");
        row(2070, 0, none, "④空欄（期首・期末）");
        row(2080, 0, none, "④貸倒引当金（期首・期末）");
        row(2900, 0, none, "④事業主借（期首・期末）");
        row(3010, 0, none, "④元入金（期首・期末）");
        // Sub-accounts 0 to 7 and 9 of 4010 all land on the same page ① line. There is no row for
        // sub 8.
        for (const int sub : {0, 1, 2, 3, 4, 5, 6, 7, 9})
            row(4010, sub, "①販売金額", none);
        row(4020, 0, "②家事消費・事業消費金額", none);
        row(4030, 0, "②家事消費・事業消費金額", none);
        row(4040, 0, "③雑収入", none);
        row(4050, 0, "㊲貸倒引当金（繰戻額等）", none);
        row(5010, 0, "⑧租税公課", none);
        row(5020, 0, "⑨種苗費", none);
        row(5030, 0, "⑩素畜費", none);
        row(5040, 0, "⑪肥料費", none);
        row(5050, 0, "⑫飼料費", none);
        row(5060, 0, "⑬農具費", none);
        row(5070, 0, "⑭農薬・衛生費", none);
        row(5080, 0, "⑮諸材料費", none);
        row(5090, 0, "⑯修繕費", none);
        row(5100, 0, "⑰動力光熱費", none);
        row(5110, 0, "⑱作業用衣料費", none);
        row(5120, 0, "⑲農業共済掛金", none);
        row(5130, 0, "⑳減価償却費", none);
        row(5140, 0, "㉑荷造運賃手数料", none);
        row(5150, 0, "㉒雇人費", none);
        row(5160, 0, "㉓利子割引料", none);
        row(5170, 0, "㉔地代・賃借料", none);
        row(5180, 0, "㉕土地改良費", none);
        row(5190, 0, "㉖貸倒金", none);
        row(5200, 0, "㉚雑費", none);
        row(5210, 0, "㊵専従者給与（繰入額等）", none);
        row(5220, 0, "㊶貸倒引当金（繰入額等）", none);
        row(6010, 0, "⑤農産物の棚卸高　期首", none);
        row(6020, 0, "⑥農産物の棚卸高　期末", none);
        row(6030, 0, "㉜農産物以外の棚卸高　期首", none);
        row(6040, 0, "㉝農産物以外の棚卸高　期末", none);
        row(6050, 0, "㉜農産物以外の棚卸高　期首", none);
        row(6060, 0, "㉝農産物以外の棚卸高　期末", none);
        row(6070, 0, "㉞経費から差し引く果樹牛馬等の育成費用", none);
        // Ten household accounts, 9100 to 9190 in steps of ten. Each has a page ① setting at (0,
        // 0), which reads "-", and a balance-sheet setting.
        for (int household = 9100; household <= 9190; household += 10)
            row(household, 0, "-", "④事業主貸（期末）");
    }
    // Reads the account's class from AKMKA. Then, for each of the two statement codes, it takes
    // the first ASTSA setting's row (AFSI1) and column (AFSI2) and renders them through landing().
    void installedAccountsLandOnTheFormsLines() {
        QFETCH(int, account);
        QFETCH(int, sub);
        QFETCH(QString, income);
        QFETCH(QString, balance);
        TestRoot root;
        const QVariant accountClass = root.value(
            QStringLiteral("SELECT ABKBN FROM AKMKA WHERE ABKMC=%1 AND ABHKC=%2").arg(account).arg(sub));
        // root.value yields an invalid QVariant when the account is not installed, so that case
        // fails here before any setting is read.
        QVERIFY2(accountClass.isValid(), "no installed account");
        const auto landed = [&](int code) {
            const auto s = root.rows(
                QStringLiteral("SELECT AFSI1, AFSI2 FROM ASTSA WHERE AFSKC=%1 AND AFKMC=%2 AND AFHKC=%3")
                    .arg(code)
                    .arg(account)
                    .arg(sub));
            // No setting of the code gives an empty string, which matches `none` in the table. If
            // there are several settings, only the first row is used; the counts in
            // everyAccountAndLineIsCovered rule duplicates out.
            return s.isEmpty() ? QString()
                               : landing(code, s[0][0].toInt(), s[0][1].toInt(), accountClass.toInt());
        };
        QCOMPARE(landed(profitAndLossCode), income);
        QCOMPARE(landed(balanceSheetCode), balance);
    }

    // The table above names every installed account and every setting; each line of the form that
    // is meant for accounts and not left free has an installed account.
    void everyAccountAndLineIsCovered() {
        TestRoot root;
        // 91 is the number of rows in the data table: 39 balance accounts, 9 sub-accounts of 4010,
        // 33 more income accounts and 10 household accounts.
        QCOMPARE(root.value("SELECT COUNT(*) FROM AKMKA").toInt(), 91);
        // Expected settings: 81 accounts with one setting each plus 10 household accounts with two
        // each, 81 + 20 = 101. So no setting falls outside the table's two codes, and no setting
        // is duplicated.
        QCOMPARE(root.value("SELECT COUNT(*) FROM ASTSA").toInt(), 101);
        // Every setting must point at an installed account. A setting whose account is missing
        // leaves ABKBN NULL in the left join.
        QCOMPARE(
            root.value(
                    "SELECT COUNT(*) FROM ASTSA LEFT JOIN AKMKA ON ABKMC=AFKMC AND ABHKC=AFHKC WHERE ABKBN IS NULL")
                .toInt(),
            0);
        // Collects the mark or label of each form line that no setting uses. Comparing the whole
        // list means a failure names the unused lines.
        QStringList unused;
        // Only value lines with a non-empty label count. Each must have a page ① setting on its
        // row in the income block's column.
        for (const IncomeLine& l : incomeLines)
            if (l.isValue() && *l.label &&
                root.value(
                        QStringLiteral("SELECT COUNT(*) FROM ASTSA WHERE AFSKC=1 AND AFSI1=%1 AND AFSI2=%2")
                            .arg(l.row)
                            .arg(incomeBlock.column))
                        .toInt() == 0)
                unused << QString::fromUtf8(l.mark);
        // Free lines, and lines whose first row is incomeRow, are exempt. Any other line counts as
        // used when a code 2 setting sits in its column on any of its three rows.
        for (const BalanceLine& l : balanceLines)
            if (!l.isFree() && l.rows[0] != incomeRow &&
                root.value(
                        QStringLiteral(
                            "SELECT COUNT(*) FROM ASTSA WHERE AFSKC=2 AND AFSI2=%1 AND AFSI1 IN (%2,%3,%4)")
                            .arg(l.column)
                            .arg(l.rows[0])
                            .arg(l.rows[1])
                            .arg(l.rows[2]))
                        .toInt() == 0)
                unused << QString::fromUtf8(l.label);
        QCOMPARE(unused, QStringList{});
    }

    // The one layout is consistent: each value row belongs to one line, inside the block the engine
    // zeroes; page ① holds the form's 46 lines, 36 of them values (page ④'s value rows are checked
    // as the layout is compiled).
    void layoutIsConsistent() {
        QSet<int> rows;
        int values = 0;
        for (int n = 1; n <= incomeLineCount; ++n) {
            const IncomeLine& l = incomeLine(n);
            // Line numbers must run from 1 to incomeLineCount in order, with incomeLine(n)
            // carrying number n.
            QCOMPARE(l.number, n);
            if (!l.isValue()) continue;
            ++values;
            // Every value row must lie inside the income block at the block's own column.
            QVERIFY(incomeBlock.holds(incomeBlock.column, l.row));
            QVERIFY(!rows.contains(l.row));
            rows.insert(l.row);
        }
        QCOMPARE(incomeLineCount, 46);
        QCOMPARE(values, 36);
    }
};

ZEPU_TEST_CLASS(BlueReturnSettingsTest)
#include "BlueReturnSettingsTest.moc"
