/*
 * Drives the account master screen and its inquiry list over four AKMKA rows: two accounts, each
 * with its own row at sub-account 0 and one further sub-account. Each Fixture builds a fresh
 * screen over that data, types into the fmi fields and reads back both AKMKA and the CKMKA
 * history, so every test checks the widgets and what was written. Answers queued on the prompter
 * decide the next confirmation. The mode number is set before any key is typed. The List fixture
 * opens the inquiry dialog on the same rows, and onModal, set before the call, answers the modal
 * list or search that call opens.
 */
#include "masters/AccountLists.h"
#include "masters/AccountMaster.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zepu::test;
using zepu::screens::ListDialog;
using zepu::screens::MasterScreen;
using zepu::screens::Step;

namespace {

// Clears AKMKA before inserting, so each fixture starts from exactly these four rows; 1010/0 and
// 1030/0 are the accounts' own rows.
TableRows accounts() {
    return "DELETE FROM AKMKA;" + accountRows({{1010, 0, "現金", "GENKIN", 1},
                                               {1010, 5, "小口現金", "KOGUCHI", 1},
                                               {1030, 0, "普通預金", "FUTSU", 1},
                                               {1030, 2, "銀行普通預金", "GINKOU", 1}});
}

// Opens the account screen over the four rows and keeps the root database for reading back what a
// step wrote.
struct Fixture : ScreenFixture<MasterScreen> {
    Fixture() : ScreenFixture(accounts(), [] { return zepu::masters::openAccountScreen(nullptr); }) {}
    // Types the account, lets Enter move focus to the sub-account and enters that, which runs the
    // key check in the current mode.
    void enterKey(const QString& account, const QString& sub) {
        retype(edit("fmiABKMCe"), account);
        key(Qt::Key_Return);
        enter("fmiABHKCe", sub);
    }
    // Ordered by account then sub-account, so an added 1020/5 sorts third, between 1010/5 and
    // 1030/0.
    QList<QVariantList> accountRows() const {
        return root.rows("SELECT ABKMC, ABHKC, ABKNM, ABKKN, ABKBN FROM AKMKA ORDER BY ABKMC, ABHKC");
    }
    // Ordered by rowid, that is insertion order, so a change shows its before row (21) ahead of
    // its after row (22).
    QList<QVariantList> history() const {
        return root.rows("SELECT CBKMC, CBHKC, CBLGKB FROM CKMKA ORDER BY rowid");
    }
};

// Opens list dialogs over the same four rows without any screen.
struct List : GridFixture<ListDialog> {
    List() : GridFixture(accounts()) {}
};

} // namespace

// Each slot builds its own Fixture or List, so no rows or queued answers carry over between tests.
class AccountScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Enter on the account only moves on; an empty sub-account is the account itself, whose class
    // shows its five-character name.
    void emptySubAccountIsTheAccountItself() {
        Fixture t;
        QCOMPARE(t.screen->objectName(), QStringLiteral("AX2010FRM"));
        retype(t.edit("fmiABKMCe"), "1010");
        t.key(Qt::Key_Return);
        QCOMPARE(t.focusName(), QStringLiteral("fmiABHKCe"));
        // Enter on the account alone only moves focus; the step stays DSP1 until the sub-account
        // is entered.
        QCOMPARE(t.screen->step(), Step::DSP1);
        t.enter("fmiABHKCe", "");
        QCOMPARE(t.screen->step(), Step::DSP2);
        // An empty sub-account loads 1010/0, the account's own row.
        QCOMPARE(t.edit("fmiABKNMe")->text(), QStringLiteral("現金"));
        QCOMPARE(t.edit("fmiABKBNe")->text(), QStringLiteral("1"));
        QCOMPARE(t.edit("fmoABKBNe")->text(), QStringLiteral("資産の部"));
        // The class check shows the two-character name; No keeps the values.
        t.prompter.answers << zepu::platform::Answer::No;
        // Entering the last detail field runs the details check and asks for confirmation; the
        // queued No keeps the values and the step in DSP2.
        t.enter("fmiABKBNe", "2");
        QCOMPARE(t.prompter.shown.last().text, QStringLiteral("更新してもよいですか？"));
        QCOMPARE(t.edit("fmoABKBNe")->text(), QStringLiteral("負債"));
        QCOMPARE(t.screen->step(), Step::DSP2);
        // This time the save goes through: the row now holds class 2 and the history gains the
        // before/after pair 21 and 22 for 1010/0.
        t.key(Qt::Key_F2);
        QCOMPARE(t.accountRows().value(0), (QVariantList{1010, 0, "現金", "GENKIN", 2}));
        QCOMPARE(t.history(), (QList<QVariantList>{{1010, 0, 21}, {1010, 0, 22}}));
        QVERIFY(t.edit("fmiABKMCe")->text().isEmpty()); // the clear empties both key parts
    }

    // The sub-account is checked like the key: a pasted text is refused, never read as the account's
    // own row.
    void keyChecks_data() {
        // Every row expects the key check to stop in DSP1 with nothing written, whatever the mode.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty account") << 2 << ""
                                       << ""
                                       << "科目コードを入力して下さい";
        QTest::newRow("account 0000") << 2 << "0000"
                                      << ""
                                      << "科目コードを入力して下さい";
        QTest::newRow("five digits") << 2 << "12345"
                                     << ""
                                     << "科目コードが 4文字超え入力されています";
        // '1005' is four characters, one more than the three a sub-account takes.
        QTest::newRow("sub-account of 4 digits") << 2 << "1010"
                                                 << "1005"
                                                 << "補助科目コードが 3文字超え入力されています";
        // The only pasted non-digit text, in delete mode, so a refused sub-account would otherwise
        // reach the delete of 1010/0.
        QTest::newRow("pasted sub-account") << 3 << "1010"
                                            << "x5"
                                            << "補助科目コードは数値で入力して下さい";
        // '7' is numeric and short enough, so the check reaches the lookup, and 1010/7 is not
        // there.
        QTest::newRow("missing") << 2 << "1010"
                                 << "7"
                                 << "科目マスターに存在しません";
        // In new mode an empty sub-account means 1010/0, which already exists.
        QTest::newRow("present in new") << 1 << "1010"
                                        << ""
                                        << "科目マスターに既に存在します";
    }
    void keyChecks() {
        QFETCH(int, mode);
        QFETCH(QString, account);
        QFETCH(QString, sub);
        QFETCH(QString, message);
        Fixture t;
        t.mode(mode);
        retype(t.edit("fmiABKMCe"), account);
        // setText bypasses typed input, so only the key check can refuse the text.
        t.edit("fmiABHKCe")->setText(sub); // pasted: the digits-only typing is bypassed
        t.edit("fmiABHKCe")->setFocus();
        t.key(Qt::Key_Return);
        QCOMPARE(t.screen->messageLine(), message);
        QCOMPARE(t.screen->step(), Step::DSP1);
        // All four rows remain and no history row exists, whichever mode the data row used.
        QCOMPARE(t.accountRows().size(), 4);
        QVERIFY(t.history().isEmpty());
    }

    // A sub-account is added without its account's row; the class must be a code of name kind 02.
    void addChecksTheClass_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "科目区分を入力して下さい";
        QTest::newRow("two digits") << "12"
                                    << "科目区分が 1文字超え入力されています";
        QTest::newRow("not a class")
            << "9"
            << "科目区分が名称マスター(科目区分)に存在しません。登録するか、登録のある中から入力して下さい";
        QTest::newRow("expense") << "5"
                                 << "";
    }
    void addChecksTheClass() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        Fixture t;
        t.mode(1);
        // 1020 has no row of its own, yet 1020/5 is accepted in new mode and the details step is
        // reached.
        t.enterKey("1020", "5");
        QCOMPARE(t.screen->step(), Step::DSP2);
        retype(t.edit("fmiABKNMe"), "当座小口");
        retype(t.edit("fmiABKKNe"), "TOUZA5");
        retype(t.edit("fmiABKBNe"), kind);
        t.key(Qt::Key_F2);
        // A refused class stops with the focus back on the class field and nothing inserted.
        if (!message.isEmpty()) {
            QCOMPARE(t.screen->messageLine(), message);
            QCOMPARE(t.focusName(), QStringLiteral("fmiABKBNe"));
            QCOMPARE(t.accountRows().size(), 4);
            return;
        }
        // 1020/5 sorts third, between 1010/5 and 1030/0, and its only history row carries the add
        // code 10.
        QCOMPARE(t.accountRows().value(2), (QVariantList{1020, 5, "当座小口", "TOUZA5", 5}));
        QCOMPARE(t.history(), (QList<QVariantList>{{1020, 5, 10}}));
    }

    // Next and previous walk (account, sub-account) and wait in the key step with the record shown.
    void nextAndPreviousEndInTheKeyStep() {
        Fixture t;
        // F10 from an empty key loads the first key; the sub-account shows right-aligned in three
        // places, as '  0'.
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmiABKMCe")->text(), QStringLiteral("1010"));
        QCOMPARE(t.edit("fmiABHKCe")->text(), QStringLiteral("  0"));
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmiABHKCe")->text(), QStringLiteral("  5"));
        QCOMPARE(t.edit("fmiABKNMe")->text(), QStringLiteral("小口現金"));
        // Unlike Enter on the key, the walk leaves the screen in the key step DSP1.
        QCOMPARE(t.screen->step(), Step::DSP1);
        // Three more steps: 1030/0, then 1030/2, then past the last, which warns and keeps 1030/2
        // shown.
        t.key(Qt::Key_F10);
        t.key(Qt::Key_F10);
        t.key(Qt::Key_F10);
        QCOMPARE(t.prompter.shown.last().text, QStringLiteral("次候補のデータがありません"));
        QCOMPARE(t.edit("fmiABKMCe")->text(), QStringLiteral("1030"));
        QCOMPARE(t.edit("fmiABHKCe")->text(), QStringLiteral("  2"));
        t.key(Qt::Key_F11);
        QCOMPARE(t.edit("fmiABHKCe")->text(), QStringLiteral("  0"));
        // The key check then runs on Enter, and the delete takes that row alone.
        t.mode(3);
        t.enterKey("1010", "");
        QCOMPARE(t.accountRows().size(), 3);
        QCOMPARE(t.history(), (QList<QVariantList>{{1010, 0, 30}}));
    }

    // Next or previous from a typed key that finds nothing loads that key; without a row the details
    // and the class name are emptied.
    void loadOfAKeyWithoutARowEmptiesTheClassName_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("message");
        // '9999' lies after every key and '1' before every key, so the walk finds nothing and
        // loads the typed key itself.
        QTest::newRow("next past the last") << "9999" << int(Qt::Key_F10) << "次候補のデータがありません";
        QTest::newRow("previous before the first") << "1" << int(Qt::Key_F11) << "前候補のデータがありません";
    }
    void loadOfAKeyWithoutARowEmptiesTheClassName() {
        QFETCH(QString, account);
        QFETCH(int, keyCode);
        QFETCH(QString, message);
        Fixture t;
        t.key(Qt::Key_F10); // 1010-000 shown, the key step waits
        // The class name is filled first, so the empty result below shows that the load cleared
        // it, not that it was never set.
        QCOMPARE(t.edit("fmoABKBNe")->text(), QStringLiteral("資産の部"));
        retype(t.edit("fmiABKMCe"), account);
        t.key(static_cast<Qt::Key>(keyCode));
        QCOMPARE(t.prompter.texts().last(), message);
        // Name, class and class name joined by '|'; all three empty give '||'.
        QCOMPARE(t.edit("fmiABKNMe")->text() + '|' + t.edit("fmiABKBNe")->text() + '|' +
                     t.edit("fmoABKBNe")->text(),
                 QStringLiteral("||"));
    }

    // A change of a row another program deleted meanwhile writes nothing and says the data changed.
    void changeOfAVanishedRowWritesNothing() {
        Fixture t;
        t.enterKey("1010", "5");
        // Removes the shown row between the load and the save.
        t.root.exec("DELETE FROM AKMKA WHERE ABKMC = 1010 AND ABHKC = 5");
        retype(t.edit("fmiABKNMe"), "変更");
        t.key(Qt::Key_F2);
        QCOMPARE(
            t.screen->messageLine(),
            QStringLiteral("表示した後に他のプログラムがデータを変更しました。データを表示し直して下さい。"));
        // Nothing goes into CKMKA once the changed row is gone.
        QVERIFY(t.history().isEmpty());
    }

    // F15 presets the history of exactly the key; a row click there loads it.
    void historyListOfTheKey() {
        Fixture t;
        // Two unchanged saves, of 1010/5 and of 1010/0, each write a 21/22 pair.
        t.enterKey("1010", "5");
        t.enter("fmiABKBNe", "1");
        t.enterKey("1010", "");
        t.enter("fmiABKBNe", "1");
        // Only the account is typed; the empty sub-account reads as 0 in the preset condition.
        retype(t.edit("fmiABKMCe"), "1010");
        QString seen;
        onModal([&seen](QWidget* w) {
            auto* list = static_cast<ListDialog*>(w);
            // Records the preset conditions and the listed history keys before clicking the first
            // row; only the 1010/0 pair is listed, because the 1010/5 pair belongs to another key.
            seen = conditionRows(list->conditions()) + QLatin1Char('@') +
                   listedKeys(list->grid(), {"CBKMC", "CBHKC", "CBLGKB"});
            clickRow(list->grid(), 0);
        });
        // F15 is reached through its function button rather than a key press.
        t.screen->functionButton(15)->click();
        QCOMPARE(seen, QStringLiteral("科目=1010|補助科目=0|=@1010/0/21;1010/0/22"));
        QCOMPARE(t.edit("fmiABKNMe")->text(), QStringLiteral("現金"));
        QCOMPARE(t.screen->step(), Step::DSP2);
    }

    // The inquiry list: every row, the caller's current, an account's own row with an empty
    // sub-account cell and the class by its name.
    void inquiryListLocatesTheKey() {
        List t;
        // {1030, 2} is the caller's current key, which the list is expected to locate.
        t.open(zepu::masters::accountInquiryList({1030, 2}));
        QCOMPARE(t.dialog->objectName(), QStringLiteral("AX2011FRM"));
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("検索文字=|=|="));
        QCOMPARE(t.rows({"ABKMC", "ABHKC"}), QStringLiteral("1010/0;1010/5;1030/0;1030/2"));
        QCOMPARE(currentKey(t.grid(), {"ABKMC", "ABHKC"}), QStringLiteral("1030/2"));
        // Row 0 is 1010/0, whose sub-account cell shows empty, not 0.
        QCOMPARE(cellText(t.grid(), 0, "補助科目"), QString());
        QCOMPARE(cellText(t.grid(), 0, "科目区分"), QStringLiteral("資産"));
        onModal([](QWidget* w) { clickRow(static_cast<ListDialog*>(w)->grid(), 1); });
        // With no current key, clicking row 1 returns 1010/5 as account and sub-account.
        const auto picked = zepu::masters::showAccountInquiry(nullptr, {});
        QVERIFY(picked && picked->account == 1010 && picked->subAccount == 5);
    }

    // The sub-account condition searches the sub-accounts of the account typed and returns the one
    // picked, not the account.
    void subAccountConditionReturnsTheSubAccount() {
        List t;
        t.open(zepu::masters::accountInquiryList({}));
        // Condition row 0 holds the account; row 1 holds the sub-account, left empty.
        setCondition(t.panel(), 0, QStringLiteral("科目"), QStringLiteral("="), QStringLiteral("1030"));
        setCondition(t.panel(), 1, QStringLiteral("補助科目"), QStringLiteral("="), QString());
        onModal([](QWidget* w) {
            auto* search = static_cast<zepu::screens::GridDialog*>(w);
            clickRow(search->grid(), rowOf(search->grid(), QStringLiteral("1030/2"), {"ABKMC", "ABHKC"}));
        });
        // F1 on condition row 1 opens the search, which the handler answers by clicking 1030/2;
        // only its sub-account part, 2, lands in row 1.
        QTest::mouseClick(t.panel()->f1Button(1), Qt::LeftButton);
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("科目=1030|補助科目=2|="));
    }
};

ZEPU_TEST_CLASS(AccountScreenTest)
#include "AccountScreenTest.moc"
