#include "BookFixture.h"

#include "platform/AppError.h"
#include "reportscreens/JournalBookScreen.h"
#include "reportscreens/LedgerScreens.h"
#include "screens/CriteriaChecks.h"
#include "support/GridProbe.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zepu::test;
using namespace zepu::screens;
using namespace zepu::reportscreens;

namespace {

// The journal book's checks over texts given as "field=value;field=value", the year 2026 unless
// given; the names the checks show are kept.
struct Checked {
    QHash<QString, QString> texts;
    QHash<QString, QString> names;
    std::optional<CriteriaFault> fault;

    explicit Checked(const QString& inputs) {
        texts.insert(QStringLiteral("fmiNENe"), QStringLiteral("2026"));
        for (const QString& pair : inputs.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            texts.insert(pair.left(eq), pair.mid(eq + 1));
        }
        fault = Criteria::check(journalBookCriteria(), access());
    }
    CriteriaAccess access() {
        return {[this](const QString& f) { return texts.value(f); },
                [this](const QString& box, const QString& name) { names.insert(box, name); }};
    }
};

} // namespace

class CriteriaChecksTest : public QObject {
    Q_OBJECT
    TestRoot root_;
    std::unique_ptr<zepu::data::DataModule> dml_;

private slots:
    void initTestCase() {
        root_.exec(bookMasters());
        dml_ = root_.openDataModule();
    }

    void firstFaultIsMarked_data() {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("field"); // empty: the checks pass
        QTest::addColumn<QString>("message");
        QTest::newRow("no year") << "fmiNENe="
                                 << "fmiNENe"
                                 << "年度を入力して下さい";
        QTest::newRow("year 0") << "fmiNENe=0"
                                << "fmiNENe"
                                << "年度を入力して下さい";
        QTest::newRow("year of five digits") << "fmiNENe=20261"
                                             << "fmiNENe"
                                             << "年度が 4文字超え入力されています";
        QTest::newRow("nothing but the year") << ""
                                              << ""
                                              << "";
        QTest::newRow("unit FROM without TO") << "fmiTANFRe=3"
                                              << "fmiTANTOe"
                                              << "会計単位終了は数値で入力して下さい";
        QTest::newRow("unit TO 0") << "fmiTANFRe=3;fmiTANTOe=0"
                                   << "fmiTANTOe"
                                   << "会計単位開始＞終了はエラーです";
        QTest::newRow("unit TO only") << "fmiTANTOe=5"
                                      << ""
                                      << "";
        QTest::newRow("unit of three digits") << "fmiTANFRe=100"
                                              << "fmiTANFRe"
                                              << "会計単位開始が 2文字超え入力されています";
        QTest::newRow("voucher not a number") << "fmiTNOFRe=1;fmiTNOTOe=x"
                                              << "fmiTNOTOe"
                                              << "取引NO終了は数値で入力して下さい";
        QTest::newRow("account FROM without TO") << "fmiKMC1FRe=1010"
                                                 << "fmiKMC1TOe"
                                                 << "借方科目開始＞終了はエラーです";
        QTest::newRow("description without unit FROM")
            << "fmiTKCFRe=10"
            << "fmiTKCFRe"
            << "摘要コード開始の指定は会計単位開始も入力して下さい";
        QTest::newRow("description TO without unit TO")
            << "fmiTKCTOe=10"
            << "fmiTKCTOe"
            << "摘要コード終了の指定は会計単位終了も入力して下さい";
        QTest::newRow("sub-account 0 without account")
            << "fmiHKC1FRe=0"
            << "fmiHKC1FRe"
            << "借方補助科目開始の指定は借方科目コード開始も入力して下さい";
        QTest::newRow("credit sub-account TO without account TO")
            << "fmiKMC2FRe=1010;fmiKMC2TOe=;fmiHKC2TOe=5"
            << "fmiKMC2TOe"
            << "貸方科目開始＞終了はエラーです";
        QTest::newRow("credit sub-account range") << "fmiKMC2FRe=1010;fmiKMC2TOe=1010;fmiHKC2TOe=5"
                                                  << ""
                                                  << "";
        QTest::newRow("30 February") << "fmiYMDFRe=20240230"
                                     << "fmiYMDFRe"
                                     << "日付開始で2月は29日までで入力して下さい";
        QTest::newRow("29 February of a leap year") << "fmiYMDFRe=20240229;fmiYMDTOe=20240229"
                                                    << ""
                                                    << "";
        // Mended: a day the calendar lacks, or a seventh digit alone, is refused.
        QTest::newRow("29 February of a common year") << "fmiYMDFRe=20230229"
                                                      << "fmiYMDFRe"
                                                      << "日付開始の日を正しく入力して下さい";
        QTest::newRow("seven digits") << "fmiYMDFRe=2024041"
                                      << "fmiYMDFRe"
                                      << "日付開始の日を正しく入力して下さい";
        QTest::newRow("month 13") << "fmiYMDFRe=20241301"
                                  << "fmiYMDFRe"
                                  << "日付開始の月を正しく入力して下さい";
        QTest::newRow("31 April") << "fmiYMDFRe=20240431"
                                  << "fmiYMDFRe"
                                  << "日付開始で4月は30日までで入力して下さい";
        QTest::newRow("31 June in the TO") << "fmiYMDTOe=20240631"
                                           << "fmiYMDTOe"
                                           << "日付終了で6月は30日までで入力して下さい";
        QTest::newRow("dates reversed") << "fmiYMDFRe=20240601;fmiYMDTOe=20240531"
                                        << "fmiYMDTOe"
                                        << "日付開始＞終了はエラーです";
        QTest::newRow("date TO empty") << "fmiYMDFRe=20240601"
                                       << "fmiYMDTOe"
                                       << "日付終了はは数値で入力して下さい";
        QTest::newRow("negative amount FROM") << "fmiKINFRe=-5000;fmiKINTOe=100"
                                              << ""
                                              << "";
        QTest::newRow("amounts reversed") << "fmiKINFRe=100;fmiKINTOe=-5"
                                          << "fmiKINTOe"
                                          << "金額開始＞終了はエラーです";
        QTest::newRow("amount of nine digits") << "fmiKINFRe=123456789"
                                               << "fmiKINFRe"
                                               << "金額開始が 8文字超え入力されています";
        QTest::newRow("memos reversed") << "fmiMEMFRe=b;fmiMEMTOe=a"
                                        << "fmiMEMTOe"
                                        << "メモ開始＞終了はエラーです";
        QTest::newRow("memo FROM only") << "fmiMEMFRe=a"
                                        << "fmiMEMTOe"
                                        << "メモ開始＞終了はエラーです";
        QTest::newRow("memo of 52 bytes") << "fmiMEMFRe=" + QString(26, QChar(0x3042)) << "fmiMEMFRe"
                                          << "メモ開始が 漢字25文字(50文字)超え入力されています";
        // Mended: memo bounds in the database's order (code points), where CP932 puts Ａ before あ.
        QTest::newRow("memo in the stored order") << QStringLiteral("fmiMEMFRe=あ;fmiMEMTOe=Ａ") << ""
                                                  << "";
        // The fields read 32-bit integers with ASCII blanks only: a credit account FROM past 32 bits is
        // no integer and counts as not given; an amount after an ideographic blank is no number.
        QTest::newRow("credit account FROM past 32 bits") << "fmiKMC2FRe=99999999999"
                                                          << ""
                                                          << "";
        QTest::newRow("amount after an ideographic blank")
            << QStringLiteral("fmiKINFRe=\u30005;fmiKINTOe=9") << "fmiKINFRe"
            << "金額開始は数値で入力して下さい";
        QTest::newRow("first of several faults") << "fmiNENe=;fmiTANFRe=3;fmiKINFRe=x"
                                                 << "fmiNENe"
                                                 << "年度を入力して下さい";
    }
    void firstFaultIsMarked() {
        QFETCH(QString, inputs);
        QFETCH(QString, field);
        QFETCH(QString, message);
        const Checked c(inputs);
        QCOMPARE(c.fault ? c.fault->field : QString(), field);
        QCOMPARE(c.fault ? c.fault->message : QString(), message);
    }

    // The checks show the names of valid codes: the description under the unit FROM, the
    // sub-account under its account; a code without a row leaves its box empty.
    void checksShowNames() {
        const Checked c(QStringLiteral("fmiTANFRe=1;fmiTANTOe=2;fmiTKCFRe=10;fmiTKCTOe=10;"
                                       "fmiKMC1FRe=1010;fmiKMC1TOe=1010;fmiHKC1FRe=1;fmiHKC1TOe=9"));
        QVERIFY(!c.fault);
        QCOMPARE(c.names.value("fmoTANFRe"), QStringLiteral("本店"));
        QCOMPARE(c.names.value("fmoTANTOe"), QStringLiteral("第二農場"));
        QCOMPARE(c.names.value("fmoTKCFRe"), QStringLiteral("肥料の購入"));
        QCOMPARE(c.names.value("fmoTKCTOe"), QString()); // unit 2 has no description 10
        QCOMPARE(c.names.value("fmoKMC1FRe"), QStringLiteral("現金"));
        QCOMPARE(c.names.value("fmoHKC1FRe"), QStringLiteral("小口現金"));
        QCOMPARE(c.names.value("fmoHKC1TOe"), QString());
    }

    // A look-up that fails carries the check's numbered message.
    void failingLookUpCarriesItsNumber() {
        root_.exec("ALTER TABLE ATKJA RENAME TO ATKJA_GONE");
        try {
            Checked c(QStringLiteral("fmiTANFRe=1;fmiTANTOe=1;fmiTKCFRe=10"));
            root_.exec("ALTER TABLE ATKJA_GONE RENAME TO ATKJA");
            QFAIL("no error");
        } catch (const zepu::AppError& e) {
            root_.exec("ALTER TABLE ATKJA_GONE RENAME TO ATKJA");
            QCOMPARE(e.messages(), QStringList{"[8018]摘要コード開始のチェックでエラーが発生しました"});
        }
    }
};
ZEPU_TEST_CLASS(CriteriaChecksTest)

// The criteria screen driven by keys: its first state, the check run on Enter in the memo TO and on
// F13, the F1 searches.
class ReportCriteriaScreenTest : public QObject {
    Q_OBJECT
private slots:
    void newScreen() {
        JournalBookFixture fx({});
        QCOMPARE(fx.screen->objectName(), QStringLiteral("AP1010FRM"));
        QCOMPARE(fx.screen->windowTitle(), QStringLiteral("仕訳帳"));
        QCOMPARE(fx.edit("fmiNENe")->text(), QStringLiteral("2026"));
        QCOMPARE(fx.focusName(), QStringLiteral("fmiTANFRe"));
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("無指定は全件対象となります"));
        QCOMPARE(fx.screen->choice("rgbPRT"), 0);
        QCOMPARE(fx.screen->choice("rgbJUN"), 0);
        QVERIFY(!fx.screen->functionButton(12)->isEnabled());
        QCOMPARE(fx.screen->taxSetting(), 1);
    }

    // Enter on the memo TO runs the checks; Tab does not. Only the first fault is marked, with the
    // focus on it; nothing is asked.
    void enterOnTheLastCriterionChecks() {
        JournalBookFixture fx({});
        fx.set("fmiTANFRe", "3");
        fx.set("fmiYMDFRe", "20241301");
        retype(fx.edit("fmiMEMTOe"), {});
        fx.key(Qt::Key_Tab);
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("無指定は全件対象となります"));
        fx.enter("fmiMEMTOe", {});
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("会計単位終了は数値で入力して下さい"));
        QCOMPARE(fx.focusName(), QStringLiteral("fmiTANTOe"));
        QVERIFY(fx.prompter.shown.isEmpty());
        fx.set("fmiTANTOe", "3");
        fx.next();
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("日付開始の月を正しく入力して下さい"));
        QCOMPARE(fx.focusName(), QStringLiteral("fmiYMDFRe"));
    }

    // Leaving a code field shows its name; leaving it for a function button does not.
    void leavingACodeFieldShowsItsName() {
        JournalBookFixture fx({});
        retype(fx.edit("fmiTANFRe"), "2");
        fx.key(Qt::Key_Tab);
        QCOMPARE(fx.edit("fmoTANFRe")->text(), QStringLiteral("第二農場"));
        QCOMPARE(fx.screen->lastKey().text(), QStringLiteral("TANFR"));
        retype(fx.edit("fmiKMC1FRe"), "1010");
        fx.screen->functionButton(13)->setFocus(Qt::MouseFocusReason);
        QCOMPARE(fx.edit("fmoKMC1FRe")->text(), QString());
    }

    // F1 on a code field searches it; F1 elsewhere opens the voucher list and, closed without a pick,
    // clears the criteria but the year and fills unit and voucher ranges with what was passed.
    void f1SearchesTheFieldOrTheVouchers() {
        JournalBookFixture fx(bookVoucher(2, 7, 20240401, 1, 1));
        fx.edit("fmiTANTOe")->setFocus();
        pickInSearch(QStringLiteral("会計単位"), QStringLiteral("2"));
        fx.key(Qt::Key_F1);
        QCOMPARE(fx.edit("fmiTANTOe")->text(), QStringLiteral("2"));
        QCOMPARE(fx.edit("fmoTANTOe")->text(), QStringLiteral("第二農場"));
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTNOFRe"));

        fx.set("fmiYMDFRe", "20240401");
        fx.set("fmiTANFRe", "");
        fx.edit("fmiNENe")->setFocus();
        QString caption;
        onModal([&caption](QWidget* dialog) {
            caption = dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_F12);
        });
        fx.key(Qt::Key_F1);
        QCOMPARE(caption, QStringLiteral("会計データ検索"));
        QCOMPARE(fx.edit("fmiNENe")->text(), QStringLiteral("2026"));
        QCOMPARE(fx.edit("fmiTANFRe")->text(), QStringLiteral("0"));
        QCOMPARE(fx.edit("fmiTANTOe")->text(), QStringLiteral("0"));
        QCOMPARE(fx.edit("fmoTANTOe")->text(), QString());
        QCOMPARE(fx.edit("fmiTNOTOe")->text(), QStringLiteral("0"));
        QCOMPARE(fx.edit("fmiYMDFRe")->text(), QString());
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTANFRe"));
    }

    // A radio group that is a tab stop is one: Tab reaches its chosen item and no other, and the
    // arrow keys move the choice and the stop within it. The other groups are no tab stops.
    void radioGroupIsOneTabStop_data() {
        QTest::addColumn<int>("book"); // 0 journal book, 1 general ledger
        QTest::newRow("journal book") << 0;
        QTest::newRow("general ledger") << 1;
    }
    void radioGroupIsOneTabStop() {
        QFETCH(int, book);
        BookScreenFixture fx(
            {},
            [book] { return book == 0 ? openJournalBookScreen(nullptr) : openGeneralLedgerScreen(nullptr); },
            QStringLiteral("AP1010XL"));
        // The radio items ("group:item") Tab stops at in one round of the criteria panel, from the year.
        const auto stops = [&fx] { return tabRound(fx.edit("fmiNENe")).filter(QStringLiteral(":")); };
        QCOMPARE(stops(), QStringList{"rgbPRT:印刷"});
        fx.edit("fmiMEMTOe")->setFocus();
        while (!qobject_cast<QRadioButton*>(QApplication::focusWidget()))
            fx.key(Qt::Key_Tab);
        fx.key(Qt::Key_Down);
        QCOMPARE(fx.screen->choice("rgbPRT"), 1);
        QCOMPARE(stops(), QStringList{"rgbPRT:EXCEL"});
    }
};
ZEPU_TEST_CLASS(ReportCriteriaScreenTest)

#include "CriteriaChecksTest.moc"
