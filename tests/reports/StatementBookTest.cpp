#include "BookFixture.h"
#include "FakeOffice.h"
#include "data/DataModule.h"
#include "data/Money.h"

#include "XlsxFile.h"
#include <QSqlQuery>

#include "reports/Statements.h"
#include "reportscreens/StatementScreens.h"
#include "support/Keys.h"
#include "support/TestMain.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <limits>

using namespace zepu::test;
using zepu::platform::Prompter;

Q_DECLARE_METATYPE(zepu::reports::StatementCriteria)

namespace {

enum class Statement { Trial, Trend };

TableRows line(int unit, int voucher, int date, int side, int account, int sub, qint64 amount) {
    return voucherRow({.unit = unit,
                       .voucher = voucher,
                       .side = side,
                       .line = 1,
                       .date = date,
                       .account = account,
                       .sub = sub,
                       .amount = amount});
}

// A voucher of one debit and one credit line.
TableRows pair(int unit, int voucher, int date, int debit, int credit, qint64 amount) {
    return line(unit, voucher, date, Debit, debit, 0, amount) +
           line(unit, voucher, date, Credit, credit, 0, amount);
}

// Unit 1, a balanced book: opening cash 1,000, loan 400, capital 600; cash/sales 900 in April,
// seeds/cash 700 in May, sales/cash 10 in June, loan/cash 50 in July.
// Unit 2: opening 100, debits 30 and credits 50 on an account of each class 1 to 6.
// Unit 3: cash 100 on the account itself and 200 on sub-account 1 (which opens at 50) against
// 米; household and neighbouring accounts 9099, 9100, 9190 with a debit of 100 each, 9191 none;
// 雑収入 credit 100 dated December 2023, 200 in January, debit 50 in June, credit 300 dated 2025,
// all of fiscal year 2024.
TableRows statementRows() {
    TableRows s = accountRows({{9099, 0, "家計外", {}, 5}, {9191, 0, "家計外２", {}, 5}});
    s += balanceRows({{2024, 1, 1010, 0, 1000}, {2024, 1, 2030, 0, 400}, {2024, 1, 3010, 0, 600}});
    s += pair(1, 1, 20240410, 1010, 4010, 900) + pair(1, 2, 20240515, 5020, 1010, 700) +
         pair(1, 3, 20240620, 4010, 1010, 10) + pair(1, 4, 20240725, 2030, 1010, 50);
    const int classes[] = {1020, 2010, 3010, 4020, 5010, 6010};
    for (int i = 0; i < 6; ++i) {
        s += balanceRows({{2024, 2, classes[i], 0, 100}});
        s += line(2, i + 1, 20240401, Debit, classes[i], 0, 30) +
             line(2, i + 1, 20240401, Credit, classes[i], 0, 50);
    }
    s += balanceRows({{2024, 3, 1010, 1, 50}});
    s += line(3, 1, 20240301, Debit, 1010, 0, 100) + line(3, 2, 20240301, Debit, 1010, 1, 200) +
         line(3, 3, 20240301, Credit, 4010, 1, 300);
    const int household[] = {9099, 9100, 9190};
    for (int i = 0; i < 3; ++i)
        s += line(3, 10 + i, 20240801, Debit, household[i], 0, 100);
    s += line(3, 20, 20231215, Credit, 4040, 0, 100) + line(3, 21, 20240110, Credit, 4040, 0, 200) +
         line(3, 22, 20240620, Debit, 4040, 0, 50) + line(3, 23, 20250105, Credit, 4040, 0, 300);
    return s;
}

QString columnName(int c) {
    QString name;
    for (++c; c > 0; c = (c - 1) / 26)
        name.prepend(QChar('A' + (c - 1) % 26));
    return name;
}

struct StatementFixture : BookScreenFixture {
    QTemporaryDir out;
    Statement kind;
    StatementFixture(Statement statement, const TableRows& rows = statementRows())
        : BookScreenFixture(
              rows,
              [statement] {
                  return statement == Statement::Trial ? zepu::reportscreens::openTrialBalanceScreen(nullptr)
                                                       : zepu::reportscreens::openIncomeTrendScreen(nullptr);
              },
              statement == Statement::Trial ? QStringLiteral("AP4010XL") : QStringLiteral("AP5010XL")),
          kind(statement) {
        type("fmiNENe", "2024");
    }
    // Types the criteria over the fields with key events: field, text, field, text, …
    void type(const QString& field, const QString& text) const { retype(edit(field), text); }
    void criteria(const QStringList& fields) const {
        for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
            type(fields[i], fields[i + 1]);
    }
    QString path(const QString& name = QStringLiteral("book.xlsx")) const { return out.filePath(name); }
    void save(const QString& name = QStringLiteral("book.xlsx")) {
        choose("rgbPRT", 1);
        prompter.fileNames << path(name);
        next();
    }
    int printed() const { return kind == Statement::Trial ? 6 : 16; }
    int columns() const { return kind == Statement::Trial ? 19 : 39; }
};

// Every sheet of a saved statement as "# name" and its rows from row 5: the `printed` columns joined
// by "|" (the lines of a cell by ";", trailing empty cells left off).
QStringList savedRows(const XlsxFile& book, int printed) {
    QStringList out;
    for (const QString& sheet : book.sheetNames()) {
        out << "# " + sheet;
        for (int row = 5;; ++row) {
            QStringList cells;
            for (int c = 0; c < printed; ++c)
                cells << book.cell(sheet, columnName(c) + QString::number(row))
                             .value.remove('\r')
                             .replace('\n', ';');
            QString text = cells.join('|');
            while (text.endsWith('|'))
                text.chop(1);
            if (text.isEmpty()) break;
            out << text;
        }
    }
    return out;
}

QStringList savedRows(const XlsxFile& book, const StatementFixture& fx) {
    return savedRows(book, fx.printed());
}

// The trial balance of unit 1's cash account with lines up to 31 May: the date range limits the
// lines, never the opening balance.
QStringList cashToMayRows() {
    return {"# (2024) 本店",           "【 1 資産の部  】 ", "1010|現金|1,000|900|700|1,200",
            "|計|1,000|900|700|1,200", "【 合　計 】 ",      "|貸借合計|1,000|900|700|1,200",
            "|損益合計|0|0|0|0"};
}

// The trial balance of unit 3 up to account 4010 in sub-account rows.
QStringList subAccountRows() {
    return {"# (2024) 加工部門とその他",
            "【 1 資産の部  】 ",
            "1010|現金|0|100|0|100",
            "1010; 001|現金;小口現金|50|200|0|250",
            "|計|50|300|0|350",
            "【 4 収益の部  】 ",
            "4010; 001|販売金額;米|0|0|300|300",
            "|計|0|0|300|300",
            "【 合　計 】 ",
            "|貸借合計|50|300|0|350",
            "|損益合計|0|0|300|300"};
}

// The data columns of a saved row from the first one on, joined by "|".
QString dataColumns(const XlsxFile& book, const QString& sheet, int row, const StatementFixture& fx) {
    QStringList cells;
    for (int c = fx.printed(); c < fx.columns(); ++c)
        cells << book.cell(sheet, columnName(c) + QString::number(row)).value;
    return cells.join('|');
}

qint64 number(QString text) {
    return text.remove(',').toLongLong();
}

} // namespace

class StatementBookTest : public QObject {
    Q_OBJECT
private slots:
    // What the statements list, on the fixture above: class headings, closing balances by class,
    // subtotals, the totals block, account and sub-account rows and the row choices.
    void savedRows_data() {
        QTest::addColumn<int>("statement");
        QTest::addColumn<QStringList>("criteria"); // field, text, …
        QTest::addColumn<QList<int>>("choices");   // rgbSUM, rgbSND1, rgbSND2
        QTest::addColumn<QStringList>("rows");
        const QStringList unit1{"fmiTANFRe", "1", "fmiTANTOe", "1"};
        const QStringList unit3{"fmiTANFRe", "3", "fmiTANTOe", "3"};
        QTest::newRow("trial balance: a balanced book")
            << int(Statement::Trial) << unit1 << QList<int>{0, 0, 1}
            << QStringList{"# (2024) 本店",           "【 1 資産の部  】 ", "1010|現金|1,000|900|760|1,140",
                           "|計|1,000|900|760|1,140", "【 2 負債の部  】 ", "2030|借入金|400|50|0|350",
                           "|計|400|50|0|350",        "【 3 資本の部  】 ", "3010|元入金|600|0|0|600",
                           "|計|600|0|0|600",         "【 4 収益の部  】 ", "4010|販売金額|0|10|900|890",
                           "|計|0|10|900|890",        "【 5 費用の部  】 ", "5020|種苗費|0|700|0|700",
                           "|計|0|700|0|700",         "【 合　計 】 ",      "|貸借合計|0|950|760|190",
                           "|損益合計|0|710|900|190"};
        // Class 6 closes on the debit side like class 5 and counts in the profit-and-loss total as
        // class 5 does.
        QTest::newRow("trial balance: closing by class")
            << int(Statement::Trial) << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "2"} << QList<int>{0, 0, 1}
            << QStringList{
                   "# (2024) 第二農場",        "【 1 資産の部  】 ", "1020|当座預金|100|30|50|80",
                   "|計|100|30|50|80",         "【 2 負債の部  】 ", "2010|支払手形|100|30|50|120",
                   "|計|100|30|50|120",        "【 3 資本の部  】 ", "3010|元入金|100|30|50|120",
                   "|計|100|30|50|120",        "【 4 収益の部  】 ", "4020|家事消費金額|100|30|50|120",
                   "|計|100|30|50|120",        "【 5 費用の部  】 ", "5010|租税公課|100|30|50|80",
                   "|計|100|30|50|80",         "【 6 決算整理  】 ", "6010|期首農産物棚卸高|100|30|50|80",
                   "|計|100|30|50|80",         "【 合　計 】 ",      "|貸借合計|-100|90|150|-160",
                   "|損益合計|-100|90|150|-40"};
        QTest::newRow("trial balance: account rows sum their sub-accounts")
            << int(Statement::Trial) << (unit3 + QStringList{"fmiKMCTOe", "4010"}) << QList<int>{0, 0, 1}
            << QStringList{"# (2024) 加工部門とその他", "【 1 資産の部  】 ", "1010|現金|50|300|0|350",
                           "|計|50|300|0|350",          "【 4 収益の部  】 ", "4010|販売金額|0|0|300|300",
                           "|計|0|0|300|300",           "【 合　計 】 ",      "|貸借合計|50|300|0|350",
                           "|損益合計|0|0|300|300"};
        QTest::newRow("trial balance: sub-account rows in two lines")
            << int(Statement::Trial) << (unit3 + QStringList{"fmiKMCTOe", "4010"}) << QList<int>{1, 0, 1}
            << subAccountRows();
        // The date range limits the lines, never the opening balance.
        QTest::newRow("trial balance: date range")
            << int(Statement::Trial)
            << (unit1 + QStringList{"fmiKMCFRe", "1010", "fmiKMCTOe", "1010", "fmiYMDTOe", "20240531"})
            << QList<int>{0, 0, 1} << cashToMayRows();

        // Household accounts 9100 to 9190 under both household choices, with and without 全て対象.
        // Left out, they count in the balance-sheet total as the owner's drawings.
        const QStringList household = unit3 + QStringList{"fmiKMCFRe", "9099", "fmiKMCTOe", "9191"};
        const auto expenses = [](const QStringList& rows, const QString& total, const QString& drawings) {
            return QStringList{"# (2024) 加工部門とその他", "【 5 費用の部  】 "} + rows +
                   QStringList{"|計|0|" + total + "|0|" + total, "【 合　計 】 ",
                               "|貸借合計|0|" + drawings + "|0|" + drawings,
                               "|損益合計|0|" + total + "|0|-" + total};
        };
        const QString r9099 = "9099|家計外|0|100|0|100", r9100 = "9100|家計費|0|100|0|100",
                      r9190 = "9190|交際娯楽費|0|100|0|100", r9191 = "9191|家計外２|0|0|0|0";
        QTest::newRow("実績あり, household when active")
            << int(Statement::Trial) << household << QList<int>{0, 0, 0}
            << expenses({r9099, r9100, r9190}, "300", "0");
        QTest::newRow("全て対象, household when active")
            << int(Statement::Trial) << household << QList<int>{0, 1, 0}
            << expenses({r9099, r9100, r9190, r9191}, "300", "0");
        QTest::newRow("実績あり, household never")
            << int(Statement::Trial) << household << QList<int>{0, 0, 1} << expenses({r9099}, "100", "200");
        QTest::newRow("全て対象, household never")
            << int(Statement::Trial) << household << QList<int>{0, 1, 1}
            << expenses({r9099, r9191}, "100", "200");

        QTest::newRow("trend: a balanced book")
            << int(Statement::Trend) << unit1 << QList<int>{0, 0, 1}
            << QStringList{"# (2024) 本店",
                           "【 1 資産の部  】 ",
                           "1010|現金|1,000|0|0|0|900|-700|-10|-50|0|0|0|0|0|1,140",
                           "|計|1,000|0|0|0|900|-700|-10|-50|0|0|0|0|0|1,140",
                           "【 2 負債の部  】 ",
                           "2030|借入金|400|0|0|0|0|0|0|-50|0|0|0|0|0|350",
                           "|計|400|0|0|0|0|0|0|-50|0|0|0|0|0|350",
                           "【 3 資本の部  】 ",
                           "3010|元入金|600|0|0|0|0|0|0|0|0|0|0|0|0|600",
                           "|計|600|0|0|0|0|0|0|0|0|0|0|0|0|600",
                           "【 4 収益の部  】 ",
                           "4010|販売金額|0|0|0|0|900|0|-10|0|0|0|0|0|0|890",
                           "|計|0|0|0|0|900|0|-10|0|0|0|0|0|0|890",
                           "【 5 費用の部  】 ",
                           "5020|種苗費|0|0|0|0|0|700|0|0|0|0|0|0|0|700",
                           "|計|0|0|0|0|0|700|0|0|0|0|0|0|0|700",
                           "【 合　計 】 ",
                           "|貸借合計|0|0|0|0|900|-700|-10|0|0|0|0|0|0|190",
                           "|損益合計|0|0|0|0|900|-700|-10|0|0|0|0|0|0|190"};
        // A line of the year dated in the December before counts in the opening, one dated after
        // December nowhere.
        QTest::newRow("trend: a revenue account around the year")
            << int(Statement::Trend) << (unit3 + QStringList{"fmiKMCFRe", "4040", "fmiKMCTOe", "4040"})
            << QList<int>{0, 0, 1}
            << QStringList{"# (2024) 加工部門とその他",
                           "【 4 収益の部  】 ",
                           "4040|雑収入|100|200|0|0|0|0|-50|0|0|0|0|0|0|250",
                           "|計|100|200|0|0|0|0|-50|0|0|0|0|0|0|250",
                           "【 合　計 】 ",
                           "|貸借合計|0|0|0|0|0|0|0|0|0|0|0|0|0|0",
                           "|損益合計|100|200|0|0|0|0|-50|0|0|0|0|0|0|250"};
        QTest::newRow("trend: sub-account rows, all rows")
            << int(Statement::Trend) << (unit3 + QStringList{"fmiKMCTOe", "1010"}) << QList<int>{1, 1, 1}
            << QStringList{"# (2024) 加工部門とその他",
                           "【 1 資産の部  】 ",
                           "1010|現金|0|0|0|100|0|0|0|0|0|0|0|0|0|100",
                           "1010; 001|現金;小口現金|50|0|0|200|0|0|0|0|0|0|0|0|0|250",
                           "|計|50|0|0|300|0|0|0|0|0|0|0|0|0|350",
                           "【 合　計 】 ",
                           "|貸借合計|50|0|0|300|0|0|0|0|0|0|0|0|0|350",
                           "|損益合計|0|0|0|0|0|0|0|0|0|0|0|0|0|0"};
    }
    void savedRows() {
        QFETCH(int, statement);
        QFETCH(QStringList, criteria);
        QFETCH(QList<int>, choices);
        QFETCH(QStringList, rows);
        StatementFixture fx{Statement(statement)};
        fx.criteria(criteria);
        fx.choose("rgbSUM", choices[0]);
        fx.choose("rgbSND1", choices[1]);
        fx.choose("rgbSND2", choices[2]);
        fx.save();
        QVERIFY2(QFile::exists(fx.path()), qPrintable(fx.prompter.texts().join('|')));
        const QStringList got = ::savedRows(XlsxFile(fx.path()), fx);
        if (got != rows) qWarning().noquote() << got.join("\n");
        QCOMPARE(got, rows);
        if (fx.kind != Statement::Trend) return;
        // Every row with amounts closes at its opening plus its twelve months.
        for (const QString& r : got) {
            const QStringList cells = r.split('|');
            if (cells.size() != 16) continue;
            qint64 sum = 0;
            for (int c = 2; c <= 14; ++c)
                sum += number(cells[c]);
            QCOMPARE(number(cells[15]), sum);
        }
    }

    // The page head, the data columns of each row kind, the proposed file name, and 64-bit amounts
    // beyond the eight digits of the data columns with the minus before the digits.
    void dataColumnsAndLargeAmounts() {
        const QString today = QDate::currentDate().toString("yyyyMMdd");
        const TableRows large = statementRows() + balanceRows({{2024, 1, 1020, 0, 3000000000}}) +
                                line(1, 30, 20240901, Debit, 1020, 0, 4000000000) +
                                line(1, 31, 20240902, Credit, 1040, 0, 1234);
        {
            StatementFixture fx(Statement::Trial, large);
            fx.criteria({"fmiTANFRe", "1", "fmiTANTOe", "1", "fmiKMCFRe", "1010", "fmiKMCTOe", "1040"});
            fx.choose("rgbSUM", 1);
            fx.save();
            QCOMPARE(fx.prompter.saveRequests.value(0).fileName, "残高試算表(2024)" + today + ".xlsx");
            XlsxFile book(fx.path());
            const QString s = book.sheetNames().value(0);
            QCOMPARE(book.cell(s, "A2").value, QStringLiteral("2024 年度"));
            QCOMPARE(book.cell(s, "D2").value, QStringLiteral("【 本店 】"));
            QCOMPARE(::savedRows(book, fx).mid(1),
                     (QStringList{"【 1 資産の部  】 ", "1010|現金|1,000|900|760|1,140",
                                  "1020|当座預金|3,000,000,000|4,000,000,000|0|7,000,000,000",
                                  "1040|定期預金|0|0|1,234|-1,234",
                                  "|計|3,000,001,000|4,000,000,900|1,994|6,999,999,906", "【 合　計 】 ",
                                  "|貸借合計|3,000,001,000|4,000,000,900|1,994|6,999,999,906",
                                  "|損益合計|0|0|0|0"}));
            QCOMPARE(dataColumns(book, s, 6, fx),
                     "2024|01|本店|1|資産の部|1010|000|現金||00001000|00000900|00000760|00001140");
            QCOMPARE(dataColumns(book, s, 7, fx),
                     "2024|01|本店|1|資産の部|1020|000|当座預金||3000000000|4000000000|00000000|7000000000");
            QCOMPARE(dataColumns(book, s, 8, fx),
                     "2024|01|本店|1|資産の部|1040|000|定期預金||00000000|00000000|00001234|-00001234");
            QCOMPARE(dataColumns(book, s, 9, fx),
                     "2024|01|本店|1|資産の部|||計||3000001000|4000000900|00001994|6999999906");
            QCOMPARE(dataColumns(book, s, 11, fx),
                     "2024|01|本店|||||貸借合計||3000001000|4000000900|00001994|6999999906");
        }
        StatementFixture fx(Statement::Trend, large);
        fx.criteria({"fmiTANFRe", "3", "fmiTANTOe", "3", "fmiKMCFRe", "1010", "fmiKMCTOe", "1010"});
        fx.choose("rgbSUM", 1);
        fx.save();
        QCOMPARE(fx.prompter.saveRequests.value(0).fileName, "収支推移表(2024)" + today + ".xlsx");
        XlsxFile book(fx.path());
        const QString s = book.sheetNames().value(0);
        QCOMPARE(book.cell(s, "L2").value, QStringLiteral("【 加工部門とその他の長い名前 】"));
        QCOMPARE(book.cell(s, "A7").value.remove('\r'), QStringLiteral("1010\n 001"));
        QCOMPARE(
            dataColumns(book, s, 7, fx),
            "2024|03|加工部門とその他の長い名前|1|資産の部|1010|001|現金|小口現金|00000050|00000000|00000000|00000200|"
            "00000000|00000000|00000000|00000000|00000000|00000000|00000000|00000000|00000000|00000250");
        QCOMPARE(dataColumns(book, s, 11, fx).section('|', 0, 9),
                 "2024|03|加工部門とその他の長い名前|||||損益合計||00000000");
    }

    // One named sheet per accounting unit that prints, none for a unit without rows; names cut to
    // the same eight characters are made unique, characters a sheet name refuses replaced.
    void oneNamedSheetPerUnit() {
        const TableRows rows = unitRows({{5, "ＡＢＣＤＥＦＧＨ１"},
                                         {6, "何もない部門"},
                                         {7, "ＡＢＣＤＥＦＧＨ２"},
                                         {8, "農場/第一"}}) +
                               pair(5, 1, 20240401, 5020, 1010, 10) + pair(7, 1, 20240401, 5020, 1010, 10) +
                               pair(8, 1, 20240401, 5020, 1010, 10);
        for (Statement kind : {Statement::Trial, Statement::Trend}) {
            StatementFixture fx(kind, rows);
            fx.criteria({"fmiTANFRe", "5", "fmiTANTOe", "8"});
            fx.save();
            XlsxFile book(fx.path());
            QCOMPARE(book.sheetNames(), (QStringList{"(2024) ＡＢＣＤＥＦＧＨ", "(2024) ＡＢＣＤＥＦＧＨ (2)",
                                                     "(2024) 農場_第一"}));
            QCOMPARE(book.definedName("_xlnm.Print_Titles", 2), "'(2024) 農場_第一'!$1:$4");
            QCOMPARE(book.cell(book.sheetNames().value(1), kind == Statement::Trial ? "D2" : "L2").value,
                     QStringLiteral("【 ＡＢＣＤＥＦＧＨ２ 】"));
        }
    }

    // A database made with the earlier account index (without the date) gets the statements' index on
    // its first run and loses the old one; the sums are the same.
    void earlierDatabaseGetsTheSumIndex() {
        StatementFixture fx(Statement::Trend);
        zepu::data::DataModule& dml = zepu::data::DataModule::instance();
        dml.exec(QStringLiteral("DROP INDEX AKAIA_SUM"));
        dml.exec(QStringLiteral("CREATE INDEX AKAIA_KMC ON AKAIA (AKNEN,AKTAN,AKKMC,AKHKC,AKRKB,AKKIN)"));
        fx.save();
        QVERIFY(QFile::exists(fx.path()));
        QSqlQuery q = dml.execForward(
            QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='AKAIA' ORDER BY name"),
            {});
        QStringList names;
        while (q.next())
            names << q.value(0).toString();
        QCOMPARE(names, (QStringList{"AKAIA_KEY", "AKAIA_LEDGER", "AKAIA_SUM", "AKAIA_YMD"}));
    }

    // A run selecting nothing says so; a cancelled printer choice prints nothing; a failed run saves
    // nothing; every run starts clean, so a second run writes what the first did.
    void runsStartCleanAndWriteNothingWhenStopped() {
        StatementFixture fx(Statement::Trial);
        RecordingShell shell;
        fx.type("fmiNENe", "2030");
        fx.save();
        QVERIFY(fx.prompter.texts().contains(QStringLiteral("該当するデータがありません")));
        QVERIFY(fx.prompter.saveRequests.isEmpty());

        fx.type("fmiNENe", "2024");
        fx.choose("rgbPRT", 0);
        fx.next(); // the printer choice is cancelled
        QVERIFY(shell.commands.isEmpty());

        fx.root.exec("ALTER TABLE AKMZA RENAME TO AKMZA_GONE");
        fx.save("failed.xlsx");
        QVERIFY(!QFile::exists(fx.path("failed.xlsx")));
        fx.key(Qt::Key_F12);
        fx.root.exec("ALTER TABLE AKMZA_GONE RENAME TO AKMZA");
        fx.prompter.fileNames.clear();

        // After F12 the check starts from the last field: F13 would read the F12 and clear the criteria.
        fx.prompter.fileNames << fx.path("first.xlsx");
        fx.enter("fmiYMDTOe", {});
        fx.save("second.xlsx");
        const QStringList first = ::savedRows(XlsxFile(fx.path("first.xlsx")), fx);
        QCOMPARE(first.filter(QRegularExpression("^# ")).size(), 3);
        QCOMPARE(::savedRows(XlsxFile(fx.path("second.xlsx")), fx), first);
    }

    // A balanced year of unit 2 with inventories and household spending: both totals come to the
    // year's profit whether household accounts print or not. Opening cash 500,000 and crops
    // (農産物) 300,000 against capital 800,000; the opening crops moved into 期首農産物棚卸高 in
    // January, sales 800,000 in April, seeds 200,000 in May, 食費 50,000 in June and 住居費 30,000 in
    // September from cash, the closing crops 350,000 out of 期末農産物棚卸高 in December. Unit 1
    // holds only a household line of 10,000: printing nothing under "印刷しない", it adds nothing to
    // unit 2. The trial balance's debit and credit columns are plain sums of each side, so there
    // 貸借合計's debits less credits equal 損益合計's credits less debits.
    void totalsAgreeOnBalancedBooks_data() {
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("household"); // rgbSND2
        QTest::addColumn<QStringList>("sheets");
        QTest::addColumn<QString>("profit");
        const QStringList both{"# (2024) 本店", "# (2024) 第二農場"}, second{"# (2024) 第二農場"};
        QTest::newRow("trial balance, household printed") << int(Statement::Trial) << 0 << both << "570,000";
        QTest::newRow("trial balance, household never") << int(Statement::Trial) << 1 << second << "650,000";
        QTest::newRow("trend, household printed") << int(Statement::Trend) << 0 << both << "570,000";
        QTest::newRow("trend, household never") << int(Statement::Trend) << 1 << second << "650,000";
    }
    void totalsAgreeOnBalancedBooks() {
        QFETCH(int, statement);
        QFETCH(int, household);
        QFETCH(QStringList, sheets);
        QFETCH(QString, profit);
        const TableRows rows =
            balanceRows(
                {{2024, 2, 1010, 0, 500000}, {2024, 2, 1090, 0, 300000}, {2024, 2, 3010, 0, 800000}}) +
            pair(2, 1, 20240101, 6010, 1090, 300000) + pair(2, 2, 20240410, 1010, 4010, 800000) +
            pair(2, 3, 20240515, 5020, 1010, 200000) + pair(2, 4, 20240620, 9110, 1010, 50000) +
            pair(2, 5, 20240930, 9120, 1010, 30000) + pair(2, 6, 20241231, 1090, 6020, 350000) +
            line(1, 1, 20240620, Debit, 9110, 0, 10000);
        StatementFixture fx(Statement(statement), rows);
        fx.criteria({"fmiTANFRe", "1", "fmiTANTOe", "2"});
        fx.choose("rgbSND2", household);
        fx.save();
        const QStringList got = ::savedRows(XlsxFile(fx.path()), fx);
        QCOMPARE(got.filter(QRegularExpression("^# ")), sheets);
        const QStringList unit2 = got.mid(got.indexOf("# (2024) 第二農場"));
        const auto total = [&unit2](const QString& label) {
            const QStringList found = unit2.filter("|" + label + "|");
            return found.size() == 1 ? found[0].split('|').mid(2) : QStringList();
        };
        const QStringList balanceSheet = total(QStringLiteral("貸借合計")),
                          profitAndLoss = total(QStringLiteral("損益合計"));
        if (balanceSheet != profitAndLoss) qWarning().noquote() << unit2.join("\n");
        QCOMPARE(balanceSheet.size(), fx.kind == Statement::Trial ? 4 : 14);
        QCOMPARE(balanceSheet.last(), profit);
        if (fx.kind == Statement::Trend) {
            QCOMPARE(balanceSheet, profitAndLoss);
            return;
        }
        QCOMPARE(balanceSheet[0], profitAndLoss[0]);
        QCOMPARE(balanceSheet[3], profitAndLoss[3]);
        QCOMPARE(number(balanceSheet[1]) - number(balanceSheet[2]),
                 number(profitAndLoss[2]) - number(profitAndLoss[1]));
    }

    // A book or a statement saved onto a report template, its own or another report's, reached by
    // any path (through "..", through a link to the template folder, not installed yet, or typed
    // without its extension): the save says why it refuses and the dialog comes again; nothing in
    // the template folder changes, and the next name chosen is saved.
    void savingOverATemplateIsRefused_data() {
        QTest::addColumn<QString>("report"); // AP1010XL the journal book, AP4010XL, AP5010XL the statements
        QTest::addColumn<QString>("target"); // relative to the install root's @ZEPU
        QTest::newRow("journal book over its own template") << "AP1010XL"
                                                            << "@XLS/AP1010XL.xlsx";
        QTest::newRow("trial balance over its own template") << "AP4010XL"
                                                             << "@XLS/AP4010XL.xlsx";
        QTest::newRow("trend over the trial balance's, through ..") << "AP5010XL"
                                                                    << "@XLS/../@XLS/AP4010XL.xlsx";
        QTest::newRow("trial balance through a link to the folder") << "AP4010XL"
                                                                    << "link/AP4010XL.xlsx";
        QTest::newRow("journal book over a template not installed") << "AP1010XL"
                                                                    << "@XLS/AP6010XL.xlsx";
        QTest::newRow("trend over its template, typed without the extension") << "AP5010XL"
                                                                              << "@XLS/AP5010XL";
    }
    void savingOverATemplateIsRefused() {
        QFETCH(QString, report);
        QFETCH(QString, target);
        const auto check = [&](auto& fx) {
            const QString zepu = fx.root.root() + QStringLiteral("/@ZEPU/");
            QDir folder(zepu + QStringLiteral("@XLS"));
            for (const char* name : {"AP1010XL", "AP4010XL", "AP5010XL"})
                QFile::copy(QStringLiteral(ZEPU_TEMPLATE_DIR "/%1.xlsx").arg(QLatin1String(name)),
                            folder.filePath(QStringLiteral("%1.xlsx").arg(QLatin1String(name))));
            QVERIFY(QFile::link(folder.path(), zepu + QStringLiteral("link")));
            const auto contents = [&folder] {
                QStringList files;
                for (const QString& f : folder.entryList(QDir::Files | QDir::Hidden)) {
                    QFile file(folder.filePath(f));
                    files << f + QLatin1Char(' ') +
                                 (file.open(QIODevice::ReadOnly) ? QString::number(qHash(file.readAll()))
                                                                 : QString());
                }
                return files;
            };
            const QStringList before = contents();
            fx.set("fmiNENe", "2024");
            fx.choose("rgbPRT", 1);
            fx.prompter.fileNames << zepu + target << fx.path();
            fx.next();
            // A name typed without the extension is refused as the name the save would write.
            const QString written = target.endsWith(QLatin1String(".xlsx")) ? target : target + ".xlsx";
            const QString refusal = zepu + written +
                                    QStringLiteral(" は帳票のテンプレートのため、保存できません。\n"
                                                   "別のファイル名または保存先を指定して下さい。");
            QVERIFY2(fx.prompter.texts().contains(refusal), qPrintable(fx.prompter.texts().join('|')));
            QVERIFY(fx.prompter.texts()
                        .filter(QStringLiteral("既に存在します"))
                        .isEmpty()); // no overwrite question
            QCOMPARE(fx.prompter.saveRequests.size(), 2);
            QCOMPARE(fx.prompter.saveRequests[1].fileName, zepu + written);
            QCOMPARE(contents(), before);
            QVERIFY(XlsxFile(fx.path()).sheetNames().size() >= 1);
        };
        if (report == QLatin1String("AP1010XL")) {
            struct : JournalBookFixture {
                using JournalBookFixture::JournalBookFixture;
                QTemporaryDir out;
                QString path() const { return out.filePath(QStringLiteral("book.xlsx")); }
            } fx{bookVoucher(1, 1, 20240405, 1, 1)};
            check(fx);
        } else {
            StatementFixture fx(report == QLatin1String("AP4010XL") ? Statement::Trial : Statement::Trend);
            check(fx);
        }
    }

    // Both statements printed by the real LibreOffice, one class of 21 accounts: the trend's page
    // holds the class heading and 20 rows (124 line units) and the 21st row starts page 2 under the
    // heading again; the trial balance breaks at 113 units, after 19 rows.
    void printedPageBreaks() {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("LibreOffice or poppler-utils are not installed");
        TableRows rows;
        for (int i = 1; i <= 21; ++i) {
            const int account = 5300 + i;
            rows += accountRows({{account, 0, QStringLiteral("経費%1").arg(i, 2, 10, QChar('0')), {}, 5}});
            rows += line(1, i, 20240401, Debit, account, 0, 100);
        }
        const auto pages = [&rows](Statement kind) {
            StatementFixture fx(kind, rows);
            fx.criteria({"fmiTANFRe", "1", "fmiTANTOe", "1", "fmiKMCFRe", "5301", "fmiKMCTOe", "5321"});
            fx.choose("rgbPRT", 0);
            const Prompter::PrinterChoice toFile = printToFile(fx.path(QStringLiteral("book.pdf")));
            fx.prompter.printers << toFile;
            fx.next();
            QStringList out;
            for (const QString& page : pdfPages(toFile.fileName)) {
                if (!page.contains(QStringLiteral("2024 年度")) || !page.contains(QStringLiteral("本店")))
                    out << "no page head";
                out << QStringLiteral("%1 heading, %2 rows, %3 totals")
                           .arg(page.count(QStringLiteral("費用の部")))
                           .arg(page.count(QStringLiteral("経費")))
                           .arg(page.count(QStringLiteral("損益合計")));
            }
            return out;
        };
        QCOMPARE(pages(Statement::Trend),
                 (QStringList{"1 heading, 20 rows, 0 totals", "1 heading, 1 rows, 1 totals"}));
        QCOMPARE(pages(Statement::Trial),
                 (QStringList{"1 heading, 19 rows, 0 totals", "1 heading, 2 rows, 1 totals"}));
    }

    // Wide amounts printed by the real LibreOffice come out whole, minus sign included. Each unit's
    // cash account opens at one amount, takes it as a debit in January and a credit in February, so
    // the amount stands in the opening, a month (the trial balance: debit and credit) and the
    // closing column of the detail row, the class subtotal and the balance-sheet total, each page
    // holding one amount. Up to -9,999,999,999 an amount prints as large as a 0 beside it; the
    // 64-bit extreme shrinks to its column in the trend.
    void printedWideAmounts_data() {
        QTest::addColumn<int>("statement");
        QTest::newRow("trial balance") << int(Statement::Trial);
        QTest::newRow("trend") << int(Statement::Trend);
    }
    void printedWideAmounts() {
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("LibreOffice or poppler-utils are not installed");
        QFETCH(int, statement);
        const QList<qint64> amounts{-100000000, 1000000000, -9999999, -9999999999,
                                    std::numeric_limits<qint64>::min() + 1};
        TableRows rows = unitRows({{4, "第四"}, {5, "第五"}});
        for (int unit = 1; unit <= amounts.size(); ++unit) {
            const qint64 a = amounts[unit - 1];
            rows += balanceRows({{2024, unit, 1010, 0, a}}) + line(unit, 1, 20240110, Debit, 1010, 0, a) +
                    line(unit, 2, 20240210, Credit, 1010, 0, a);
        }
        StatementFixture fx(Statement(statement), rows);
        fx.criteria({"fmiKMCFRe", "1010", "fmiKMCTOe", "1010"});
        fx.choose("rgbPRT", 0);
        const Prompter::PrinterChoice toFile = printToFile(fx.path(QStringLiteral("book.pdf")));
        fx.prompter.printers << toFile;
        fx.next();
        const QList<QList<PdfWord>> pages = pdfWords(toFile.fileName);
        QCOMPARE(pages.size(), amounts.size());
        const int perRow =
            fx.kind == Statement::Trial ? 4 : 3; // the trend's February shows the amount negated
        for (int i = 0; i < amounts.size(); ++i) {
            const QString text = zepu::data::Money(amounts[i]).formatWithZero();
            QList<double> heights, zeros;
            QStringList words;
            for (const PdfWord& w : pages[i]) {
                words << w.text;
                if (w.text == text) heights << w.height;
                if (w.text == QLatin1String("0")) zeros << w.height;
            }
            QVERIFY2(heights.size() == 3 * perRow,
                     qPrintable(QStringLiteral("%1 whole %2 times on page %3: %4")
                                    .arg(text)
                                    .arg(heights.size())
                                    .arg(i + 1)
                                    .arg(words.join(' '))));
            if (text.size() > 14) continue;
            QVERIFY(!zeros.isEmpty());
            for (double h : heights)
                QVERIFY2(qAbs(h - zeros.first()) < 0.05, qPrintable(text + " is printed smaller"));
        }
    }

    // The trial balance run by the engine on criteria built in code, with no criteria screen: typed
    // ranges and options select what the screen's fields would.
    void trialBalanceFromTypedCriteria_data() {
        QTest::addColumn<zepu::reports::StatementCriteria>("criteria");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("unit, account and date ranges")
            << zepu::reports::StatementCriteria{.year = 2024,
                                                .yearText = "2024",
                                                .unit = {1, 1},
                                                .account = {1010, 1010},
                                                .date = {0, 20240531}}
            << cashToMayRows();
        QTest::newRow("sub-account rows, open account FROM")
            << zepu::reports::StatementCriteria{.year = 2024,
                                                .yearText = "2024",
                                                .unit = {3, 3},
                                                .account = {0, 4010},
                                                .subAccountMode = true}
            << subAccountRows();
    }
    void trialBalanceFromTypedCriteria() {
        QFETCH(zepu::reports::StatementCriteria, criteria);
        QFETCH(QStringList, rows);
        EngineFixture fx(statementRows(), QStringLiteral("AP4010XL"));
        const auto book = zepu::reports::makeTrialBalance(criteria);
        QCOMPARE(zepu::reports::runReport(*book, zepu::reports::OutputChoice::Workbook, criteria.yearText,
                                          fx.display()),
                 zepu::reports::RunOutcome::Done);
        QCOMPARE(::savedRows(XlsxFile(fx.path()), 6), rows);
    }
};
ZEPU_TEST_CLASS(StatementBookTest)

#include "StatementBookTest.moc"
