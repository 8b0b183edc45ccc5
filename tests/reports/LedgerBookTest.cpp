#include "BookFixture.h"
#include "XlsxFile.h"

#include "reports/LedgerScreens.h"
#include "support/GridProbe.h"
#include "support/TestMain.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zepu::test;
using zepu::platform::Prompter;
using zepu::reports::ReportCriteriaScreen;

namespace {

// One voucher line of 2024 with its account's names as stored.
QString line(int unit, int voucher, int date, int kind, int n, int account, int sub, const QString& name,
             const QString& subName, qint64 amount) {
    return insertVoucherRow({.unit = unit, .voucher = voucher, .kind = kind, .line = n, .date = date, .account = account,
                             .sub = sub, .accountName = name, .subName = subName, .amount = amount});
}

// Unit 1: cash 1010 opens at 10,000; V1 4/10 cash debit 5,000 against 4010/1 米 (V1 has a header
// row too); V2 6/20 cash credit 12,000 against 5020; petty cash 1010/1: V3 7/1 debit 3,000 against
// 4040 and 4010/4 (two lines), V4 7/2 debit 700 with no other side; 借入金 2030 (class 2) opens at
// 50,000: V5 8/1 credit 20,000 and V6 9/1 debit 5,000 against 1030; 8000 (class 0) V7 10/1 debit
// 1,000 against 1030. Unit 2: 5020 opens at 8,000 without lines; V8 11/1 debits of 100 on 9099,
// 9100, 9190 and 9191 against 1030. Unit 3: V9 4/5 debit 5020 900 against cash.
QString ledgerRows() {
    const QString cash = QStringLiteral("現金"), bank = QStringLiteral("普通預金"), loan = QStringLiteral("借入金");
    QString s = QStringLiteral(
        "INSERT INTO AKMKA VALUES (8000,0,'A','区分なし','',0);"
        "INSERT INTO AKMKA VALUES (9099,0,'A','家計外','',5);"
        "INSERT INTO AKMKA VALUES (9191,0,'A','家計外２','',5);"
        "INSERT INTO AKMZA VALUES (2024,1,1010,0,'A',10000);"
        "INSERT INTO AKMZA VALUES (2024,1,2030,0,'A',50000);"
        "INSERT INTO AKMZA VALUES (2024,2,5020,0,'A',8000);");
    s += insertVoucherRow({.voucher = 1, .kind = 0, .line = 0, .date = 20240410, .account = 0, .accountName = {}, .amount = 0});
    s += line(1, 1, 20240410, 1, 1, 1010, 0, cash, {}, 5000) + line(1, 1, 20240410, 2, 1, 4010, 1, "販売金額", "米", 5000);
    s += line(1, 2, 20240620, 2, 1, 1010, 0, cash, {}, 12000) + line(1, 2, 20240620, 1, 1, 5020, 0, "種苗費", {}, 12000);
    s += line(1, 3, 20240701, 1, 1, 1010, 1, cash, "小口現金", 3000) + line(1, 3, 20240701, 2, 1, 4040, 0, "雑収入", {}, 1000) +
         line(1, 3, 20240701, 2, 2, 4010, 4, "販売金額", "野菜", 2000);
    s += line(1, 4, 20240702, 1, 1, 1010, 1, cash, "小口現金", 700);
    s += line(1, 5, 20240801, 1, 1, 1030, 0, bank, {}, 20000) + line(1, 5, 20240801, 2, 1, 2030, 0, loan, {}, 20000);
    s += line(1, 6, 20240901, 1, 1, 2030, 0, loan, {}, 5000) + line(1, 6, 20240901, 2, 1, 1030, 0, bank, {}, 5000);
    s += line(1, 7, 20241001, 1, 1, 8000, 0, "区分なし", {}, 1000) + line(1, 7, 20241001, 2, 1, 1030, 0, bank, {}, 1000);
    const int household[] = {9099, 9100, 9190, 9191};
    for (int i = 0; i < 4; ++i) s += line(2, 1, 20241101, 1, i + 1, household[i], 0, "家計", {}, 100);
    s += line(2, 1, 20241101, 2, 1, 1030, 0, bank, {}, 400);
    s += line(3, 1, 20240405, 1, 1, 5020, 0, "種苗費", {}, 900) + line(3, 1, 20240405, 2, 1, 1010, 0, cash, {}, 900);
    return s;
}

enum class Book { Cash, Ledger };

struct LedgerFixture : BookScreenFixture {
    QTemporaryDir out;
    LedgerFixture(Book book, const QString& rows)
        : BookScreenFixture(
              rows,
              [book] {
                  return book == Book::Cash ? zepu::reports::openCashBookScreen(nullptr)
                                            : zepu::reports::openGeneralLedgerScreen(nullptr);
              },
              book == Book::Cash ? QStringLiteral("AP2010XL") : QStringLiteral("AP3010XL")) {
        set("fmiNENe", "2024");
    }
    QString path(const QString& name = QStringLiteral("book.xlsx")) const { return out.filePath(name); }
    void save() {
        choose("rgbPRT", 1);
        prompter.fileNames << path();
        next();
    }
};

QString column(int c) { return QString(QChar('A' + c)); }

// Every sheet of a saved ledger as "# name" and its detail rows from row 5: the printed columns
// joined by "|" (line breaks in a cell as ";", trailing empty cells left off), on the general ledger
// after the row's account and sub-account ("1010.000 ") where it carries them.
QStringList savedRows(const XlsxFile& book, Book kind) {
    const int printed = kind == Book::Cash ? 8 : 7;
    const int columns = kind == Book::Cash ? 23 : 26;
    QStringList out;
    for (const QString& sheet : book.sheetNames()) {
        out << "# " + sheet;
        for (int row = 5;; ++row) {
            QStringList cells;
            bool any = false;
            for (int c = 0; c < columns; ++c) {
                QString v = book.cell(sheet, column(c) + QString::number(row)).value;
                any = any || !v.isEmpty();
                if (c < printed) cells << v.remove('\r').replace('\n', ';');
            }
            if (!any) break;
            QString text = cells.join('|');
            while (text.endsWith('|')) text.chop(1);
            const QString account = book.cell(sheet, "K" + QString::number(row)).value;
            if (kind == Book::Ledger && !account.isEmpty())
                text = account + "." + book.cell(sheet, "L" + QString::number(row)).value + " " + text;
            out << text;
        }
    }
    return out;
}

} // namespace

class LedgerBookTest : public QObject {
    Q_OBJECT
private slots:
    // What the books print, on the fixture above: opening lines, running balances by class,
    // counter accounts, totals, and which groups and units are printed under the output choices.
    void printedRows_data() {
        QTest::addColumn<int>("book");
        QTest::addColumn<QStringList>("criteria"); // field, text, field, text, …
        QTest::addColumn<QList<int>>("choices");   // rgbZAN, rgbSND1, rgbSND2
        QTest::addColumn<QStringList>("rows");
        const QStringList unit1{"fmiTANFRe", "1", "fmiTANTOe", "1"};
        const QStringList cashBlock{"|開始残高||||||10,000",
                                    "2024/4/10|||4010; 001|販売金額;米|5,000||15,000",
                                    "2024/6/20|||5020|種苗費||12,000|3,000",
                                    "|計||||5,000|12,000"};
        const QStringList pettyBlock{"|開始残高||||||0",
                                     "2024/7/1|||9010|諸口|3,000||3,000",
                                     "2024/7/2|||||700||3,700",
                                     "|計||||3,700|0"};
        QTest::newRow("cash book: opening, debit, credit")
            << int(Book::Cash) << unit1 << QList<int>{0, 0, 0}
            << (QStringList{"# (2024) 本店"} + cashBlock + pettyBlock);
        QTest::newRow("cash book: しない starts at 0")
            << int(Book::Cash) << unit1 << QList<int>{1, 0, 0}
            << QStringList{"# (2024) 本店",
                           "2024/4/10|||4010; 001|販売金額;米|5,000||5,000",
                           "2024/6/20|||5020|種苗費||12,000|-7,000",
                           "|計||||5,000|12,000",
                           "2024/7/1|||9010|諸口|3,000||3,000",
                           "2024/7/2|||||700||3,700",
                           "|計||||3,700|0"};
        // Mended: the opening line carries the lines before the range's first day.
        QTest::newRow("cash book from June")
            << int(Book::Cash) << (unit1 + QStringList{"fmiYMDFRe", "20240601", "fmiYMDTOe", "20241231"})
            << QList<int>{0, 0, 0}
            << (QStringList{"# (2024) 本店", "|開始残高||||||15,000", "2024/6/20|||5020|種苗費||12,000|3,000",
                            "|計||||0|12,000"} +
                pettyBlock);
        // Mended: a group without lines in the range still shows its balance.
        QTest::newRow("cash book from September")
            << int(Book::Cash) << (unit1 + QStringList{"fmiYMDFRe", "20240901", "fmiYMDTOe", "20241231"})
            << QList<int>{0, 0, 0} << QStringList{"# (2024) 本店", "|開始残高||||||3,000", "|開始残高||||||3,700"};
        QTest::newRow("cash book, all rows of a unit without cash")
            << int(Book::Cash) << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "2"} << QList<int>{0, 1, 0}
            << QStringList{"# (2024) 第二農場", "|開始残高||||||0", "|開始残高||||||0"};
        QTest::newRow("cash book, units without cash lines print nothing")
            << int(Book::Cash) << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "3"} << QList<int>{0, 0, 0}
            << QStringList{"# (2024) 加工部門とその他", "|開始残高||||||0", "2024/4/5|||5020|種苗費||900|-900", "|計||||0|900"};

        QTest::newRow("ledger: classes 1 and 2, sub-accounts")
            << int(Book::Ledger) << (unit1 + QStringList{"fmiKMCFRe", "1010", "fmiKMCTOe", "2030"})
            << QList<int>{0, 0, 0}
            << QStringList{"# (2024) 本店",
                           "【 1010 現金 】 ||||資産の部",
                           "1010.000 |開始残高|||||10,000",
                           "1010.000 2024/4/10||4010; 001|販売金額;米|5,000||15,000",
                           "1010.000 2024/6/20||5020|種苗費||12,000|3,000",
                           "1010.000 |計|||5,000|12,000|3,000",
                           "【 1010 現金  ( 001 小口現金 )  】 ||||資産の部",
                           "1010.001 |開始残高|||||0",
                           "1010.001 2024/7/1||9010|諸口|3,000||3,000",
                           "1010.001 2024/7/2||||700||3,700",
                           "1010.001 |計|||3,700|0|3,700",
                           "【 1030 普通預金 】 ||||資産の部",
                           "1030.000 |開始残高|||||0",
                           "1030.000 2024/8/1||2030|借入金|20,000||20,000",
                           "1030.000 2024/9/1||2030|借入金||5,000|15,000",
                           "1030.000 2024/10/1||8000|区分なし||1,000|14,000",
                           "1030.000 |計|||20,000|6,000|14,000",
                           "【 2030 借入金 】 ||||負債の部",
                           "2030.000 |開始残高|||||50,000",
                           "2030.000 2024/8/1||1030|普通預金||20,000|70,000",
                           "2030.000 2024/9/1||1030|普通預金|5,000||65,000",
                           "2030.000 |計|||5,000|20,000|65,000"};
        QTest::newRow("ledger: class 0 and household accounts with activity")
            << int(Book::Ledger) << QStringList{"fmiTANFRe", "1", "fmiTANTOe", "2", "fmiKMCFRe", "8000", "fmiKMCTOe", "9191"}
            << QList<int>{0, 0, 0}
            << QStringList{"# (2024) 本店", "【 8000 区分なし 】 ", "8000.000 2024/10/1||1030|普通預金|1,000||0",
                           "8000.000 |計|||1,000|0|0", "# (2024) 第二農場",
                           "【 9099 家計外 】 ||||費用の部", "9099.000 2024/11/1||1030|普通預金|100||100", "9099.000 |計|||100|0|100",
                           "【 9100 家計費 】 ||||費用の部", "9100.000 2024/11/1||1030|普通預金|100||100", "9100.000 |計|||100|0|100",
                           "【 9190 交際娯楽費 】 ||||費用の部", "9190.000 2024/11/1||1030|普通預金|100||100", "9190.000 |計|||100|0|100",
                           "【 9191 家計外２ 】 ||||費用の部", "9191.000 2024/11/1||1030|普通預金|100||100", "9191.000 |計|||100|0|100"};
        QTest::newRow("ledger: household accounts never")
            << int(Book::Ledger) << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "2", "fmiKMCFRe", "9099", "fmiKMCTOe", "9191"}
            << QList<int>{0, 1, 1}
            << QStringList{"# (2024) 第二農場",
                           "【 9099 家計外 】 ||||費用の部", "9099.000 2024/11/1||1030|普通預金|100||100", "9099.000 |計|||100|0|100",
                           "【 9191 家計外２ 】 ||||費用の部", "9191.000 2024/11/1||1030|普通預金|100||100", "9191.000 |計|||100|0|100"};
        QTest::newRow("ledger: all rows, household accounts only with activity")
            << int(Book::Ledger) << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "2", "fmiKMCFRe", "9100", "fmiKMCTOe", "9120"}
            << QList<int>{0, 1, 0}
            << QStringList{"# (2024) 第二農場",
                           "【 9100 家計費 】 ||||費用の部", "9100.000 2024/11/1||1030|普通預金|100||100", "9100.000 |計|||100|0|100"};
        QTest::newRow("ledger: all rows, key-only line and opening line of 0")
            << int(Book::Ledger) << (unit1 + QStringList{"fmiKMCFRe", "1020", "fmiKMCTOe", "1020"}) << QList<int>{0, 1, 0}
            << QStringList{"# (2024) 本店", "【 1020 当座預金 】 ||||資産の部", "1020.000 |開始残高|||||0"};
        QTest::newRow("ledger: all rows, key-only line")
            << int(Book::Ledger) << (unit1 + QStringList{"fmiKMCFRe", "5010", "fmiKMCTOe", "5020"}) << QList<int>{0, 1, 0}
            << QStringList{"# (2024) 本店", "【 5010 租税公課 】 ||||費用の部", "5010.000 ",
                           "【 5020 種苗費 】 ||||費用の部", "5020.000 2024/6/20||1010|現金|12,000||12,000",
                           "5020.000 |計|||12,000|0|12,000"};
        // Mended: a unit that wrote only a header is closed; the next unit has a sheet of its own.
        QTest::newRow("ledger: a unit of a header only, then another unit")
            << int(Book::Ledger) << QStringList{"fmiTANFRe", "2", "fmiTANTOe", "3", "fmiKMCFRe", "5020", "fmiKMCTOe", "5020"}
            << QList<int>{0, 0, 0}
            << QStringList{"# (2024) 第二農場", "【 5020 種苗費 】 ||||費用の部", "# (2024) 加工部門とその他",
                           "【 5020 種苗費 】 ||||費用の部", "5020.000 2024/4/5||1010|現金|900||900",
                           "5020.000 |計|||900|0|900"};
    }
    void printedRows() {
        QFETCH(int, book);
        QFETCH(QStringList, criteria);
        QFETCH(QList<int>, choices);
        QFETCH(QStringList, rows);
        LedgerFixture fx(Book(book), ledgerRows());
        for (qsizetype i = 0; i + 1 < criteria.size(); i += 2) fx.set(criteria[i], criteria[i + 1]);
        fx.choose("rgbZAN", choices[0]);
        fx.choose("rgbSND1", choices[1]);
        fx.choose("rgbSND2", choices[2]);
        fx.save();
        QVERIFY2(QFile::exists(fx.path()), qPrintable(fx.prompter.texts().join('|')));
        const QStringList got = savedRows(XlsxFile(fx.path()), Book(book));
        if (got != rows) qWarning().noquote() << got.join("\n");
        QCOMPARE(got, rows);
    }
};
ZEPU_TEST_CLASS(LedgerBookTest)

#include "LedgerBookTest.moc"
