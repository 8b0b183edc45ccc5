#include "YearEndRows.h"
#include "reportscreens/ReportCriteriaScreen.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"
#include "yearend/YearEndScreen.h"

#include <QPushButton>
#include <QTest>

using namespace zepu::test;
using namespace zepu::reports;

namespace {

struct YearEndFixture : ScreenFixture<ReportCriteriaScreen> {
    explicit YearEndFixture(const TableRows& rows = {})
        : ScreenFixture(twoYears() + rows, [] { return zepu::yearend::openYearEndScreen(nullptr); }) {}
    void set(const QString& field, const QString& text) const { edit(field)->setText(text); }
};

} // namespace

class YearEndScreenTest : public QObject {
    Q_OBJECT
    TestRoot root_;
    std::unique_ptr<zepu::data::DataModule> dml_;

private slots:
    void initTestCase() {
        root_.exec(twoYears());
        dml_ = root_.openDataModule();
    }

    // Inputs "field=value;…" over the year 2025; the first faulty field and its message.
    void checks_data() {
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("field"); // empty: the checks pass
        QTest::addColumn<QString>("message");
        QTest::newRow("no year") << "fmiNENe=" << "fmiNENe" << "年度を入力して下さい";
        QTest::newRow("year of five digits") << "fmiNENe=20251" << "fmiNENe" << "年度が 4文字超え入力されています";
        QTest::newRow("unit FROM alone passes") << "fmiTANFRe=3" << "" << "";
        QTest::newRow("unit FROM too long") << "fmiTANFRe=123" << "fmiTANFRe" << "会計単位開始が 2文字超え入力されています";
        QTest::newRow("unit TO below FROM") << "fmiTANFRe=2;fmiTANTOe=1" << "fmiTANTOe" << "会計単位開始＞終了はエラーです";
        QTest::newRow("account FROM alone passes") << "fmiKMCFRe=1010" << "" << "";
        QTest::newRow("account TO below FROM") << "fmiKMCFRe=2010;fmiKMCTOe=1010" << "fmiKMCTOe" << "科目開始＞終了はエラーです";
        QTest::newRow("sub-account FROM 0 needs the account FROM")
            << "fmiHKCFRe=0" << "fmiHKCFRe" << "補助科目開始の指定は借方科目コード開始も入力して下さい";
        QTest::newRow("sub-account TO needs the account TO")
            << "fmiKMCFRe=1010;fmiHKCTOe=1" << "fmiHKCTOe" << "補助科目終了の指定は借方科目コード終了も入力して下さい";
        QTest::newRow("sub-account FROM alone passes") << "fmiKMCFRe=1020;fmiHKCFRe=1" << "" << "";
        QTest::newRow("sub-account TO below FROM")
            << "fmiKMCFRe=1020;fmiKMCTOe=1020;fmiHKCFRe=2;fmiHKCTOe=1" << "fmiHKCTOe" << "補助科目開始＞終了はエラーです";
    }
    void checks() {
        QFETCH(QString, inputs);
        QFETCH(QString, field);
        QFETCH(QString, message);
        QHash<QString, QString> texts{{QStringLiteral("fmiNENe"), QStringLiteral("2025")}};
        for (const QString& pair : inputs.split(QLatin1Char(';'))) texts.insert(pair.section('=', 0, 0), pair.section('=', 1));
        const auto fault = Criteria::check(zepu::yearend::yearEndCriteria(),
                                           {[&](const QString& f) { return texts.value(f); }, [](const QString&, const QString&) {}});
        QCOMPARE(fault ? fault->field : QString(), field);
        QCOMPARE(fault ? fault->message : QString(), message);
    }

    // The proposed year is the year after the processing year; without its record the year is empty
    // and takes the focus. No hint on the message line.
    void newScreen_data() {
        QTest::addColumn<TableRows>("rows");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("focus");
        QTest::newRow("processing year 2026") << TableRows() << "2027" << "fmiTANFRe";
        QTest::newRow("no processing year") << TableRows("DELETE FROM ACN1A WHERE AGTYP=1") << "" << "fmiNENe";
    }
    void newScreen() {
        QFETCH(TableRows, rows);
        QFETCH(QString, year);
        QFETCH(QString, focus);
        YearEndFixture fx(rows);
        QCOMPARE(fx.screen->objectName(), QStringLiteral("AU1010FRM"));
        QCOMPARE(fx.screen->windowTitle(), QStringLiteral("科目残高更新"));
        QCOMPARE(fx.edit("fmiNENe")->text(), year);
        QCOMPARE(fx.focusName(), focus);
        QCOMPARE(fx.screen->choice("rgbSND"), 0);
        QCOMPARE(fx.screen->messageLine(), QString());
        QVERIFY(!fx.screen->functionButton(12)->isEnabled());
    }

    // F1 on a bound searches it: a pick moves on, none puts "0" and keeps the focus; the last
    // sub-account bound keeps the focus after a pick. F1 elsewhere opens the voucher list, which left
    // with F12 copies the lower unit bound into the upper one and empties the account bounds.
    void f1Picks() {
        YearEndFixture fx;
        fx.edit("fmiTANFRe")->setFocus();
        pickInSearch(QStringLiteral("会計単位"), QStringLiteral("none"));
        fx.key(Qt::Key_F1);
        QCOMPARE(fx.edit("fmiTANFRe")->text(), QStringLiteral("0"));
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTANFRe"));
        pickInSearch(QStringLiteral("会計単位"), QStringLiteral("2"));
        fx.key(Qt::Key_F1);
        QCOMPARE(fx.edit("fmiTANFRe")->text(), QStringLiteral("2"));
        QCOMPARE(fx.edit("fmoTANFRe")->text(), QStringLiteral("第二農場"));
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTANTOe"));
        fx.set("fmiKMCTOe", "1020");
        fx.edit("fmiHKCTOe")->setFocus();
        pickInSearch(QStringLiteral("補助科目"), QStringLiteral("2"));
        fx.key(Qt::Key_F1);
        QCOMPARE(fx.edit("fmiHKCTOe")->text(), QStringLiteral("2"));
        QCOMPARE(fx.edit("fmoHKCTOe")->text(), QStringLiteral("銀行"));
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiHKCTOe"));

        fx.set("fmiNENe", "2025");
        fx.edit("fmiNENe")->setFocus();
        onModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_F12); });
        fx.key(Qt::Key_F1);
        QCOMPARE(fx.edit("fmiNENe")->text(), QStringLiteral("2025"));
        QCOMPARE(fx.edit("fmiTANTOe")->text(), QStringLiteral("2"));
        QCOMPARE(fx.edit("fmoTANTOe")->text(), QStringLiteral("第二農場"));
        QCOMPARE(fx.edit("fmiKMCTOe")->text(), QString());
        QCOMPARE(fx.edit("fmiHKCTOe")->text(), QString());
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiKMCFRe"));
    }

    // Enter on the last bound checks and asks; Yes runs the carry-forward with its progress, No and
    // a stop at the progress window leave the balances as they were. The fields keep their values.
    void confirmedRun_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("status");
        QTest::newRow("yes") << true << 0 << 10 << "更新処理が終了しました";
        QTest::newRow("no") << false << 0 << 0 << "";
        QTest::newRow("stopped") << true << 3 << 0 << "更新を取り消しました";
    }
    void confirmedRun() {
        QFETCH(bool, yes);
        QFETCH(int, cancelAt);
        QFETCH(int, rows);
        QFETCH(QString, status);
        YearEndFixture fx;
        fx.prompter.answers << (yes ? zepu::platform::Answer::Yes : zepu::platform::Answer::No);
        fx.prompter.cancelAtProgress = cancelAt;
        fx.set("fmiNENe", "2025");
        fx.set("fmiTANFRe", "1");
        fx.set("fmiTANTOe", "1");
        fx.enter("fmiHKCTOe", {});
        QCOMPARE(fx.prompter.shown.size(), 1);
        QCOMPARE(fx.prompter.shown.at(0).caption, QStringLiteral("更新の確認"));
        QCOMPARE(fx.prompter.shown.at(0).text, QStringLiteral("更新してもよいですか？"));
        QCOMPARE(fx.root.value("SELECT COUNT(*) FROM AKMZA WHERE AENEN=2025").toInt(), rows);
        QCOMPARE(fx.screen->messageLine(), status);
        QCOMPARE(fx.edit("fmiTANTOe")->text(), QStringLiteral("1"));
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTANFRe"));
        if (yes) QCOMPARE(fx.prompter.progressTexts.value(0), QStringLiteral("更新対象を抽出中です"));
        QCOMPARE(fx.prompter.progressShowing, false);
    }

    // A failed run shows its messages and the error's own text, changes nothing, keeps the last
    // progress text and waits in the confirmation: F13 asks again, F12 goes back to the criteria.
    void failedRunWaitsInTheConfirmation() {
        YearEndFixture fx(TableRows("CREATE TRIGGER refuse BEFORE INSERT ON AKMZA WHEN NEW.AEKMC=3010 BEGIN SELECT RAISE(ABORT,'refused'); END"));
        using zepu::platform::Answer;
        fx.prompter.answers << Answer::Yes << Answer::Ok << Answer::Ok << Answer::Ok << Answer::No; // the boxes answer too
        fx.set("fmiNENe", "2025");
        fx.enter("fmiHKCTOe", {});
        QCOMPARE(fx.prompter.texts(), (QStringList{"更新してもよいですか？", "[201]会計データを取得時にエラーが発生しました",
                                                   "[201]科目残高更新時にエラーが発生しました", "refused."}));
        QCOMPARE(fx.root.value("SELECT COUNT(*) FROM AKMZA WHERE AENEN=2025").toInt(), 0);
        QCOMPARE(fx.screen->messageLine(), QStringLiteral("更新の処理中です  8件目"));
        QVERIFY(fx.screen->functionButton(12)->isEnabled());
        fx.key(Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(fx.prompter.texts().size(), 5);
        QCOMPARE(fx.prompter.texts().last(), QStringLiteral("更新してもよいですか？"));
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTANFRe"));
    }
};

ZEPU_TEST_CLASS(YearEndScreenTest)
#include "YearEndScreenTest.moc"
