/*
 * Qt Test suite that drives the year-end criteria screen built by openYearEndScreen over the data
 * from twoYears(). Each test function builds a YearEndFixture, which opens a fresh screen on that
 * data plus any extra rows. The tests then type into the edits by object name and press keys or
 * function buttons. Dialogs are answered through the fixture's prompter queue, pickInSearch and
 * onModal. Outcomes are read back from the edits, the focus, the message line, the texts the
 * prompter was shown, and row counts queried from AKMZA and CKMZA.
 */
#include "yearend/YearEndScreen.h"
#include "YearEndRows.h"
#include "screens/CriteriaScreen.h"
#include "screens/MessageLine.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zepu::test;
using namespace zepu::screens;

namespace {

// The extra rows are appended after twoYears(), so a deletion or trigger given here acts on data
// that is already seeded. The factory passes a null parent to openYearEndScreen.
struct YearEndFixture : ScreenFixture<CriteriaScreen> {
    explicit YearEndFixture(const TableRows& rows = {})
        : ScreenFixture(twoYears() + rows, [] { return zepu::yearend::openYearEndScreen(nullptr); }) {}
    void set(const QString& field, const QString& text) const { edit(field)->setText(text); }
    // Returns the index-th radio button of group rgbSND, in findChildren order. The tests use 0
    // and 1 for the two deletion choices, and an index past the end fails in at().
    QRadioButton* item(int index) const {
        return screen->findChild<QGroupBox*>("rgbSND")->findChildren<QRadioButton*>().at(index);
    }
    // Gathers the text of every label on the screen, so that a test can check that one caption
    // exists and that another is absent.
    QStringList labels() const {
        QStringList out;
        for (const QLabel* l : screen->findChildren<QLabel*>())
            out << l->text();
        return out;
    }
};

// Names the grid columns matched by rowOf. A picked key such as "2024/1/3/0/0" is split into five
// parts that line up with these five columns.
const QStringList kVoucherKey = {"AKNEN", "AKTAN", "AKTNO", "AKRKB", "AKGYO"};

} // namespace

// root_ and dml_ are opened once in initTestCase, before any test function runs, and they last for
// the whole class.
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
        QTest::newRow("no year") << "fmiNENe="
                                 << "fmiNENe"
                                 << "年度を入力して下さい";
        QTest::newRow("year of five digits") << "fmiNENe=20251"
                                             << "fmiNENe"
                                             << "年度が 4文字超え入力されています";
        // A FROM with no TO is accepted, so an upper bound is never required.
        QTest::newRow("unit FROM alone passes") << "fmiTANFRe=3"
                                                << ""
                                                << "";
        QTest::newRow("unit FROM too long") << "fmiTANFRe=123"
                                            << "fmiTANFRe"
                                            << "会計単位開始が 2文字超え入力されています";
        QTest::newRow("unit TO below FROM") << "fmiTANFRe=2;fmiTANTOe=1"
                                            << "fmiTANTOe"
                                            << "会計単位開始＞終了はエラーです";
        QTest::newRow("account FROM alone passes") << "fmiKMCFRe=1010"
                                                   << ""
                                                   << "";
        QTest::newRow("account TO below FROM") << "fmiKMCFRe=2010;fmiKMCTOe=1010"
                                               << "fmiKMCTOe"
                                               << "科目開始＞終了はエラーです";
        // "0" is a non-empty text, so the sub-account bound counts as given and the check fails
        // even though its value is zero.
        QTest::newRow("sub-account FROM 0 needs the account FROM")
            << "fmiHKCFRe=0"
            << "fmiHKCFRe"
            << "補助科目開始の指定は借方科目コード開始も入力して下さい";
        // The rule pairs the sub-account TO with the account TO. An account FROM alone does not
        // satisfy it.
        QTest::newRow("sub-account TO needs the account TO")
            << "fmiKMCFRe=1010;fmiHKCTOe=1"
            << "fmiHKCTOe"
            << "補助科目終了の指定は借方科目コード終了も入力して下さい";
        QTest::newRow("sub-account FROM alone passes") << "fmiKMCFRe=1020;fmiHKCFRe=1"
                                                       << ""
                                                       << "";
        // Both account bounds are 1020, so the only fault left is the sub-account order: 2 is
        // greater than 1.
        QTest::newRow("sub-account TO below FROM") << "fmiKMCFRe=1020;fmiKMCTOe=1020;fmiHKCFRe=2;fmiHKCTOe=1"
                                                   << "fmiHKCTOe"
                                                   << "補助科目開始＞終了はエラーです";
    }
    // The checks are run directly, with no screen. The year defaults to "2025", and any field the
    // inputs do not name reads as an empty QString from value().
    void checks() {
        QFETCH(QString, inputs);
        QFETCH(QString, field);
        QFETCH(QString, message);
        QHash<QString, QString> texts{{QStringLiteral("fmiNENe"), QStringLiteral("2025")}};
        // section('=', 1) keeps everything after the first '=', so "fmiNENe=" stores an empty year
        // and overrides the default.
        for (const QString& pair : inputs.split(QLatin1Char(';')))
            texts.insert(pair.section('=', 0, 0), pair.section('=', 1));
        const auto fault = Criteria::check(
            zepu::yearend::yearEndCriteria(),
            {[&](const QString& f) { return texts.value(f); }, [](const QString&, const QString&) {}});
        // When there is no fault, both compares expect empty strings, which matches the rows whose
        // field column is empty.
        QCOMPARE(fault ? fault->field : QString(), field);
        QCOMPARE(fault ? fault->message : QString(), message);
    }

    // The year is captioned the creation year; the proposed year is the year after the processing
    // year; without its record the year is empty and takes the focus. No hint on the message line.
    void newScreen_data() {
        QTest::addColumn<TableRows>("rows");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("focus");
        QTest::newRow("processing year 2026") << TableRows() << "2027"
                                              << "fmiTANFRe";
        // Deleting the ACN1A rows with AGTYP=1 removes the processing-year record. The year edit
        // then starts empty and keeps the focus instead of passing it on.
        QTest::newRow("no processing year") << TableRows("DELETE FROM ACN1A WHERE AGTYP=1") << ""
                                            << "fmiNENe";
    }
    void newScreen() {
        QFETCH(TableRows, rows);
        QFETCH(QString, year);
        QFETCH(QString, focus);
        YearEndFixture fx(rows);
        QCOMPARE(fx.screen->objectName(), QStringLiteral("AU1010FRM"));
        QCOMPARE(fx.screen->windowTitle(), QStringLiteral("科目残高更新"));
        QVERIFY(fx.labels().contains(QStringLiteral("作成年度")));
        // The caption is the creation-year label, and no label shows the bare year word on its
        // own.
        QVERIFY(!fx.labels().contains(QStringLiteral("年度")));
        QCOMPARE(fx.edit("fmiNENe")->text(), year);
        QCOMPARE(fx.focusName(), focus);
        QCOMPARE(fx.screen->choice("rgbSND"), 0);
        QCOMPARE(fx.screen->messageLine(), QString());
        // F12 starts disabled. It is enabled only in the failed-run state checked in
        // failedRunWaitsInTheConfirmation.
        QVERIFY(!fx.screen->functionButton(12)->isEnabled());
    }

    // F1 on a bound searches it: a pick moves on, none puts "0" and keeps the focus; the last
    // sub-account bound keeps the focus after a pick. F1 elsewhere opens the voucher list, which left
    // with F12 copies the lower unit bound into the upper one and empties the account bounds.
    void f1Picks() {
        YearEndFixture fx;
        fx.edit("fmiTANFRe")->setFocus();
        // The search dialog is left without a pick. The bound then gets "0" and the focus stays,
        // unlike a real pick, which moves on.
        pickInSearch(QStringLiteral("会計単位"), QStringLiteral("none"));
        fx.key(Qt::Key_F1);
        QCOMPARE(fx.edit("fmiTANFRe")->text(), QStringLiteral("0"));
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTANFRe"));
        // Picking unit 2 fills both the code and its name edit fmoTANFRe.
        pickInSearch(QStringLiteral("会計単位"), QStringLiteral("2"));
        fx.key(Qt::Key_F1);
        QCOMPARE(fx.edit("fmiTANFRe")->text(), QStringLiteral("2"));
        QCOMPARE(fx.edit("fmoTANFRe")->text(), QStringLiteral("第二農場"));
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTANTOe"));
        // The account TO has to be 1020 so that the sub-account search on fmiHKCTOe lists 1020's
        // subs. Sub 2 is named after the third 1020 account row.
        fx.set("fmiKMCTOe", "1020");
        fx.edit("fmiHKCTOe")->setFocus();
        pickInSearch(QStringLiteral("補助科目"), QStringLiteral("2"));
        fx.key(Qt::Key_F1);
        QCOMPARE(fx.edit("fmiHKCTOe")->text(), QStringLiteral("2"));
        QCOMPARE(fx.edit("fmoHKCTOe")->text(), QStringLiteral("銀行"));
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiHKCTOe"));

        // F1 on the year opens the voucher list, and the modal handler leaves it with F12. The
        // unit TO then takes the FROM value 2 set above, and both account TO bounds are emptied.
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

    // The deletion choice is one tab stop just before the year, at whichever item is chosen; the
    // arrow keys move the choice and the stop with it.
    void deletionChoiceIsOneTabStop() {
        YearEndFixture fx;
        // A tab round from the year gives the six bounds and then one group stop, tagged with the
        // text of the chosen item. So the choice is a single stop, and the last one before the
        // year.
        const auto round = [&fx] { return tabRound(fx.edit("fmiNENe")); };
        const QStringList bounds{"fmiTANFRe", "fmiTANTOe", "fmiKMCFRe",
                                 "fmiKMCTOe", "fmiHKCFRe", "fmiHKCTOe"};
        QCOMPARE(round(), bounds + QStringList{"rgbSND:全データ削除後作成"});
        // Shift+Tab from the year lands on the chosen item, which is item 0 at the start.
        fx.key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(fx.item(0)));
        // Down moves the choice to item 1, and the next round shows item 1's text at the same
        // single stop.
        fx.key(Qt::Key_Down);
        QCOMPARE(fx.screen->choice("rgbSND"), 1);
        QCOMPARE(round(), bounds + QStringList{"rgbSND:作成対象のみ削除後作成"});
        fx.key(Qt::Key_Tab, Qt::ShiftModifier);
        fx.key(Qt::Key_Up);
        QCOMPARE(fx.screen->choice("rgbSND"), 0);
    }

    // Every edit takes no more characters than its check allows.
    void fieldLimits_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("longest");
        QTest::newRow("year") << "fmiNENe" << 4;
        QTest::newRow("unit FROM") << "fmiTANFRe" << 2;
        QTest::newRow("unit TO") << "fmiTANTOe" << 2;
        QTest::newRow("account FROM") << "fmiKMCFRe" << 4;
        QTest::newRow("account TO") << "fmiKMCTOe" << 4;
        QTest::newRow("sub-account FROM") << "fmiHKCFRe" << 3;
        QTest::newRow("sub-account TO") << "fmiHKCTOe" << 3;
    }
    void fieldLimits() {
        QFETCH(QString, field);
        QFETCH(int, longest);
        YearEndFixture fx;
        fx.edit(field)->setFocus();
        // Nine digits are typed in. The year keeps "1234" and a sub-account bound keeps "123".
        retype(fx.edit(field), QStringLiteral("123456789"));
        QCOMPARE(fx.edit(field)->text(), QStringLiteral("123456789").left(longest));
        // maxLength equals the limit, so the edit itself refuses the extra characters instead of
        // trimming them later.
        QCOMPARE(fx.edit(field)->maxLength(), longest);
    }

    // F1 off the code fields opens the voucher inquiry list, preset to year and unit when both are
    // given; a pick gives its year and its unit as a one-unit range, empties the account bounds and
    // moves on to the account.
    void f1OffTheCodesPicksFromTheVoucherList_data() {
        QTest::addColumn<QString>("from"); // year, choice or button
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("conditions");
        QTest::addColumn<QString>("picked");
        // With the year and unit 1 given, the list opens preset to both, and the pick is voucher 3
        // of unit 1 from twoYears().
        QTest::newRow("year with year and unit") << "year"
                                                 << "1"
                                                 << "年度=2024|会計単位=1|取引NO="
                                                 << "2024/1/3/0/0";
        // Without a unit the list is not preset. The pick is the fixture's extra voucher 7 of unit
        // 2.
        QTest::newRow("choice without a unit") << "choice"
                                               << ""
                                               << "取引NO=|=|="
                                               << "2024/2/7/0/0";
        QTest::newRow("the F1 button") << "button"
                                       << "2"
                                       << "年度=2024|会計単位=2|取引NO="
                                       << "2024/2/7/0/0";
    }
    void f1OffTheCodesPicksFromTheVoucherList() {
        QFETCH(QString, from);
        QFETCH(QString, unit);
        QFETCH(QString, conditions);
        QFETCH(QString, picked);
        // This extra voucher gives unit 2 one voucher in 2024, so a pick can switch the unit away
        // from 1.
        YearEndFixture fx(voucherRows({.unit = 2,
                                       .voucher = 7,
                                       .lines = {{.side = Debit, .account = 1010, .amount = 90},
                                                 {.side = Credit, .account = 4010, .amount = 90}}}));
        fx.set("fmiNENe", "2024");
        fx.set("fmiTANFRe", unit);
        // The account bounds are filled only so that the test can see the pick empty them.
        fx.set("fmiKMCFRe", "1010");
        fx.set("fmiKMCTOe", "1020");
        QString opened, shown;
        // The handler records which dialog opened and its condition text, then clicks the row
        // whose key columns match picked. If no row matches, it leaves with F12, and the compares
        // below then fail.
        onModal([&](QWidget* w) {
            opened = w->objectName();
            auto* list = static_cast<zepu::screens::GridDialog*>(w);
            shown = conditionRows(list->conditions());
            const int row = rowOf(list->grid(), picked, kVoucherKey);
            if (row < 0) return press(w, Qt::Key_F12);
            clickRow(list->grid(), row);
        });
        if (from == QLatin1String("button")) {
            QTest::mouseClick(fx.screen->functionButton(1), Qt::LeftButton);
        } else {
            (from == QLatin1String("year") ? static_cast<QWidget*>(fx.edit("fmiNENe")) : fx.item(0))
                ->setFocus();
            fx.key(Qt::Key_F1);
        }
        QCOMPARE(opened, QStringLiteral("AI1011FRM"));
        QCOMPARE(shown, conditions);
        // Part 0 of the key is the year and part 1 is the unit. The picked unit becomes both
        // bounds.
        const QStringList key = picked.split(QLatin1Char('/'));
        QCOMPARE(fx.edit("fmiNENe")->text(), key.at(0));
        QCOMPARE(fx.edit("fmiTANFRe")->text(), key.at(1));
        QCOMPARE(fx.edit("fmiTANTOe")->text(), key.at(1));
        // The name follows the unit codes given in twoYears(): 1 is the head unit and 2 is the
        // second farm.
        QCOMPARE(fx.edit("fmoTANTOe")->text(),
                 key.at(1) == QLatin1String("1") ? QStringLiteral("本店") : QStringLiteral("第二農場"));
        QCOMPARE(fx.edit("fmiKMCFRe")->text(), QString());
        QCOMPARE(fx.edit("fmiKMCTOe")->text(), QString());
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiKMCFRe"));
    }

    // A run that would create no row, or carry nothing from an empty previous year, is refused by
    // the checks, on the range that selects nothing or on the year, before anything is asked or
    // written. Rows of 2025 exist for units 1 and 2; 2024 holds unit 1's books only.
    void runThatCreatesNothingIsRefused_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        // These suffixes tell the two deletion choices apart. Under delete all, the 2025 balances
        // are kept; under delete in range, there is nothing to update.
        const QString keeps = "作成する残高データがないため、2025年度の残高データは削除しません";
        const QString nothing = "更新する残高データはありません";
        // Unit 9 is not among units 1 and 2, so the range selects no unit.
        QTest::newRow("delete all, no unit in range") << 0 << "fmiTANFRe=9;fmiTANTOe=9"
                                                      << "fmiTANFRe"
                                                      << "範囲内に会計単位がありません。" + keeps;
        // None of the ten accounts lies in 8000–8999.
        QTest::newRow("delete all, no account in range") << 0 << "fmiKMCFRe=8000;fmiKMCTOe=8999"
                                                         << "fmiKMCFRe"
                                                         << "範囲内に科目がありません。" + keeps;
        QTest::newRow("delete in range, no unit in range") << 1 << "fmiTANFRe=9;fmiTANTOe=9"
                                                           << "fmiTANFRe"
                                                           << "範囲内に会計単位がありません。" + nothing;
        QTest::newRow("delete in range, no account in range") << 1 << "fmiKMCFRe=9600;fmiKMCTOe=9999"
                                                              << "fmiKMCFRe"
                                                              << "範囲内に科目がありません。" + nothing;
        // twoYears() holds books for unit 1 only, so unit 2 has nothing in 2024 to carry, and the
        // fault is placed on the year.
        QTest::newRow("delete all, 2024 empty for the unit")
            << 0 << "fmiTANFRe=2;fmiTANTOe=2"
            << "fmiNENe"
            << "範囲内に2024年度の残高データも会計データもありません。" + keeps;
        // Year 2027 would carry from 2026, which has no balances and no vouchers.
        QTest::newRow("delete in range, 2026 empty")
            << 1 << "fmiNENe=2027"
            << "fmiNENe"
            << "2026年度に残高データも会計データもありません。" + nothing;
    }
    void runThatCreatesNothingIsRefused() {
        QFETCH(int, choice);
        QFETCH(QString, inputs);
        QFETCH(QString, field);
        QFETCH(QString, message);
        // Two 2025 balance rows, one for unit 1 and one for unit 2. A count of 2 afterwards shows
        // that nothing was deleted.
        YearEndFixture fx(balanceRows({{.year = 2025, .account = 1010, .balance = 6},
                                       {.year = 2025, .unit = 2, .account = 1010, .balance = 8}}));
        // A Yes is queued, but texts() must stay empty. This proves the refusal comes before any
        // question.
        fx.prompter.answers << zepu::platform::Answer::Yes;
        fx.item(choice)->click();
        fx.set("fmiNENe", "2025");
        for (const QString& pair : inputs.split(QLatin1Char(';')))
            fx.set(pair.section('=', 0, 0), pair.section('=', 1));
        // Enter on the last bound, with an empty text, runs the checks.
        fx.enter("fmiHKCTOe", {});
        QCOMPARE(fx.prompter.texts(), QStringList());
        QCOMPARE(fx.screen->messageLine(), message);
        // The line shows the whole message, wrapped.
        const auto* line = fx.screen->findChild<MessageLine*>("fmoERRe");
        QCOMPARE(line->shownLines().join(QString()), message);
        QVERIFY(line->showsWhole());
        QTRY_COMPARE(fx.focusName(), field);
        // AKMZA keeps its two 2025 rows and CKMZA stays empty, so the refusal wrote nothing.
        QCOMPARE(fx.root.value("SELECT COUNT(*) FROM AKMZA WHERE AENEN=2025").toInt(), 2);
        QCOMPARE(fx.root.value("SELECT COUNT(*) FROM CKMZA").toInt(), 0);
    }

    // Under "delete all" with a range given the question says that every unit's balances of the
    // year are replaced; a FROM alone is no range. Answering No writes nothing.
    void confirmationNamesWhatIsReplaced_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<bool>("replacesEveryUnit");
        QTest::newRow("delete all, no range") << 0 << "" << false;
        // A unit FROM without a TO is no range, so the question stays short.
        QTest::newRow("delete all, unit FROM alone") << 0 << "fmiTANFRe=1" << false;
        QTest::newRow("delete all, unit range") << 0 << "fmiTANFRe=1;fmiTANTOe=1" << true;
        QTest::newRow("delete all, account range") << 0 << "fmiKMCFRe=1010;fmiKMCTOe=1020" << true;
        // A sub-account TO together with the account range counts as a range.
        QTest::newRow("delete all, sub-account range")
            << 0 << "fmiKMCFRe=1020;fmiKMCTOe=1020;fmiHKCTOe=1" << true;
        // Under delete in range, even a real range gets only the short question.
        QTest::newRow("delete in range, unit range") << 1 << "fmiTANFRe=1;fmiTANTOe=1" << false;
    }
    void confirmationNamesWhatIsReplaced() {
        QFETCH(int, choice);
        QFETCH(QString, inputs);
        QFETCH(bool, replacesEveryUnit);
        YearEndFixture fx;
        // No is answered, so the fixture, which has no 2025 rows, must still have none at the end.
        fx.prompter.answers << zepu::platform::Answer::No;
        fx.item(choice)->click();
        fx.set("fmiNENe", "2025");
        // SkipEmptyParts stops the empty inputs string from setting a field with an empty name.
        for (const QString& pair : inputs.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            fx.set(pair.section('=', 0, 0), pair.section('=', 1));
        // The current text is entered again, so Enter does not change the sub-account TO that the
        // row may have set.
        fx.enter("fmiHKCTOe", fx.edit("fmiHKCTOe")->text());
        QCOMPARE(fx.prompter.shown.size(), 1);
        QCOMPARE(fx.prompter.shown.at(0).caption, QStringLiteral("更新の確認"));
        QCOMPARE(fx.prompter.shown.at(0).buttons, zepu::platform::MessageButtons::YesNo);
        QCOMPARE(fx.prompter.shown.at(0).text,
                 replacesEveryUnit
                     ? QStringLiteral(
                           "2025年度の残高データは全会計単位分を削除し、指定した範囲の分だけを作成します。\n"
                           "更新してもよいですか？")
                     : QStringLiteral("更新してもよいですか？"));
        QCOMPARE(fx.root.value("SELECT COUNT(*) FROM AKMZA WHERE AENEN=2025").toInt(), 0);
    }

    // Enter on the last bound checks and asks; Yes runs the carry-forward with its progress, No and
    // a stop at the progress window leave the balances as they were. The fields keep their values.
    void confirmedRun_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("status");
        // Yes leaves ten 2025 rows for unit 1 and shows the finished text. No writes nothing and
        // leaves the line empty.
        QTest::newRow("yes") << true << 0 << 10 << "更新処理が終了しました";
        QTest::newRow("no") << false << 0 << 0 << "";
        // A stop at progress step 3 gives zero rows, so whatever was written before the stop does
        // not remain.
        QTest::newRow("stopped") << true << 3 << 0 << "更新を取り消しました";
    }
    void confirmedRun() {
        QFETCH(bool, yes);
        QFETCH(int, cancelAt);
        QFETCH(int, rows);
        QFETCH(QString, status);
        YearEndFixture fx;
        fx.prompter.answers << (yes ? zepu::platform::Answer::Yes : zepu::platform::Answer::No);
        // A value of 0 queues no stop at any progress step.
        fx.prompter.cancelAtProgress = cancelAt;
        fx.set("fmiNENe", "2025");
        fx.item(1)->click(); // only the range goes
        fx.set("fmiTANFRe", "1");
        fx.set("fmiTANTOe", "1");
        fx.enter("fmiHKCTOe", {});
        QCOMPARE(fx.prompter.shown.size(), 1);
        QCOMPARE(fx.prompter.shown.at(0).caption, QStringLiteral("更新の確認"));
        QCOMPARE(fx.prompter.shown.at(0).text, QStringLiteral("更新してもよいですか？"));
        QCOMPARE(fx.root.value("SELECT COUNT(*) FROM AKMZA WHERE AENEN=2025").toInt(), rows);
        QCOMPARE(fx.screen->messageLine(), status);
        QCOMPARE(fx.edit("fmiTANTOe")->text(), QStringLiteral("1"));
        // After the run, the focus goes back to the first bound, and the bounds keep their values.
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTANFRe"));
        // Progress texts are checked only when the run started. The first one is the extraction
        // text.
        if (yes) QCOMPARE(fx.prompter.progressTexts.value(0), QStringLiteral("更新対象を抽出中です"));
        QCOMPARE(fx.prompter.progressShowing, false);
    }

    // A failed run shows its messages and the error's own text, changes nothing, keeps the last
    // progress text and waits in the confirmation: F13 asks again, F12 goes back to the criteria.
    void failedRunWaitsInTheConfirmation() {
        // The trigger aborts any AKMZA insert for account 3010, which has an opening balance in
        // twoYears(), so the run fails partway.
        YearEndFixture fx(TableRows(
            "CREATE TRIGGER refuse BEFORE INSERT ON AKMZA WHEN NEW.AEKMC=3010 BEGIN SELECT RAISE(ABORT,'refused'); END"));
        using zepu::platform::Answer;
        // Yes for the question, Ok for the three error boxes, and No when the question is asked
        // again after F13.
        fx.prompter.answers << Answer::Yes << Answer::Ok << Answer::Ok << Answer::Ok
                            << Answer::No; // the boxes answer too
        fx.set("fmiNENe", "2025");
        fx.enter("fmiHKCTOe", {});
        // The last text is the SQLite RAISE message with a period added.
        QCOMPARE(fx.prompter.texts(),
                 (QStringList{"更新してもよいですか？", "[201]会計データを取得時にエラーが発生しました",
                              "[201]科目残高更新時にエラーが発生しました", "refused."}));
        // The 2025 count is 0, so the rows inserted before the failing one do not remain.
        QCOMPARE(fx.root.value("SELECT COUNT(*) FROM AKMZA WHERE AENEN=2025").toInt(), 0);
        QCOMPARE(fx.screen->messageLine(), QString()); // no running text outlives the failure
        // F12 is enabled only while the screen waits in the confirmation after a failure.
        QVERIFY(fx.screen->functionButton(12)->isEnabled());
        // Shift+F1 is F13, which asks the question again. It becomes the fifth shown text, and the
        // queued No declines it.
        fx.key(Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(fx.prompter.texts().size(), 5);
        QCOMPARE(fx.prompter.texts().last(), QStringLiteral("更新してもよいですか？"));
        // After declining, the focus returns to the first bound.
        QTRY_COMPARE(fx.focusName(), QStringLiteral("fmiTANFRe"));
    }
};

ZEPU_TEST_CLASS(YearEndScreenTest)
#include "YearEndScreenTest.moc"
