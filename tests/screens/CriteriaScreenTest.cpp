// The criteria screen base on its own, with no report engine behind it: a screen of one unit range
// declared here, whose run hands back an outcome the test chooses.
#include "screens/CriteriaScreen.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zepu::screens;
using namespace zepu::test;

Q_DECLARE_METATYPE(zepu::screens::RunOutcome)

namespace {

// What the declared run was handed, and how it ends.
struct RunProbe {
    RunOutcome outcome = RunOutcome::Done;
    int runs = 0;
    int year = 0;
    zepu::data::CodeRange units{};
    QString caption{};
};

struct ProbeFixture : ScreenFixture<CriteriaScreen> {
    explicit ProbeFixture(RunProbe& probe)
        : ScreenFixture(unitRows({{1, "本店"}, {2, "第二農場"}}), [&probe] {
              CriteriaDeclaration d;
              d.formName = QStringLiteral("ZZ9010FRM");
              d.caption = QStringLiteral("試験帳票");
              d.fields.ranges = {CriteriaRows::unit()};
              d.texts.hint = {}; // the message line keeps what the run left
              d.report = [&probe](const CriteriaScreen& s, const RunDisplay& display) {
                  ++probe.runs;
                  probe.year = s.year();
                  probe.units = s.range("fmiTANFRe", "fmiTANTOe");
                  probe.caption = display.progressCaption;
                  return probe.outcome;
              };
              return CriteriaScreen::open(std::move(d), nullptr);
          }) {}
};

} // namespace

class CriteriaScreenTest : public QObject {
    Q_OBJECT
private slots:
    // A confirmed run gets the criteria typed as the fields hold them and the screen's caption for
    // its progress; "nothing selected" is said in a box, a finished run on the message line.
    void runOutcomeIsShown_data() {
        QTest::addColumn<RunOutcome>("outcome");
        QTest::addColumn<QStringList>("shown"); // the prompter's texts after the question
        QTest::addColumn<QString>("message");   // the message line once the screen waits again
        QTest::newRow("done") << RunOutcome::Done << QStringList{} << "帳票の印刷が終了しました";
        QTest::newRow("nothing") << RunOutcome::Nothing << QStringList{"該当するデータがありません"}
                                 << "ただいま帳票の印刷中です";
        QTest::newRow("cancelled") << RunOutcome::Cancelled << QStringList{} << "ただいま帳票の印刷中です";
    }
    void runOutcomeIsShown() {
        QFETCH(RunOutcome, outcome);
        QFETCH(QStringList, shown);
        QFETCH(QString, message);
        RunProbe probe{.outcome = outcome};
        ProbeFixture fx(probe);
        retype(fx.edit("fmiNENe"), "2025");
        retype(fx.edit("fmiTANFRe"), "1");
        retype(fx.edit("fmiTANTOe"), "2");
        fx.key(Qt::Key_F1, Qt::ShiftModifier); // 次へ(F13)
        QCOMPARE(probe.runs, 1);
        QCOMPARE(probe.year, 2025);
        QCOMPARE(probe.units.from, 1);
        QCOMPARE(probe.units.to, 2);
        QCOMPARE(probe.caption, QStringLiteral("試験帳票"));
        QCOMPARE(fx.prompter.texts(), QStringList{"印刷してもよいですか？"} + shown);
        QCOMPARE(fx.screen->messageLine(), message);
    }
};
ZEPU_TEST_CLASS(CriteriaScreenTest)
#include "CriteriaScreenTest.moc"
