#include "BookFixture.h"
#include "FakeOffice.h"
#include "XlsxFile.h"

#include "masters/AggregationBulkCreation.h"
#include "platform/EraDate.h"
#include "platform/Shell.h"
#include "reports/BlueReturnLayout.h"
#include "reports/Statements.h"
#include "reportscreens/StatementScreens.h"
#include "support/TestMain.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace zepu::test;
using zepu::platform::Prompter;

Q_DECLARE_METATYPE(zepu::data::CodeRange)

namespace {

const QString income = QStringLiteral("(農業所得用①) ");
const QString breakdown = QStringLiteral("(農業所得用②) ");
const QString depreciation = QStringLiteral("(農業所得用③) ");
const QString balance = QStringLiteral("(農業所得用④) ");
const QStringList allPages{income, breakdown, depreciation, balance};

QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

// A voucher of unit 1 in 2024 dated `date`, one line per (side, account, sub, amount).
struct Line {
    int side, account, sub;
    qint64 amount;
};
TableRows voucher(int number, const QList<Line>& lines, int date = 20240601, int unit = 1) {
    Voucher v{.unit = unit, .voucher = number, .date = date};
    for (const Line& l : lines)
        v.lines << VoucherLine{.side = l.side, .account = l.account, .sub = l.sub, .amount = l.amount};
    return voucherRows(v);
}

// The blue-return screen for 2024 saving its workbook, the calculation sheet not chosen; printing
// goes to a stand-in for LibreOffice that keeps each printed workbook.
struct BlueFixture : BookScreenFixture {
    QTemporaryDir out;
    FakeOffice office;
    explicit BlueFixture(const TableRows& rows = {})
        : BookScreenFixture(
              rows, [] { return zepu::reportscreens::openBlueReturnScreen(nullptr); },
              QStringLiteral("AP6010XL")) {
        set("fmiNENe", "2024");
        choose("rgbPRT", 1);
        choose("rgbSND2", 1);
        office.keepFolder = out.path();
    }
    QString path(const QString& name = QStringLiteral("blue.xlsx")) const { return out.filePath(name); }
    void tick(const QList<bool>& pages) const {
        for (int i = 0; i < 4; ++i)
            screen->findChild<QCheckBox*>(QStringLiteral("chbSND1%1").arg(i + 1))->setChecked(pages.value(i));
    }
    // Confirms a run whose save dialogs take the names given (an empty name cancels).
    void run(const QStringList& names = {QStringLiteral("blue.xlsx")}) {
        for (const QString& n : names)
            prompter.fileNames << (n.isEmpty() ? QString() : path(n));
        next();
    }
    XlsxFile saved(const QString& name = QStringLiteral("blue.xlsx")) const { return XlsxFile(path(name)); }
};

// "AC5" of 0-based (28, 4); the pages use no column beyond AZ.
QString cellName(int column, int row) {
    const QString letters =
        column < 26 ? QString(QChar('A' + column)) : QStringLiteral("A") + QChar('A' + column - 26);
    return letters + QString::number(row + 1);
}

QString number(const XlsxFile& book, const QString& sheet, int column, int row) {
    return book.cell(sheet, cellName(column, row)).value;
}

bool haveOffice() {
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

// The workbook as LibreOffice computes it: converted to .xlsx with a profile of its own, so the
// formulas' results are stored with them.
QString recalculated(const QString& workbook) {
    const QString folder = QFileInfo(workbook).absolutePath() + QStringLiteral("/calc");
    QDir().mkpath(folder);
    QProcess p;
    p.start(QStringLiteral("soffice"),
            {QStringLiteral("-env:UserInstallation=") +
                 QUrl::fromLocalFile(folder + QStringLiteral("/profile")).toString(),
             QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
             QStringLiteral("xlsx"), QStringLiteral("--outdir"), folder, workbook});
    p.waitForFinished(180000);
    return folder + QLatin1Char('/') + QFileInfo(workbook).fileName();
}

// The printed row of page ①'s line `mark` (column A holds the form's numbers).
int lineRow(const XlsxFile& book, const QString& mark) {
    for (int row = 0; row < 80; ++row)
        if (book.cell(income, cellName(0, row)).value == mark) return row;
    return -1;
}

// The warnings the run showed.
QStringList warnings(const BlueFixture& fx) {
    QStringList w;
    for (const auto& m : std::as_const(fx.prompter.shown))
        if (m.icon == zepu::platform::MessageIcon::Warning) w << m.text;
    return w;
}

const QStringList marks =
    QStringLiteral("① ② ③ ④ ⑤ ⑥ ⑦ ⑧ ⑨ ⑩ ⑪ ⑫ ⑬ ⑭ ⑮ ⑯ ⑰ ⑱ ⑲ ⑳ ㉑ ㉒ ㉓ ㉔ ㉕ ㉖ ㉗ ㉘ ㉙ ㉚ ㉛ ㉜ ㉝ "
                   "㉞ ㉟ ㊱ ㊲ ㊳ ㊴ ㊵ ㊶ ㊷ ㊸ ㊹ ㊺ ㊻")
        .split(QLatin1Char(' '));

// Every line of the profit and loss page in use: revenue (class 4, sub-accounts and two accounts on
// one line), inventories and rearing costs (class 6), the twenty expense accounts (class 5, 1,000
// to 20,000), the family wage and the bad-debt allowance's release and provision; cash (class 1)
// placed on 雑収入 adds nothing, and so does a sub-account of 雑収入 whose setting has column 0.
TableRows everyIncomeLine() {
    QList<Line> lines{{Credit, 4010, 1, 1500000}, {Credit, 4010, 0, 100000}, {Credit, 4020, 0, 30000},
                      {Credit, 4030, 0, 20000},   {Credit, 4040, 0, 40000},  {Credit, 4040, 1, 7000},
                      {Debit, 6010, 0, 80000},    {Credit, 6020, 0, 90000},  {Debit, 6050, 0, 5000},
                      {Credit, 6060, 0, 6000},    {Credit, 6070, 0, 7000},   {Debit, 5210, 0, 100000},
                      {Credit, 4050, 0, 3000},    {Debit, 5220, 0, 2000},    {Debit, 1010, 0, 1000000}};
    for (int k = 1; k <= 20; ++k)
        lines << Line{Debit, 5000 + 10 * k, 0, 1000 * k};
    return accountRows({{4040, 1, "雑収入その他", {}, 4}}) +
           aggregationRows({{1, 4040, 1, 17, 0}, {1, 1010, 0, 17, 1}}) + voucher(1, lines);
}

// The form's amounts of page ① for everyIncomeLine(), by line number from ①.
QList<qint64> everyIncomeLineAmounts() {
    QList<qint64> expected{1600000, 50000, 40000, 1690000, 80000, 90000, 1700000};
    for (int k = 1; k <= 19; ++k)
        expected << 1000 * k;                                                                // ⑧ to ㉖
    expected << 0 << 0 << 0 << 20000 << 210000 << 5000 << 6000 << 7000 << 202000 << 1498000; // ㉗ to ㊱
    expected << 3000 << 0 << 3000 << 100000 << 2000 << 0 << 102000 << 1399000 << 550000 << 849000; // ㊲ to ㊻
    return expected;
}

// A balanced book: opening cash 100 and current account 1,000 against a loan of 400 and capital of
// 700; sales of 950 into and taxes of 760 out of the current account, 50 of the loan repaid in cash,
// 300 of household spending paid from the current account (its account placed on page ① as well,
// where it adds nothing).
TableRows balancedBook() {
    return balanceRows({{.account = 1010, .balance = 100},
                        {.account = 1020, .balance = 1000},
                        {.account = 2030, .balance = 400},
                        {.account = 3010, .balance = 700}}) +
           "UPDATE ASTSA SET AFSI1=41, AFSI2=1 WHERE AFSKC=1 AND AFKMC=9110;" +
           voucher(1, {{Debit, 1020, 0, 950}, {Credit, 4010, 0, 950}}) +
           voucher(2, {{Debit, 5010, 0, 760}, {Credit, 1020, 0, 760}}) +
           voucher(3, {{Debit, 2030, 0, 50}, {Credit, 1010, 0, 50}}) +
           voucher(4, {{Debit, 9110, 0, 300}, {Credit, 1020, 0, 300}});
}

// 当座預金 of two units: unit 1 opens at 1,000, with 950 in on 1 March and 760 out on 1 September;
// unit 2 opens at 5,000, with 3 in on 1 March.
TableRows twoUnitCurrentAccount() {
    return balanceRows({{.account = 1020, .balance = 1000}, {.unit = 2, .account = 1020, .balance = 5000}}) +
           voucher(1, {{Debit, 1020, 0, 950}}, 20240301) + voucher(2, {{Credit, 1020, 0, 760}}, 20240901) +
           voucher(1, {{Debit, 1020, 0, 3}}, 20240301, 2);
}

} // namespace

class BlueReturnTest : public QObject {
    Q_OBJECT
private slots:
    // The profit and loss page as LibreOffice computes it, numbered as the form: each line's amount,
    // the subtotals, the difference, the allowances, the income before and after the deduction.
    void incomePageAfterRecalculation() {
        if (!haveOffice()) QSKIP("LibreOffice is not installed");
        BlueFixture fx(everyIncomeLine());
        fx.tick({true, false, false, false});
        fx.run();
        const XlsxFile raw = fx.saved();
        QCOMPARE(number(raw, income, 1, 17), QStringLiteral("40000")); // cash and column 0 added nothing
        const int lastRow = lineRow(raw, QStringLiteral("㊻"));
        QVERIFY(!raw.cell(income, cellName(3, lastRow)).formula.isEmpty());
        QVERIFY(!raw.cell(income, cellName(3, lastRow)).hasCachedValue);

        const XlsxFile book(recalculated(fx.path()));
        const QList<qint64> expected = everyIncomeLineAmounts();
        QCOMPARE(marks.size(), expected.size());
        for (int n = 0; n < marks.size(); ++n) {
            const int row = lineRow(book, marks[n]);
            QVERIFY2(row > 0, qPrintable(marks[n]));
            QVERIFY2(number(book, income, 3, row) == QString::number(expected[n]),
                     qPrintable(marks[n] + QStringLiteral(": ") + number(book, income, 3, row)));
        }
    }

    // Page ④'s income line is page ①'s ㊹, also when page ① is not written; the household spending
    // paid from the farm's money closes 事業主貸; both sides agree. The household account's setting
    // on page ① adds nothing there and is the run's one warning.
    void balanceSheetAgreesWithIncome_data() {
        QTest::addColumn<QList<bool>>("pages");
        QTest::newRow("all pages") << QList<bool>{true, true, true, true};
        QTest::newRow("balance sheet only") << QList<bool>{false, false, false, true};
    }
    void balanceSheetAgreesWithIncome() {
        QFETCH(QList<bool>, pages);
        BlueFixture fx(balancedBook());
        fx.tick(pages);
        fx.run();
        QCOMPARE(warnings(fx).size(), 1);
        QVERIFY2(warnings(fx)[0].contains(QStringLiteral(
                     "9110-000 食費　損益計算書 ㉙　家事関連の科目は貸借対照表の事業主貸に載ります")),
                 qPrintable(warnings(fx)[0]));
        const XlsxFile raw = fx.saved();
        const auto at = [&raw](const QString& sheet, int column, int row) {
            return number(raw, sheet, column, row);
        };
        QCOMPARE(at(balance, 12, 10), QStringLiteral("1000")); // 当座預金 opening
        QCOMPARE(at(balance, 17, 10), QStringLiteral("890"));  // 1,000 + 950 − 760 − 300
        QCOMPARE(at(balance, 12, 9), QStringLiteral("100"));
        QCOMPARE(at(balance, 17, 9), QStringLiteral("50"));
        QCOMPARE(at(balance, 23, 11), QStringLiteral("400")); // 借入金 opening
        QCOMPARE(at(balance, 28, 11), QStringLiteral("350")); // 400 − 50
        QCOMPARE(at(balance, 12, 40), QStringLiteral("0"));   // 事業主貸 opening
        QCOMPARE(at(balance, 17, 40), QStringLiteral("300")); // the household spending
        QCOMPARE(at(balance, 28, 38), QStringLiteral("190")); // 青色申告特別控除前の所得金額 = ㊹
        if (!pages[0]) return;
        QCOMPARE(at(income, 1, 41), QStringLiteral("0")); // the household account placed on ㉙
        QCOMPARE(at(income, 1, 15), QStringLiteral("950"));
        if (!haveOffice()) QSKIP("LibreOffice is not installed");
        const XlsxFile book(recalculated(fx.path()));
        const auto shown = [&book](const QString& sheet, int column, int row) {
            return number(book, sheet, column, row);
        };
        using zepu::reports::blueReturn::balanceTotalRow;
        QCOMPARE(shown(balance, 12, balanceTotalRow), QStringLiteral("1100"));
        QCOMPARE(shown(balance, 23, balanceTotalRow), QStringLiteral("1100"));
        QCOMPARE(shown(balance, 17, balanceTotalRow), QStringLiteral("1240"));
        QCOMPARE(shown(balance, 28, balanceTotalRow), QStringLiteral("1240"));
        QCOMPARE(shown(income, 3, lineRow(book, QStringLiteral("㊹"))), QStringLiteral("190"));
    }

    // What the statements would leave out is named once the run is over: an account of a page with
    // amounts and no placed setting, with its amount, and the difference it makes between the
    // balance sheet's sides; nothing is said when it is placed. The household account 食費, placed
    // on 事業主貸 as installed and by 一括作成, is named only when its setting is missing.
    void unplacedAccountsAreNamed_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("bulkCreation"); // 一括作成 after the setup
        QTest::addColumn<QStringList>("named");
        const QString crop = QStringLiteral("INSERT INTO AKMKA VALUES (4010,10,'A','いちご','ICHIGO',4);");
        QTest::newRow("new crop") << crop << false
                                  << QStringList{"4010-010 いちご 120,000 損益計算書",
                                                 "期末　資産の部 − 負債・資本の部 = 120,000"};
        QTest::newRow("new crop placed")
            << crop + "INSERT INTO ASTSA VALUES (1,4010,10,'A',15,1);" << false << QStringList{};
        QTest::newRow("household without its setting")
            << crop +
                   "INSERT INTO ASTSA VALUES (1,4010,10,'A',15,1);DELETE FROM ASTSA WHERE AFSKC=2 AND AFKMC=9110;"
            << false
            << QStringList{"9110-000 食費 5,000 貸借対照表の事業主貸（家事関連の科目）",
                           "期末　資産の部 − 負債・資本の部 = -5,000"};
        // One setting per account of its class's statement, none placed but the household accounts'.
        QTest::newRow("after the bulk creation")
            << crop << true
            << QStringList{"1020-000 当座預金 115,000 貸借対照表", "4010-010 いちご 120,000 損益計算書",
                           "期末　資産の部 − 負債・資本の部 = 5,000"};
        QTest::newRow("revenue placed on the balance sheet")
            << crop +
                   "INSERT INTO ASTSA VALUES (1,4010,10,'A',15,1);INSERT INTO ASTSA VALUES (2,4010,10,'A',34,12);"
            << false
            << QStringList{"4010-010 いちご　貸借対照表 資産の部 土地の下の空欄6行目　損益計算書の科目です"};
    }
    void unplacedAccountsAreNamed() {
        QFETCH(QString, setup);
        QFETCH(bool, bulkCreation);
        QFETCH(QStringList, named);
        BlueFixture fx(TableRows(setup) + voucher(1, {{Debit, 1020, 0, 120000}, {Credit, 4010, 10, 120000}}) +
                       voucher(2, {{Debit, 9110, 0, 5000}, {Credit, 1020, 0, 5000}}));
        if (bulkCreation) zepu::masters::createAggregationSettings(QDateTime::currentDateTime());
        fx.run();
        const QStringList shown = warnings(fx);
        QCOMPARE(shown.size(), named.isEmpty() ? 0 : 1);
        for (const QString& n : named)
            QVERIFY2(shown[0].contains(n), qPrintable(shown[0]));
        if (!named.join(' ').contains(QStringLiteral("食費")))
            QVERIFY2(!shown.value(0).contains(QStringLiteral("食費")), qPrintable(shown.value(0)));
        QCOMPARE(QFile::exists(fx.path()), true); // the run finished before the warning
    }

    // A household account counts on page ④ into 事業主貸 alone: placed on any other line it adds
    // nothing there, prints no name, and is named in the warning with that line, the sides then
    // differing by what it spent (paid from 当座預金).
    void householdAccountClosesOnlyDrawings_data() {
        QTest::addColumn<int>("down");
        QTest::addColumn<int>("across");
        QTest::addColumn<QString>("line"); // as the warning names it; empty: no warning
        QTest::newRow("事業主貸") << 40 << 12 << QString();
        QTest::newRow("現金") << 9 << 12 << "資産の部 現金";
        QTest::newRow("an asset blank line") << 34 << 12 << "資産の部 土地の下の空欄6行目";
        QTest::newRow("借入金") << 11 << 23 << "負債・資本の部 借入金";
        QTest::newRow("a liability blank line") << 16 << 23 << "負債・資本の部 預り金の下の空欄2行目";
    }
    void householdAccountClosesOnlyDrawings() {
        QFETCH(int, down);
        QFETCH(int, across);
        QFETCH(QString, line);
        BlueFixture fx(
            balanceRows({{.account = 1020, .balance = 10000}, {.account = 3010, .balance = 10000}}) +
            QStringLiteral("UPDATE ASTSA SET AFSI1=%1, AFSI2=%2 WHERE AFSKC=2 AND AFKMC=9110;")
                .arg(down)
                .arg(across) +
            voucher(1, {{Debit, 9110, 0, 5000}, {Credit, 1020, 0, 5000}}));
        fx.tick({false, false, false, true});
        fx.run();
        const XlsxFile raw = fx.saved();
        const QString spent = line.isEmpty() ? QStringLiteral("5000") : QStringLiteral("0");
        QCOMPARE(number(raw, balance, across + 5, down), spent); // closing
        QCOMPARE(number(raw, balance, across, down), QStringLiteral("0"));
        QCOMPARE(number(raw, balance, across == 12 ? 1 : 22, down), QString()); // no 食費 printed
        QCOMPARE(number(raw, balance, 17, 40), spent);
        QCOMPARE(number(raw, balance, 17, 10), QStringLiteral("5000")); // 当座預金
        const QStringList shown = warnings(fx);
        QCOMPARE(shown.size(), line.isEmpty() ? 0 : 1);
        if (line.isEmpty()) return;
        const QStringList lines = shown[0].split('\n');
        QVERIFY2(
            lines.contains(
                QStringLiteral("9110-000 食費　貸借対照表 %1　家事関連の科目は貸借対照表の事業主貸に載ります")
                    .arg(line)),
            qPrintable(shown[0]));
        QVERIFY2(lines.contains(QStringLiteral("期末　資産の部 − 負債・資本の部 = -5,000")),
                 qPrintable(shown[0]));
    }

    // A free line of the form shows the names of the accounts with amounts placed there: page ①'s
    // ㉗ beside its hidden value, page ④'s blank lines in the value row's label cell, each shown on
    // the printed line; two or more are joined. What the printed line has no room for is cut, and
    // only that: the warning names each line of two or more accounts and each name that was cut,
    // with what was printed, by the form's line.
    void freeLinesShowTheirAccountsNames_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("income27");   // page ①'s name cell of ㉗
        QTest::addColumn<QString>("assetBlank"); // page ④'s name cell of the asset value row 34
        QTest::addColumn<QString>("assetBlankClosing");
        QTest::addColumn<QString>("warned"); // a line of the warning
        const QString accounts = QStringLiteral(
            "INSERT INTO AKMKA VALUES (5300,0,'A','作業委託料','SAGYOU',5);"
            "INSERT INTO AKMKA VALUES (5310,0,'A','外注費（選果場・育苗センター利用料）','GAICHUU',5);"
            "INSERT INTO AKMKA VALUES (1170,0,'A','長期前払費用','TYOUKI',1);"
            "INSERT INTO ASTSA VALUES (1,5300,0,'A',39,1);INSERT INTO ASTSA VALUES (1,5310,0,'A',42,1);"
            "INSERT INTO ASTSA VALUES (2,1170,0,'A',34,12);");
        QTest::newRow("one account each") << accounts << "作業委託料"
                                          << "長期前払費用"
                                          << "9000" << QString();
        QTest::newRow("two on ㉗, cut")
            << accounts + "UPDATE ASTSA SET AFSI1=39 WHERE AFSKC=1 AND AFKMC=5310;"
            << "作業委託料、外注費（選果場・育苗センター利"
            << "長期前払費用"
            << "9000"
            << "損益計算書 ㉗　作業委託料、外注費（選果場・育苗センター利用料）"
               "（「作業委託料、外注費（選果場・育苗センター利」と短縮して印字）";
        QTest::newRow("two on a blank asset line")
            << accounts + "UPDATE ASTSA SET AFSI1=34 WHERE AFSKC=2 AND AFKMC=1160;"
            << "作業委託料"
            << "出資金、長期前払費用"
            << "10000"
            << "貸借対照表 資産の部 土地の下の空欄6行目　出資金、長期前払費用";
        // 30 bytes: more than the 24 once allowed, within the printed line's room.
        QTest::newRow("two long names on a blank asset line")
            << accounts + "UPDATE ASTSA SET AFSI1=34 WHERE AFSKC=2 AND AFKMC IN (1280,1300);"
                          "UPDATE ASTSA SET AFSI1=35 WHERE AFSKC=2 AND AFKMC=1170;"
            << "作業委託料"
            << "育成仮勘定、土地改良事業負担金"
            << "500"
            << "貸借対照表 資産の部 土地の下の空欄6行目　育成仮勘定、土地改良事業負担金";
        QTest::newRow("a long name on a blank liability line")
            << accounts + "UPDATE AKMKA SET ABKNM='預り保証金（農業共済組合連合会）' WHERE ABKMC=2070;"
            << "作業委託料"
            << "長期前払費用"
            << "9000"
            << "貸借対照表 負債・資本の部 預り金の下の空欄1行目　預り保証金（農業共済組合連合会）"
               "（「預り保証金（農業共済組合連」と短縮して印字）";
        // The printed line's room ends just after a 「、」: the line ends on the name before it.
        QTest::newRow("three on a blank asset line, cut after a separator")
            << accounts + "UPDATE ASTSA SET AFSI1=34 WHERE AFSKC=2 AND AFKMC IN (1160,1280);"
                          "UPDATE AKMKA SET ABKNM='長期前払費用（共済掛金分）' WHERE ABKMC=1170;"
            << "作業委託料"
            << "出資金、長期前払費用（共済掛金分）"
            << "10200"
            << "貸借対照表 資産の部 土地の下の空欄6行目　出資金、長期前払費用（共済掛金分）、育成仮勘定"
               "（「出資金、長期前払費用（共済掛金分）」と短縮して印字）";
        // The room ends between ﾌ and its ﾞ: the line ends before the pair, not on another word.
        QTest::newRow("a half-width name cut before a voiced kana")
            << accounts + "UPDATE AKMKA SET ABKNM='ｱｽﾞｶﾘﾎｼｮｳｷﾝ ﾉｳｷｮｳ ﾓﾓ･ﾌﾞﾄﾞｳﾌﾞｶｲ' WHERE ABKMC=2070;"
            << "作業委託料"
            << "長期前払費用"
            << "9000"
            << "貸借対照表 負債・資本の部 預り金の下の空欄1行目　ｱｽﾞｶﾘﾎｼｮｳｷﾝ ﾉｳｷｮｳ ﾓﾓ･ﾌﾞﾄﾞｳﾌﾞｶｲ"
               "（「ｱｽﾞｶﾘﾎｼｮｳｷﾝ ﾉｳｷｮｳ ﾓﾓ･ﾌﾞﾄﾞｳ」と短縮して印字）";
    }
    void freeLinesShowTheirAccountsNames() {
        QFETCH(QString, setup);
        QFETCH(QString, income27);
        QFETCH(QString, assetBlank);
        QFETCH(QString, assetBlankClosing);
        QFETCH(QString, warned);
        BlueFixture fx(TableRows(setup) +
                       balanceRows({{.account = 1170, .balance = 9000},
                                    {.account = 1160, .balance = 1000},
                                    {.account = 1280, .balance = 200},
                                    {.account = 1300, .balance = 300},
                                    {.account = 2070, .balance = 500},
                                    {.account = 3010, .balance = 10000}}) +
                       voucher(1, {{Debit, 5300, 0, 700}, {Debit, 5310, 0, 300}, {Credit, 1010, 0, 1000}}));
        fx.run();
        const QStringList shown = warnings(fx);
        QCOMPARE(shown.size(), warned.isEmpty() ? 0 : 1);
        if (!warned.isEmpty()) QVERIFY2(shown[0].split('\n').contains(warned), qPrintable(shown[0]));
        const XlsxFile raw = fx.saved();
        QCOMPARE(number(raw, income, 4, 39), income27);
        QCOMPARE(number(raw, income, 4, 40), QString()); // ㉘ holds no account
        QCOMPARE(number(raw, balance, 1, 34), assetBlank);
        QCOMPARE(number(raw, balance, 1, 22), QString()); // 未収入金 without amounts
        if (!haveOffice()) return;
        const XlsxFile book(recalculated(fx.path()));
        QCOMPARE(number(book, income, 2, lineRow(book, QStringLiteral("㉗"))), income27);
        QCOMPARE(number(book, income, 2, lineRow(book, QStringLiteral("㉘"))),
                 QStringLiteral("（空欄：科目名を記入）"));
        using namespace zepu::reports::blueReturn;
        const int printed = printedRow(*balanceLineAt(assets, 34));
        QCOMPARE(number(book, balance, assetLabelColumn, printed), assetBlank);
        QCOMPARE(number(book, balance, assets + closingOffset, printed), assetBlankClosing);
    }

    // The balance sheet's date is 31 December of the fiscal year, whenever the run is made; the
    // creation date stands beside its own label.
    void balanceSheetDateIsTheYearsEnd_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("date");
        QTest::newRow("a year made later") << "2025"
                                           << "令和071231";
        QTest::newRow("the current year") << "2026"
                                          << "令和081231";
        QTest::newRow("2019") << "2019"
                              << "令和011231";
    }
    void balanceSheetDateIsTheYearsEnd() {
        QFETCH(QString, year);
        QFETCH(QString, date);
        BlueFixture fx;
        fx.set("fmiNENe", year);
        fx.tick({false, false, false, true});
        fx.run();
        const XlsxFile raw = fx.saved();
        QCOMPARE(number(raw, balance, 34, 2), date);
        const QString created = zepu::platform::eraDigits(QDate::currentDate());
        QCOMPARE(number(raw, balance, 23, 4), created.left(2));
        if (!haveOffice()) QSKIP("LibreOffice is not installed");
        const XlsxFile book(recalculated(fx.path()));
        QCOMPARE(number(book, balance, 1, 2),
                 QStringLiteral("（%1%2年%3月%4日現在）")
                     .arg(date.left(2), date.mid(2, 2), date.mid(4, 2), date.mid(6, 2)));
        QCOMPARE(number(book, balance, 22, 4), QStringLiteral("作成日"));
    }

    // The unit range limits the lines and the opening balances; the date range the lines only.
    void rangesOfTheBalances_data() {
        QTest::addColumn<QStringList>("criteria");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::newRow("none") << QStringList{} << "6000"
                              << "6193";
        QTest::newRow("unit 1") << QStringList{"fmiTANFRe", "1", "fmiTANTOe", "1"} << "1000"
                                << "1190";
        QTest::newRow("first half") << QStringList{"fmiYMDFRe", "20240101", "fmiYMDTOe", "20240630"} << "6000"
                                    << "6953";
        QTest::newRow("unit 2, to June") << QStringList{"fmiTANFRe", "2",        "fmiTANTOe", "2",
                                                        "fmiYMDFRe", "20240101", "fmiYMDTOe", "20240630"}
                                         << "5000"
                                         << "5003";
    }
    void rangesOfTheBalances() {
        QFETCH(QStringList, criteria);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        BlueFixture fx(twoUnitCurrentAccount());
        fx.tick({false, false, false, true});
        for (qsizetype i = 0; i < criteria.size(); i += 2)
            fx.set(criteria[i], criteria[i + 1]);
        fx.run();
        const XlsxFile book = fx.saved();
        QCOMPARE(number(book, balance, 12, 10), opening);
        QCOMPARE(number(book, balance, 17, 10), closing);
    }

    // The owner's data, cut to their widths on a character boundary, the agent's address and the
    // era name each in a cell of their own; the era year of the fiscal year with or without an owner.
    void ownerAndEraDates_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("eraYear");
        QTest::newRow("2019") << "2019" << true << "令和01";
        QTest::newRow("2020") << "2020" << true << "令和02";
        QTest::newRow("1989 without owner") << "1989" << false << "平成01";
    }
    void ownerAndEraDates() {
        QFETCH(QString, year);
        QFETCH(bool, owner);
        QFETCH(QString, eraYear);
        // 21 bytes: a half-width letter and ten kanji; 20 bytes keep the letter and nine of them.
        const QString name = QStringLiteral("a山田太郎山田太郎山田");
        BlueFixture fx(
            owner ? TableRows(QStringLiteral("UPDATE ACN1A SET AGNAM='%1', AGNKN='ﾔﾏﾀﾞ ﾀﾛｳ', "
                                             "AGIJY='東京都千代田区', AGITE='03-1234' WHERE AGTYP=3;")
                                  .arg(name))
                  : TableRows("DELETE FROM ACN1A WHERE AGTYP=3;"));
        fx.set("fmiNENe", year);
        fx.run();
        const XlsxFile book = fx.saved();
        const auto cell = [&book](const QString& sheet, int column, int row) {
            return number(book, sheet, column, row);
        };
        const QString created = zepu::platform::eraDigits(QDate::currentDate());
        const QString cut = owner ? name.left(10) : QString();
        QCOMPARE(cell(income, 1, 1), eraYear.mid(2));
        QCOMPARE(cell(income, 1, 2), cut);
        QCOMPARE(cell(income, 1, 9), owner ? QStringLiteral("東京都千代田区") : QString());
        QCOMPARE(cell(income, 1, 10), owner ? QStringLiteral("03-1234") : QString());
        QCOMPARE(cell(income, 1, 11), created);
        QCOMPARE(cell(income, 1, 12), QStringLiteral("0101"));
        QCOMPARE(cell(income, 1, 13), QStringLiteral("1231"));
        QCOMPARE(cell(income, 1, 14), created.left(2));
        QCOMPARE(cell(income, 1, 53) + cell(income, 1, 1), eraYear); // the fiscal year's era, named
        QCOMPARE(cell(breakdown, 9, 1) + cell(breakdown, 12, 1), eraYear);
        QCOMPARE(cell(breakdown, 15, 4), owner ? QStringLiteral("ﾔﾏﾀﾞ ﾀﾛｳ") : QString());
        QCOMPARE(cell(breakdown, 15, 5), cut);
        QCOMPARE(cell(balance, 23, 4) + cell(balance, 26, 4) + cell(balance, 28, 4) + cell(balance, 30, 4),
                 created);
        QStringList heads;
        for (const int c : {12, 14, 17, 19, 23, 25, 28, 30})
            heads << cell(balance, c, 6);
        QCOMPARE(heads.join(' '), QStringLiteral("01 01 12 31 01 01 12 31"));
    }

    // Only the ticked pages are output, in the fixed order, named in a saved workbook; the
    // calculation sheet is offered as a workbook of its own when chosen, also after printing and
    // when nothing else is written; a cancelled printer choice prints nothing.
    void pagesAndCalculationSheet_data() {
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<int>("output");      // rgbPRT
        QTest::addColumn<int>("calculation"); // rgbSND2
        QTest::addColumn<bool>("printerChosen");
        QTest::addColumn<QStringList>("sheets");  // of the saved or printed statements
        QTest::addColumn<QStringList>("dialogs"); // proposed names
        const QList<bool> all{true, true, true, true};
        const QString statements = QStringLiteral("青色申告決算書(2024)") + today() + QStringLiteral(".xlsx");
        const QString calculation = QStringLiteral("確定申告書Ｂ(2024)") + today() + QStringLiteral(".xlsx");
        QTest::newRow("all saved") << all << 1 << 1 << true << allPages << QStringList{statements};
        QTest::newRow("all saved with the calculation sheet")
            << all << 1 << 0 << true << allPages << QStringList{statements, calculation};
        QTest::newRow("depreciation only") << QList<bool>{false, false, true, false} << 1 << 1 << true
                                           << QStringList{depreciation} << QStringList{statements};
        QTest::newRow("order fixed") << QList<bool>{false, true, false, true} << 1 << 1 << true
                                     << QStringList{breakdown, balance} << QStringList{statements};
        QTest::newRow("nothing") << QList<bool>{} << 1 << 1 << true << QStringList{} << QStringList{};
        QTest::newRow("nothing but the calculation sheet")
            << QList<bool>{} << 0 << 0 << true << QStringList{} << QStringList{calculation};
        QTest::newRow("printed with the calculation sheet")
            << all << 0 << 0 << true
            << QStringList{"農業所得用①", "農業所得用②", "農業所得用③", "農業所得用④"}
            << QStringList{calculation};
        QTest::newRow("printer choice cancelled")
            << all << 0 << 0 << false << QStringList{} << QStringList{calculation};
    }
    void pagesAndCalculationSheet() {
        QFETCH(QList<bool>, ticked);
        QFETCH(int, output);
        QFETCH(int, calculation);
        QFETCH(bool, printerChosen);
        QFETCH(QStringList, sheets);
        QFETCH(QStringList, dialogs);
        BlueFixture fx;
        fx.tick(ticked);
        fx.choose("rgbPRT", output);
        fx.choose("rgbSND2", calculation);
        if (printerChosen) fx.prompter.printers << printToFile(fx.path(QStringLiteral("blue.pdf")));
        QStringList names;
        if (output == 1 && !sheets.isEmpty()) names << QStringLiteral("blue.xlsx");
        if (calculation == 0) names << QStringLiteral("calc.xlsx");
        fx.run(names);

        QStringList proposed;
        for (const auto& r : std::as_const(fx.prompter.saveRequests))
            proposed << r.fileName;
        QCOMPARE(proposed, dialogs);
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("無指定は全件対象となります"));
        QVERIFY(fx.prompter.texts().contains(QStringLiteral("印刷してもよいですか？")));
        QCOMPARE(fx.prompter.texts().size(), 1); // no error and no warning
        if (output == 1) {
            QCOMPARE(QFile::exists(fx.path()), !sheets.isEmpty());
            if (!sheets.isEmpty()) QCOMPARE(fx.saved().sheetNames(), sheets);
        } else {
            QCOMPARE(fx.office.kept.size(), sheets.isEmpty() ? 0 : 1);
            if (!sheets.isEmpty()) QCOMPARE(XlsxFile(fx.office.kept.first()).sheetNames(), sheets);
        }
        if (calculation == 0)
            QCOMPARE(fx.saved(QStringLiteral("calc.xlsx")).sheetNames(), QStringList{"確定申告書Ｂ"});
    }

    // A cancelled save dialog writes nothing and is no error: the calculation sheet still follows.
    void cancelledSaveGoesOn() {
        BlueFixture fx;
        fx.choose("rgbSND2", 0);
        fx.run({QString(), QStringLiteral("calc.xlsx")});
        QCOMPARE(fx.prompter.saveRequests.size(), 2);
        QVERIFY(!QFile::exists(fx.path()));
        QCOMPARE(fx.saved(QStringLiteral("calc.xlsx")).sheetNames(), QStringList{"確定申告書Ｂ"});
        QCOMPARE(fx.prompter.texts(), QStringList{"印刷してもよいですか？"});
    }

    // The statement printed into a file by the real LibreOffice: one printed page per statement,
    // numbered as the form, the figures whole.
    void printedStatementHasOnePagePerStatement() {
        if (!haveOffice() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("LibreOffice or poppler-utils are not installed");
        BlueFixture fx(
            everyIncomeLine() +
            "UPDATE ACN1A SET AGJYU='北海道上川郡東神楽町字二十二号北一番地の二十三　ひがし農園' WHERE AGTYP=3;");
        fx.office.keepFolder.clear();
        zepu::platform::Shell::install(nullptr); // the real LibreOffice
        fx.choose("rgbPRT", 0);
        const Prompter::PrinterChoice toFile = printToFile(fx.path(QStringLiteral("blue.pdf")));
        fx.prompter.printers << toFile;
        fx.next();
        QVERIFY2(QFile::exists(toFile.fileName), qPrintable(fx.prompter.texts().join('|')));
        const QStringList pages = pdfPages(toFile.fileName, true);
        if (qEnvironmentVariableIsSet("BLUE_PDF_DUMP"))
            QFile::copy(toFile.fileName, qEnvironmentVariable("BLUE_PDF_DUMP"));
        QCOMPARE(pages.size(), 4);
        const auto has = [&pages](int page, const QStringList& texts) {
            QString flat = pages[page];
            flat.remove(QLatin1Char(' '));
            for (const QString& t : texts)
                QVERIFY2(flat.contains(t), qPrintable(t + QStringLiteral(" in ") + pages[page]));
        };
        const QList<qint64> amounts = everyIncomeLineAmounts();
        QStringList first{"所得税青色申告決算書", "令和06年分",           "㉚雑費",
                          "㊱差引金額",           "㊵専従者給与",         "㊹青色申告特別控除前の所得金額",
                          "㊻所得金額",           "北海道上川郡東神楽町", "ひがし農園"};
        has(0, first);
        // Each total on its own numbered line, whole.
        for (const int n : {1, 7, 30, 35, 36, 44, 45, 46}) {
            const QRegularExpression line(
                QStringLiteral("%1[^\\n]*%2")
                    .arg(marks[n - 1], QLocale(QLocale::English).toString(amounts[n - 1])));
            QVERIFY2(line.match(pages[0]).hasMatch(),
                     qPrintable(marks[n - 1] + QStringLiteral(" in ") + pages[0]));
        }
        has(1, {"収入金額の内訳", "農産物以外の棚卸高の内訳", "雇人費の内訳", "専従者給与の内訳"});
        has(2, {"減価償却費の計算", "未償却残高", "摘要", "本年中に成熟", "翌年への繰越"});
        has(3, {"貸借対照表", "令和06年12月31日現在", "作成日", "事業主貸", "青色申告特別控除前の所得金額",
                "1,399,000", "貸倒引当金繰入額の計算", "青色申告特別控除額の計算"});
    }

    // The template's cells the run writes hold nothing of their own: no label to overwrite, no
    // formula to lose.
    void templateValueCellsAreEmpty() {
        const XlsxFile book(QStringLiteral(ZEPU_TEMPLATE_DIR "/AP6010XL.xlsx"));
        QStringList filled;
        const auto check = [&](const char* sheet, int column, int firstRow, int lastRow) {
            for (int row = firstRow; row <= lastRow; ++row) {
                const auto c = book.cell(QString::fromUtf8(sheet), cellName(column, row));
                if (!c.value.isEmpty() || !c.formula.isEmpty())
                    filled << QStringLiteral("%1 %2/%3").arg(sheet).arg(column).arg(row);
            }
        };
        check("農業所得用①", 1, 1, 53);
        check("農業所得用①", 4, 15, 52); // the names of the free lines
        check("農業所得用④", 1, 9, 40);
        check("農業所得用④", 22, 9, 38);
        check("農業所得用②", 9, 1, 1);
        check("農業所得用②", 12, 1, 1);
        for (const int column : {23, 26, 28, 30})
            check("農業所得用④", column, 4, 4);
        check("農業所得用④", 34, 2, 2);
        check("農業所得用②", 15, 4, 5);
        for (const int column : {12, 17})
            check("農業所得用④", column, 9, 40);
        for (const int column : {23, 28})
            check("農業所得用④", column, 9, 38);
        QCOMPARE(filled, QStringList{});
    }

    // The addresses (60 bytes) wrap inside their box on page ① instead of running past it.
    void addressesWrapInTheirBox() {
        const XlsxFile book(QStringLiteral(ZEPU_TEMPLATE_DIR "/AP6010XL.xlsx"));
        for (const char* address : {"D5", "D10"}) { // 住所, 依頼税理士等 住所
            const auto c = book.cell(income.mid(1, 6), QString::fromLatin1(address));
            QVERIFY2(c.formula.contains(QStringLiteral("B")), address);
            QVERIFY2(book.cellFormat(c.style).child("alignment").attribute("wrapText").as_bool(), address);
        }
    }

    // Settings that name a cell outside the page's value lines add nothing, leave the label or
    // formula there as it was, and are named in the one warning of the run.
    void misplacedSettingsAreSkipped() {
        BlueFixture fx("UPDATE ASTSA SET AFSI1=60 WHERE AFSKC=1 AND AFKMC=5010;"
                       "UPDATE ASTSA SET AFSI2=2 WHERE AFSKC=1 AND AFKMC=5020;"
                       "UPDATE ASTSA SET AFSI1=51 WHERE AFSKC=1 AND AFKMC=5030;"
                       "UPDATE ASTSA SET AFSI1=-1 WHERE AFSKC=2 AND AFKMC=1010;"
                       "UPDATE ASTSA SET AFSI2=17 WHERE AFSKC=2 AND AFKMC=1020;"
                       "UPDATE ASTSA SET AFSI1=38 WHERE AFSKC=2 AND AFKMC=2010;" +
                       voucher(1, {{Debit, 5010, 0, 100},
                                   {Debit, 5020, 0, 200},
                                   {Debit, 5030, 0, 50},
                                   {Credit, 1010, 0, 300},
                                   {Debit, 1020, 0, 400},
                                   {Credit, 2010, 0, 450}}));
        fx.run();
        const XlsxFile book = fx.saved();
        QCOMPARE(number(book, income, 2, 21), QStringLiteral("農産物の棚卸高　期末")); // the label of ⑥ there
        QCOMPARE(number(book, income, 1, 60), QString());
        QCOMPARE(number(book, income, 1, 20), QStringLiteral("0"));
        QCOMPARE(number(book, income, 1, 51), QStringLiteral("0"));
        QCOMPARE(number(book, balance, 17, 10), QStringLiteral("0"));
        QCOMPARE(number(book, balance, 28, 38), QStringLiteral("0")); // the income line is the engine's own
        const QStringList shown = warnings(fx);
        QCOMPARE(shown.size(), 1);
        for (const char* setting : {"1 5010-000 (60, 1)", "1 5020-000 (21, 2)", "1 5030-000 (51, 1)",
                                    "2 1010-000 (-1, 12)", "2 1020-000 (10, 17)", "2 2010-000 (38, 23)"})
            QVERIFY2(shown[0].contains(QString::fromUtf8(setting)), qPrintable(shown[0]));
    }

    // Accounts that share a cell add up in 64 bits; a sum beyond them fails the page with its
    // message, and the failed run prints nothing and leaves nothing for the next run to print.
    void sharedCellsSumIn64Bits() {
        BlueFixture fx(balanceRows({{.account = 1010, .balance = 3000000000},
                                    {.account = 1020, .balance = 2000000000}}) +
                       "UPDATE ASTSA SET AFSI1=9 WHERE AFSKC=2 AND AFKMC=1020;");
        fx.run();
        QCOMPARE(number(fx.saved(), balance, 12, 9), QStringLiteral("5000000000"));

        fx.root.exec("UPDATE AKMZA SET AEZAN=9000000000000000000 WHERE AEKMC IN (1010,1020);");
        fx.choose("rgbPRT", 0);
        fx.choose("rgbSND2", 0);
        fx.prompter.printers << printer(QStringLiteral("P1"));
        fx.prompter.shown.clear();
        fx.next();
        QVERIFY(
            fx.prompter.texts().contains(QStringLiteral("[201]貸借対照表の作成中にエラーが発生しました")));
        QVERIFY(fx.office.commands.isEmpty());
        QCOMPARE(fx.prompter.saveRequests.size(), 1); // the calculation sheet is not offered either
        QCOMPARE(fx.prompter.printers.size(), 1);

        fx.key(Qt::Key_F12);
        fx.tick({});
        fx.choose("rgbSND2", 1);
        fx.enter("fmiYMDTOe", {}); // F13 would read the F12 stored last and clear the criteria
        QVERIFY(fx.office.commands.isEmpty());
        QCOMPARE(fx.prompter.printers.size(), 1);
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("無指定は全件対象となります"));
    }

    // The blue-return statements run by the engine on criteria built in code, with no criteria screen:
    // the unit range limits the lines and the opening balances, the date range the lines only.
    void balanceSheetFromTypedCriteria_data() {
        QTest::addColumn<zepu::data::CodeRange>("units");
        QTest::addColumn<zepu::data::CodeRange>("dates");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("closing");
        QTest::newRow("none") << zepu::data::CodeRange{} << zepu::data::CodeRange{} << "6000"
                              << "6193";
        QTest::newRow("unit 2, to June")
            << zepu::data::CodeRange{2, 2} << zepu::data::CodeRange{20240101, 20240630} << "5000"
            << "5003";
    }
    void balanceSheetFromTypedCriteria() {
        QFETCH(zepu::data::CodeRange, units);
        QFETCH(zepu::data::CodeRange, dates);
        QFETCH(QString, opening);
        QFETCH(QString, closing);
        EngineFixture fx(twoUnitCurrentAccount(), QStringLiteral("AP6010XL"));
        const zepu::reports::StatementCriteria criteria{
            .year = 2024, .yearText = "2024", .unit = units, .date = dates};
        zepu::reports::BlueReturnChoice choice;
        choice.pages[0] = choice.pages[1] = choice.pages[2] = false;
        choice.calculationSheet = false;
        QCOMPARE(zepu::reports::runBlueReturn(criteria, choice, zepu::reports::OutputChoice::Workbook,
                                              fx.display()),
                 zepu::reports::RunOutcome::Done);
        const XlsxFile book(fx.path());
        QCOMPARE(number(book, balance, 12, 10), opening);
        QCOMPARE(number(book, balance, 17, 10), closing);
        QCOMPARE(book.sheetNames(), QStringList{balance});
    }
};

ZEPU_TEST_CLASS(BlueReturnTest)
#include "BlueReturnTest.moc"
