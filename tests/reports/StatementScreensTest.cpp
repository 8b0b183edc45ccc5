/*
 * Tests the criteria screens of three statements. A fixture opens the screen chosen by form name
 * over a book, types criteria given as "field=value" pairs, then calls next(). Each test reads the
 * prompter's shown texts, the message line and the focused field. The table-driven test checks
 * that only the first failing criterion is reported and focused, and that passing criteria reach
 * the print question, answered No. Other tests cover each screen's opening state and Tab order,
 * and that a voucher pick keeps the option choices.
 */
#include "BookFixture.h"

#include "reportscreens/StatementScreens.h"
#include "screens/CriteriaChecks.h"
#include "support/GridProbe.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QTest>

using namespace zepu::test;
using namespace zepu::screens;
using namespace zepu::reportscreens;

namespace {

// The statement screens by form name.
CriteriaScreen* openStatement(const QString& form) {
    // Any form other than the two named here, including "AP6010FRM" or an unknown name, falls
    // through to the blue-return screen.
    if (form == QLatin1String("AP4010FRM")) return openTrialBalanceScreen(nullptr);
    if (form == QLatin1String("AP5010FRM")) return openIncomeTrendScreen(nullptr);
    return openBlueReturnScreen(nullptr);
}

struct StatementScreenFixture : BookScreenFixture {
    // The lambda captures `form` by value, so it stays valid after this constructor returns.
    // `rows` defaults to an empty book.
    StatementScreenFixture(const QString& form, const TableRows& rows = {})
        : BookScreenFixture(
              rows, [form] { return openStatement(form); }, QStringLiteral("AP1010XL")) {}
    // Types the criteria given as "field=value;…" and runs the checks with F13.
    void check(const QString& inputs) {
        // SkipEmptyParts makes an empty `inputs` type nothing, as the "every range empty" row
        // needs, and a trailing ';' is ignored.
        for (const QString& pair : inputs.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // For "fmiNENe=0", eq is 7, giving field "fmiNENe" and value "0". A pair without '='
            // gives -1, so left() and mid() both return the whole pair.
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            set(pair.left(eq), pair.mid(eq + 1));
        }
        // The checks run only after every field is set, so they see all typed values together.
        next();
    }
};

} // namespace

// The criteria screens of the trial balance, the trend and the blue-return statements: one design,
// their own options.
class StatementScreensTest : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the typed criteria, the field expected to hold the focus and the message line
    // shown.
    void firstFaultIsMarked_data() {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("field"); // empty: the checks pass and the run is asked for
        QTest::addColumn<QString>("message");
        // Typing an empty year overrides the default year the screen opens with.
        QTest::newRow("no year") << "fmiNENe="
                                 << "fmiNENe"
                                 << "年度を入力して下さい";
        QTest::newRow("year 0") << "fmiNENe=0"
                                << "fmiNENe"
                                << "年度を入力して下さい";
        QTest::newRow("year of five digits") << "fmiNENe=20261"
                                             << "fmiNENe"
                                             << "年度が 4文字超え入力されています";
        // With nothing typed, the year keeps its default and all empty ranges pass.
        QTest::newRow("every range empty") << ""
                                           << ""
                                           << "";
        // A FROM without its TO is reported on the TO field, but a TO alone passes, as the next
        // row shows.
        QTest::newRow("unit FROM without TO") << "fmiTANFRe=3"
                                              << "fmiTANTOe"
                                              << "会計単位終了は数値で入力して下さい";
        QTest::newRow("unit TO only") << "fmiTANTOe=3"
                                      << ""
                                      << "";
        QTest::newRow("units reversed") << "fmiTANFRe=5;fmiTANTOe=3"
                                        << "fmiTANTOe"
                                        << "会計単位開始＞終了はエラーです";
        QTest::newRow("account FROM without TO") << "fmiKMCFRe=1010"
                                                 << "fmiKMCTOe"
                                                 << "科目終了は数値で入力して下さい";
        QTest::newRow("accounts reversed") << "fmiKMCFRe=5110;fmiKMCTOe=1010"
                                           << "fmiKMCTOe"
                                           << "科目開始＞終了はエラーです";
        // A sub-account FROM of 0 is faulted on itself here because the account range is empty. In
        // the row at 87 the account range is given, so the fault moves to the sub-account TO.
        QTest::newRow("sub-account FROM without its account")
            << "fmiHKCFRe=0"
            << "fmiHKCFRe"
            << "補助科目開始の指定は借方科目コード開始も入力して下さい";
        QTest::newRow("sub-account TO without its account")
            << "fmiHKCTOe=5"
            << "fmiHKCTOe"
            << "補助科目終了の指定は借方科目コード終了も入力して下さい";
        QTest::newRow("sub-account FROM 0 without TO") << "fmiKMCFRe=1010;fmiKMCTOe=1010;fmiHKCFRe=0"
                                                       << "fmiHKCTOe"
                                                       << "補助科目終了は数値で入力して下さい";
        // The date fault names the month's last day: 20260230 is refused as February, 20260431 as
        // April.
        QTest::newRow("30 February") << "fmiYMDFRe=20260230"
                                     << "fmiYMDFRe"
                                     << "日付開始で2月は29日までで入力して下さい";
        QTest::newRow("31 April") << "fmiYMDFRe=20260431"
                                  << "fmiYMDFRe"
                                  << "日付開始で4月は30日までで入力して下さい";
        // 2026041 has seven digits, so the day cannot be read and the fault is on the day.
        QTest::newRow("seven digits") << "fmiYMDFRe=2026041"
                                      << "fmiYMDFRe"
                                      << "日付開始の日を正しく入力して下さい";
        QTest::newRow("date TO of seven digits") << "fmiYMDFRe=20260401;fmiYMDTOe=2026043"
                                                 << "fmiYMDTOe"
                                                 << "日付終了の日を正しく入力して下さい";
        QTest::newRow("dates a month reversed") << "fmiYMDFRe=20260501;fmiYMDTOe=20260401"
                                                << "fmiYMDTOe"
                                                << "日付開始＞終了はエラーです";
        // Dates outside the typed year pass these checks.
        QTest::newRow("a date of another year") << "fmiYMDFRe=20250101;fmiYMDTOe=20271231"
                                                << ""
                                                << "";
        // Three faults are typed, and only the year fault, the first checked, is reported and
        // focused.
        QTest::newRow("first of several faults") << "fmiNENe=20261;fmiTANFRe=3;fmiYMDFRe=20260230"
                                                 << "fmiNENe"
                                                 << "年度が 4文字超え入力されています";
        // Mended: account rows carry sub-account 0 only, so this range would select nothing.
        QTest::newRow("account mode with a sub-account from 1")
            << "fmiKMCFRe=1010;fmiKMCTOe=1010;fmiHKCFRe=1;fmiHKCTOe=5"
            << "fmiHKCFRe"
            << "集計単位が科目の時は補助科目開始に0を入力して下さい";
        // In account mode a sub-account range starting at 0 passes, unlike the range from 1 above.
        QTest::newRow("account mode with sub-accounts from 0")
            << "fmiKMCFRe=1010;fmiKMCTOe=1010;fmiHKCFRe=0;fmiHKCTOe=5"
            << ""
            << "";
    }
    void firstFaultIsMarked() {
        QFETCH(QString, inputs);
        QFETCH(QString, field);
        QFETCH(QString, message);
        // Every row runs on the trial balance screen.
        StatementScreenFixture fx(QStringLiteral("AP4010FRM"));
        // The No is queued before the checks, so the print question has an answer ready when it
        // appears.
        fx.prompter.answers.enqueue(zepu::platform::Answer::No);
        fx.check(inputs);
        // An empty field means no fault: the print question must be the only prompt, and the
        // message line shows the opening hint again.
        if (field.isEmpty()) {
            QCOMPARE(fx.prompter.texts(), QStringList{"印刷してもよいですか？"});
            QCOMPARE(fx.screen->messageLine(), QStringLiteral("無指定は全件対象となります"));
            return;
        }
        // On a fault, no prompt is shown at all.
        QVERIFY(fx.prompter.shown.isEmpty());
        QCOMPARE(fx.screen->messageLine(), message);
        QCOMPARE(fx.focusName(), field);
    }

    // In sub-account mode a sub-account range from 1 is what the user means.
    void subAccountModeTakesASubAccountRange() {
        StatementScreenFixture fx(QStringLiteral("AP5010FRM"));
        // Option 1 of rgbSUM switches away from the account mode the screens open with, so the
        // same range faulted in the table passes here.
        fx.choose("rgbSUM", 1);
        fx.prompter.answers.enqueue(zepu::platform::Answer::No);
        fx.check(QStringLiteral("fmiKMCFRe=1010;fmiKMCTOe=1010;fmiHKCFRe=1;fmiHKCTOe=5"));
        QCOMPARE(fx.prompter.texts(), QStringList{"印刷してもよいですか？"});
    }

    // Each screen opens with the processing year, its caption and its own option defaults, and Tab
    // goes through the ranges, every option group once, then the year.
    void newScreen_data() {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("options"); // the option stops Tab reaches, in order
        // Each stop is named "group:text" for the focused radio button, or "name:text" for a
        // checkbox.
        const QStringList rows{"rgbPRT:印刷", "rgbSUM:科目", "rgbSND1:実績あり", "rgbSND2:印刷しない"};
        QTest::newRow("trial balance") << "AP4010FRM"
                                       << "残高試算表" << rows;
        QTest::newRow("trend") << "AP5010FRM"
                               << "収支推移表" << rows;
        QTest::newRow("blue return") << "AP6010FRM"
                                     << "青色申告決算書"
                                     << QStringList{"rgbPRT:印刷",         "chbSND11:損益計算書",
                                                    "chbSND12:収益内訳書", "chbSND13:減価償却計算書",
                                                    "chbSND14:貸借対照表", "rgbSND2:計算シート作成"};
    }
    void newScreen() {
        QFETCH(QString, form);
        QFETCH(QString, caption);
        QFETCH(QStringList, options);
        StatementScreenFixture fx(form);
        QCOMPARE(fx.screen->objectName(), form);
        QCOMPARE(fx.screen->windowTitle(), caption);
        QCOMPARE(fx.edit("fmiNENe")->text(), QStringLiteral("2026"));
        QCOMPARE(fx.focusName(), QStringLiteral("fmiTANFRe"));
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("無指定は全件対象となります"));
        QStringList fields, stops;
        // The 30-step bound ends the walk even if Tab never reaches the year field.
        for (int i = 0; i < 30; ++i) {
            QWidget* w = QApplication::focusWidget();
            // Tab stops on one radio button per group, so a group is named by the button's parent
            // and the text of that button.
            if (auto* b = qobject_cast<QRadioButton*>(w))
                stops << b->parentWidget()->objectName() + ":" + b->text();
            else if (auto* c = qobject_cast<QCheckBox*>(w))
                stops << c->objectName() + ":" + c->text();
            else
                fields << w->objectName();
            // The year field is recorded before the break, so it ends the field list.
            if (w->objectName() == QLatin1String("fmiNENe")) break;
            fx.key(Qt::Key_Tab);
        }
        QCOMPARE(fields, (QStringList{"fmiTANFRe", "fmiTANTOe", "fmiKMCFRe", "fmiKMCTOe", "fmiHKCFRe",
                                      "fmiHKCTOe", "fmiYMDFRe", "fmiYMDTOe", "fmiNENe"}));
        QCOMPARE(stops, options);
        // Every checkbox on the screen must start ticked.
        for (QCheckBox* c : fx.screen->findChildren<QCheckBox*>())
            QVERIFY(fx.screen->ticked(c->objectName()));
    }

    // The options keep the user's choice through a voucher pick, which clears the ranges and puts the
    // focus on the account range.
    void voucherPickKeepsTheOptions() {
        // The book holds one voucher for the search to find.
        StatementScreenFixture fx(QStringLiteral("AP4010FRM"), bookVoucher(2, 7, 20260401, 1, 1));
        // The option is chosen before the pick, so the test can check that the pick keeps it.
        fx.choose("rgbSND2", 0);
        fx.set("fmiYMDFRe", "20260401");
        fx.set("fmiTANFRe", "2");
        fx.edit("fmiNENe")->setFocus();
        // The search answer is arranged before F1 is pressed.
        pickInSearch(QStringLiteral("取引NO"), QStringLiteral("7"));
        fx.key(Qt::Key_F1);
        // The unit range is filled from the picked voucher, while the date typed earlier is
        // cleared.
        QCOMPARE(fx.edit("fmiTANFRe")->text(), QStringLiteral("2"));
        QCOMPARE(fx.edit("fmiTANTOe")->text(), QStringLiteral("2"));
        QCOMPARE(fx.edit("fmoTANTOe")->text(), QStringLiteral("第二農場"));
        QCOMPARE(fx.edit("fmiYMDFRe")->text(), QString());
        QCOMPARE(fx.screen->choice("rgbSND2"), 0);
        // QTRY_COMPARE keeps the event loop running until the focus reaches the account range.
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiKMCFRe"));
    }
};
ZEPU_TEST_CLASS(StatementScreensTest)

#include "StatementScreensTest.moc"
