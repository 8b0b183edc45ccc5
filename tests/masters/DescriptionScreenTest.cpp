#include "KeyCheckCases.h"
#include "masters/DescriptionMaster.h"
#include "screens/ListDialog.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

using namespace zepu::test;
using zepu::platform::Answer;
using zepu::screens::MasterScreen;
using zepu::screens::Step;

namespace {

using Rows = QList<QVariantList>;

// Units 1, 2 and 10; descriptions that sort across the units by the zero-padded key text.
TableRows book() {
    return unitRows({{1, "本店"}, {2, "支店"}, {10, "第十農場"}}) +
           descriptionRows(
               {{1, 5, "肥料代", 5}, {1, 99999, "雑費", 5}, {2, 1, "JA出荷", 4}, {10, 3, "種苗代", 5}});
}

struct Fixture : ScreenFixture<MasterScreen> {
    Fixture() : ScreenFixture(book(), [] { return zepu::masters::openDescriptionScreen(nullptr); }) {}
    // Types the unit, then the code, and leaves the code with Enter, which runs the key checks.
    void enterKey(const QStringList& k) {
        retype(edit("fmiADTANe"), k[0]);
        enter("fmiADTKCe", k[1]);
    }
    QString shownKey() const {
        return edit("fmiADTANe")->text().trimmed() + '/' + edit("fmiADTKCe")->text().trimmed();
    }
    QString details() const {
        return edit("fmiADTKYe")->text() + '|' + edit("fmiADKBNe")->text() + '|' + edit("fmoADKBNe")->text();
    }
    Rows stored(int unit, int code) const {
        return root.rows(
            QStringLiteral("SELECT ADTAN,ADTKC,ADJTC,ADTKY,ADKBN FROM ATKJA WHERE ADTAN=%1 AND ADTKC=%2")
                .arg(unit)
                .arg(code));
    }
    Rows history() const {
        return root.rows("SELECT CDTAN,CDTKC,CDJTC,CDTKY,CDKBN,CDLGKB,CDWSID FROM CTKJA ORDER BY rowid");
    }
};

// Runs `before` when the program asks its next question, then answers as scripted.
struct PromptHook : ScriptedPrompter {
    std::function<void()> before;
    Answer show(const zepu::platform::Message& m) override {
        if (before) std::exchange(before, nullptr)();
        return ScriptedPrompter::show(m);
    }
};

} // namespace

class DescriptionScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Add, change, delete and display, each write one row of the dictionary with its history rows;
    // after a write the unit stays and the code waits for the next.
    void theFourModes() {
        Fixture t;
        QCOMPARE(t.screen->objectName(), QStringLiteral("AX4010FRM"));
        QCOMPARE(t.screen->windowTitle(), QStringLiteral("摘要辞書マスター"));
        QCOMPARE(t.screen->mode(), 2);
        QCOMPARE(t.focusName(), QStringLiteral("fmiADTANe"));

        t.mode(1);
        t.enterKey({"1", "12"});
        QCOMPARE(t.edit("fmoADTANe")->text(), QStringLiteral("本店"));
        QCOMPARE(t.screen->step(), Step::DSP2);
        retype(t.edit("fmiADTKYe"), QStringLiteral("ＪＡ出荷手数料"));
        // The class check shows the short name; No goes back to the details, F2 checks them again.
        t.prompter.answers << Answer::No;
        t.enter("fmiADKBNe", "5");
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("更新してもよいですか？"));
        QCOMPARE(t.edit("fmoADKBNe")->text(), QStringLiteral("費用"));
        QCOMPARE(t.screen->step(), Step::DSP2);
        QVERIFY(t.stored(1, 12).isEmpty());
        t.key(Qt::Key_F2);
        QCOMPARE(t.stored(1, 12), (Rows{{1, 12, "A", "ＪＡ出荷手数料", 5}}));
        QCOMPARE(t.history(), (Rows{{1, 12, "A", "ＪＡ出荷手数料", 5, 10, "tulvo   "}}));
        QCOMPARE(t.shownKey(), QStringLiteral("1/"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiADTKCe"));

        t.mode(2);
        t.enterKey({"1", "12"});
        QCOMPARE(t.details(), QStringLiteral("ＪＡ出荷手数料|5|費用の部"));
        retype(t.edit("fmiADTKYe"), QStringLiteral("手数料"));
        t.enter("fmiADKBNe", "5");
        QCOMPARE(t.stored(1, 12), (Rows{{1, 12, "A", "手数料", 5}}));
        const Rows change = t.root.rows(
            "SELECT CDTKY,CDLGKB,CDDATE,CDTIME FROM CTKJA WHERE CDLGKB IN (21,22) ORDER BY rowid");
        QCOMPARE(change.size(), 2);
        QCOMPARE(change[0].mid(0, 2), (QVariantList{"ＪＡ出荷手数料", 21}));
        QCOMPARE(change[1].mid(0, 2), (QVariantList{"手数料", 22}));
        QCOMPARE(change[0].mid(2), change[1].mid(2));

        t.mode(4);
        t.enterKey({"1", "12"});
        QCOMPARE(t.details(), QStringLiteral("手数料|5|費用の部"));
        QCOMPARE(t.screen->step(), Step::DSP1); // display goes back to the key without asking
        QCOMPARE(t.prompter.shown.size(), 3);

        t.mode(3);
        t.enterKey({"1", "12"});
        QVERIFY(t.stored(1, 12).isEmpty());
        QCOMPARE(t.history().last(), (QVariantList{1, 12, "A", "手数料", 5, 30, "tulvo   "}));
        QCOMPARE(t.history().size(), 4);
    }

    void keyChecks_data() {
        keyCheckColumns();
        keyCheckCase("unit empty", 2, {"", "5"}, "会計単位コードを入力して下さい", "fmiADTANe", true);
        keyCheckCase("unit 0", 2, {"0", "5"}, "会計単位コードを入力して下さい", "fmiADTANe", true);
        keyCheckCase("unit of 3 digits", 2, {"123", "5"}, "会計単位コードが 2文字超え入力されています",
                     "fmiADTANe", true);
        keyCheckCase("unit missing", 2, {"9", "5"}, "会計単位マスターに存在しません", "fmiADTANe", true);
        keyCheckCase("code 0", 2, {"1", "0"}, "摘要コードを入力して下さい", "fmiADTKCe", true);
        keyCheckCase("code of 6 digits", 2, {"1", "123456"}, "摘要コードが 5文字超え入力されています",
                     "fmiADTKCe", true);
        keyCheckCase("missing in change", 2, {"1", "6"}, "摘要辞書マスターに存在しません", "fmiADTKCe", true);
        keyCheckCase("missing in delete", 3, {"2", "5"}, "摘要辞書マスターに存在しません", "fmiADTKCe", true);
        keyCheckCase("present in new", 1, {"1", "5"}, "摘要辞書マスターに既に存在します", "fmiADTKCe", true);
    }
    void keyChecks() { runKeyCheckCase<Fixture>(); }

    // The details of a new description: the text may be empty and is stored in the code page's
    // repertoire; the class must be a class of the name table.
    void detailChecks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message"); // empty: stored as `storedText`
        QTest::addColumn<QString>("storedText");
        const QString kanji25(25, QChar(0x7530));
        QTest::newRow("25 double-byte") << kanji25 << "4"
                                        << "" << kanji25;
        QTest::newRow("51 bytes") << kanji25 + "A"
                                  << "4"
                                  << "摘要が 漢字25文字(50ﾊﾞｲﾄ)超え入力されています"
                                  << "";
        QTest::newRow("empty text") << ""
                                    << "4"
                                    << ""
                                    << "";
        QTest::newRow("outside the code page") << QStringLiteral("肥料代é") << "5"
                                               << "" << QStringLiteral("肥料代?");
        QTest::newRow("quote") << "O'Neil"
                               << "5"
                               << ""
                               << "O'Neil";
        QTest::newRow("class empty") << "x"
                                     << ""
                                     << "科目区分を入力して下さい"
                                     << "";
        QTest::newRow("class of 2 digits") << "x"
                                           << "12"
                                           << "区分が 1文字超え入力されています"
                                           << "";
        QTest::newRow("class unknown")
            << "x"
            << "9"
            << "科目区分が名称マスター(科目区分)に存在しません。登録するか、登録のある中から入力して下さい"
            << "";
    }
    void detailChecks() {
        QFETCH(QString, text);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QFETCH(QString, storedText);
        Fixture t;
        t.mode(1);
        t.enterKey({"2", "7"});
        retype(t.edit("fmiADTKYe"), text);
        t.edit("fmiADKBNe")->setText(kind); // pasted past the digits-only typing
        t.edit("fmiADKBNe")->setFocus();
        t.key(Qt::Key_Return);
        if (!message.isEmpty()) {
            QCOMPARE(t.screen->messageLine(), message);
            QCOMPARE(t.screen->step(), Step::DSP2);
            QVERIFY(t.stored(2, 7).isEmpty());
            QVERIFY(t.history().isEmpty());
            return;
        }
        QCOMPARE(t.stored(2, 7), (Rows{{2, 7, "A", storedText, kind.toInt()}}));
        QCOMPARE(t.history(), (Rows{{2, 7, "A", storedText, kind.toInt(), 10, "tulvo   "}}));
    }

    // Next and previous walk the key as zero-padded text across the units and stop at the ends with
    // the last key kept; from an emptied code they start at the key last written.
    void nextAndPreviousAcrossUnits() {
        Fixture t;
        QStringList walked;
        for (int i = 0; i < 5; ++i) {
            t.key(Qt::Key_F10);
            walked << t.shownKey();
        }
        QCOMPARE(walked, (QStringList{"1/5", "1/99999", "2/1", "10/3", "10/3"}));
        QCOMPARE(t.prompter.texts(), QStringList{"次候補のデータがありません"});
        QCOMPARE(t.edit("fmoADTANe")->text(), QStringLiteral("第十農場"));
        QCOMPARE(t.details(), QStringLiteral("種苗代|5|費用の部"));
        QCOMPARE(t.screen->step(), Step::DSP1);
        t.key(Qt::Key_F11);
        QCOMPARE(t.shownKey(), QStringLiteral("2/1"));
        QCOMPARE(t.edit("fmoADTANe")->text(), QStringLiteral("支店"));
        QCOMPARE(t.details(), QStringLiteral("JA出荷|4|収益の部"));
        retype(t.edit("fmiADTANe"), "1");
        retype(t.edit("fmiADTKCe"), "1");
        t.key(Qt::Key_F11);
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("前候補のデータがありません"));
        QCOMPARE(t.shownKey(), QStringLiteral("1/1"));

        // A change of 1-99999, then F10 on the emptied code goes on from there.
        t.enterKey({"1", "99999"});
        t.enter("fmiADKBNe", "5");
        QCOMPARE(t.shownKey(), QStringLiteral("1/"));
        t.key(Qt::Key_F10);
        QCOMPARE(t.shownKey(), QStringLiteral("2/1"));
    }

    // A delete whose row went away after it was shown writes nothing and marks the unit.
    void deleteOfAVanishedRowMarksTheUnit() {
        Fixture t;
        PromptHook hook;
        hook.before = [&t] { t.root.exec("DELETE FROM ATKJA WHERE ADTAN=2 AND ADTKC=1"); };
        t.mode(3);
        t.enterKey({"2", "1"});
        QCOMPARE(
            t.screen->messageLine(),
            QStringLiteral("表示した後に他のプログラムがデータを変更しました。データを表示し直して下さい。"));
        QCOMPARE(t.edit("fmiADTANe")->palette().color(QPalette::Base), zepu::platform::winColor(6579455));
        QCOMPARE(t.edit("fmiADTKCe")->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(t.history().isEmpty());
    }

    // The "F1" beside the key opens the inquiry on the unit typed, Shift+F3 the history of the key;
    // the key clicked is checked and shown, in mode 2 waiting in the details.
    void listsFromTheScreen() {
        Fixture t;
        retype(t.edit("fmiADTANe"), "2");
        QString seen;
        onModal([&seen](QWidget* w) {
            auto* list = static_cast<zepu::screens::ListDialog*>(w);
            seen = w->objectName() + ':' + conditionRows(list->conditions());
            clickRow(list->grid(), 0);
        });
        auto* keyF1 = t.screen->findChild<QPushButton*>("btnKEYF1");
        keyF1->setFocus(Qt::MouseFocusReason); // as a click gives it
        keyF1->click();
        activate(t.screen.get()); // again after the list closed over it
        QCOMPARE(seen, QStringLiteral("AX4011FRM:会計単位=2|摘要=|="));
        QCOMPARE(t.shownKey(), QStringLiteral("2/1"));
        QCOMPARE(t.details(), QStringLiteral("JA出荷|4|収益の部"));
        QCOMPARE(t.screen->step(), Step::DSP2);
        retype(t.edit("fmiADTKYe"), QStringLiteral("ＪＡ出荷"));
        t.enter("fmiADKBNe", "4");
        retype(t.edit("fmiADTKCe"), "1");
        onModal([&seen](QWidget* w) {
            auto* list = static_cast<zepu::screens::ListDialog*>(w);
            seen = w->objectName() + ':' + conditionRows(list->conditions()) + '@' +
                   listedKeys(list->grid(), {"CDTAN", "CDTKC", "CDLGKB"});
            press(w, Qt::Key_F12);
        });
        t.key(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(seen, QStringLiteral("AX4012FRM:会計単位=2|摘要ｺｰﾄﾞ=1|摘要=@2/1/21;2/1/22"));
        QCOMPARE(t.shownKey(), QStringLiteral("2/1"));
        QCOMPARE(t.screen->step(), Step::DSP2);
    }

    // F1 on the code without a unit searches every unit; the pick brings its unit along and is shown.
    void codeSearchOfEveryUnitTakesTheUnit() {
        Fixture t;
        t.edit("fmiADTKCe")->setFocus();
        onModal([](QWidget* w) {
            auto* search = static_cast<zepu::screens::GridDialog*>(w);
            clickRow(search->grid(), rowOf(search->grid(), QStringLiteral("10/3"), {"ADTAN", "ADTKC"}));
        });
        t.key(Qt::Key_F1);
        activate(t.screen.get());
        QCOMPARE(t.shownKey(), QStringLiteral("10/3"));
        QCOMPARE(t.edit("fmoADTANe")->text(), QStringLiteral("第十農場"));
        QCOMPARE(t.details(), QStringLiteral("種苗代|5|費用の部"));
        QCOMPARE(t.screen->step(), Step::DSP2);
    }

    // F1 on the class picks a class, shows its short name and goes on to the confirmation.
    void classSearchGoesOnToTheConfirmation() {
        Fixture t;
        t.mode(1);
        t.enterKey({"2", "8"});
        retype(t.edit("fmiADTKYe"), QStringLiteral("雑収入"));
        t.edit("fmiADKBNe")->setFocus();
        onModal([](QWidget* w) {
            auto* search = static_cast<zepu::screens::GridDialog*>(w);
            clickRow(search->grid(), 3);
        });
        t.prompter.answers << Answer::No;
        t.key(Qt::Key_F1);
        QCOMPARE(t.edit("fmiADKBNe")->text(), QStringLiteral("4"));
        QCOMPARE(t.edit("fmoADKBNe")->text(), QStringLiteral("収益"));
        QCOMPARE(t.prompter.texts(), QStringList{"更新してもよいですか？"});
    }
};

ZEPU_TEST_CLASS(DescriptionScreenTest)
#include "DescriptionScreenTest.moc"
