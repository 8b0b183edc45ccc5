/*
 * Drives the name master screen through its Fixture to check the key checks, the field limits,
 * saves with their history rows, next and previous stepping, and the F1, F15 and small-button
 * lists that hand a key back. Each test builds a fresh Fixture, which opens the screen and reaches
 * its edits, keys, message line and step, the prompter's shown messages, and the database through
 * root. A modal dialog is answered by a callback given to onModal before the key or click that
 * opens it, so that call must come first. The data-driven tests pair a _data slot with columns
 * that the test slot fetches by name.
 */
#include "masters/NameLists.h"
#include "masters/NameMaster.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTest>

using namespace zepu::test;
using zepu::screens::ListDialog;
using zepu::screens::MasterScreen;
using zepu::screens::Step;

namespace {

// Opens the screen on the database without extra rows and adds two helpers: entry of the two-part
// key and a read of the history table.
struct Fixture : ScreenFixture<MasterScreen> {
    Fixture() : ScreenFixture(QString(), [] { return zepu::masters::openNameScreen(nullptr); }) {}
    // The kind is left with Return so that its check and its label run before the code is typed.
    // enter then leaves the code field, which runs the key checks on the whole key.
    void enterKey(const QString& kind, const QString& code) {
        retype(edit("fmiAIKBNe"), kind);
        key(Qt::Key_Return);
        enter("fmiAICODe", code);
    }
    // Reads in rowid order so that a list compares with the history rows in the order they were
    // written. Only the kind, the code and the log kind are read.
    QList<QVariantList> history() const {
        return root.rows("SELECT CIKBN, CICOD, CILGKB FROM CNAMA ORDER BY rowid");
    }
};

} // namespace

// Each slot starts from a fresh Fixture, so no case depends on what an earlier case saved.
class NameScreenTest : public QObject {
    Q_OBJECT
private slots:
    // The kind must be named by kind 01; the code 0 is for kinds above 50 only.
    void keyChecks_data() {
        // label is the expected text of the kind's read-only name field fmoAIKBNe. It stays empty
        // where the kind check itself fails.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("label");
        // The first three cases fail on the kind in mode 2, so the code typed after them never
        // matters.
        QTest::newRow("empty kind") << 2 << ""
                                    << "1"
                                    << "名称区分を入力して下さい"
                                    << "";
        QTest::newRow("kind 0") << 2 << "0"
                                << "1"
                                << "名称区分を入力して下さい"
                                << "";
        QTest::newRow("three-digit kind") << 2 << "123"
                                          << "1"
                                          << "名称区分が 2文字超え入力されています"
                                          << "";
        // An unnamed kind fails its lookup in mode 1 as well, so the kind is checked against kind
        // 01 whatever the mode.
        QTest::newRow("unnamed kind") << 1 << "9"
                                      << "1"
                                      << "名称マスター(名称区分)に存在しません"
                                      << "";
        // Kind 1 with code 60 finds no row in new mode and passes with an empty message, so
        // keyChecks expects DSP2.
        QTest::newRow("kind 1 needs no row") << 1 << "1"
                                             << "60"
                                             << ""
                                             << "名称区分";
        // For kind 2, code 0 and an empty code get the same message. For kind 51, code 0 passes
        // and an empty code gets the number message instead.
        QTest::newRow("code 0 of kind 2") << 1 << "2"
                                          << "0"
                                          << "コードを入力して下さい"
                                          << "科目区分";
        QTest::newRow("empty code of kind 2") << 1 << "2"
                                              << ""
                                              << "コードを入力して下さい"
                                              << "科目区分";
        QTest::newRow("code 0 of kind 51") << 1 << "51"
                                           << "0"
                                           << ""
                                           << "ログ（履歴）区分";
        QTest::newRow("empty code of kind 51") << 1 << "51"
                                               << ""
                                               << "コードは数値で入力して下さい"
                                               << "ログ（履歴）区分";
        // Eight digits are one past the seven places the code field shows, as the padded codes in
        // nextAndPreviousCrossKinds show.
        QTest::newRow("eight-digit code") << 1 << "2"
                                          << "12345678"
                                          << "コードが 7文字超え入力されています"
                                          << "科目区分";
        QTest::newRow("present in new") << 1 << "2"
                                        << "1"
                                        << "名称マスターに既に存在します"
                                        << "科目区分";
        QTest::newRow("missing in modify") << 2 << "2"
                                           << "9"
                                           << "名称マスターに存在しません"
                                           << "科目区分";
    }
    // Every case types its kind and code through Fixture::enterKey in the case's mode.
    void keyChecks() {
        QFETCH(int, mode);
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, label);
        Fixture t;
        t.mode(mode);
        t.enterKey(kind, code);
        QCOMPARE(t.screen->messageLine(), message);
        // The kind's label is compared even when the code fails, which shows that the kind was
        // accepted before the code was checked.
        QCOMPARE(t.edit("fmoAIKBNe")->text(), label);
        // An empty expected message means the key passed, so the screen must have moved on to
        // DSP2. Any message keeps it in DSP1.
        QCOMPARE(t.screen->step(), message.isEmpty() ? Step::DSP2 : Step::DSP1);
    }

    // Limits at the limit and one past it, with the system's own wording.
    void fieldLimits_data() {
        // field is the edit that is typed into. An empty message means the F2 save must go
        // through.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Full-width characters count two bytes each. Three of them make 6 bytes, and an added
        // blank makes 7, one past the limit.
        QTest::newRow("3 characters in 6 bytes") << "fmiAIJ03e"
                                                 << "漢字名"
                                                 << "";
        QTest::newRow("4 characters") << "fmiAIJ03e"
                                      << "漢字名称"
                                      << "漢字可3文字が 漢字3文字(06ﾊﾞｲﾄ)超え入力されています";
        QTest::newRow("6 bytes and a blank") << "fmiAIJ03e"
                                             << "漢字名 "
                                             << "漢字可3文字が 漢字3文字(06ﾊﾞｲﾄ)超え入力されています";
        // Ten full-width characters make the 20 bytes of fmiAIJ10e exactly, and the added
        // single-byte A in the next case makes 21.
        QTest::newRow("20 bytes") << "fmiAIJ10e"
                                  << "一二三四五六七八九十"
                                  << "";
        QTest::newRow("21 bytes") << "fmiAIJ10e"
                                  << "一二三四五六七八九十A"
                                  << "漢字可10文字が 漢字10字(20ﾊﾞｲﾄ)超え入力されています";
        // 38 copies of one full-width character fill the 76 bytes, and the added A in the next
        // case makes 77.
        QTest::newRow("76 bytes") << "fmiAIJ38e" << QString(38, QChar(0x540D)) << "";
        QTest::newRow("77 bytes") << "fmiAIJ38e" << QString(38, QChar(0x540D)) + "A"
                                  << "漢字可38文字が 漢字38文字(76ﾊﾞｲﾄ)超え入力されています";
        // Two digits fit the two-digit field, and 100 gets the length message rather than a range
        // message.
        QTest::newRow("2 digits") << "fmiAIS02e"
                                  << "99"
                                  << "";
        QTest::newRow("3 digits") << "fmiAIS02e"
                                  << "100"
                                  << "数値2桁が 2文字超え入力されています";
        // Half-width letters count one byte each, so 20 pass and 21 exceed the same 20-byte limit.
        QTest::newRow("free text of 20") << "fmiAIAJIe"
                                         << "ABCDEFGHIJKLMNOPQRST"
                                         << "";
        QTest::newRow("free text of 21") << "fmiAIAJIe"
                                         << "ABCDEFGHIJKLMNOPQRSTU"
                                         << "英数字フリーが 漢字10文字(20ﾊﾞｲﾄ)超え入力されています";
    }
    void fieldLimits() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture t;
        t.mode(1);
        // New mode on key 2/7. A passing save finds exactly one ANAMA row for that key afterwards.
        t.enterKey("2", "7");
        retype(t.edit(field), typed);
        // F2 saves the record, so the field checks run here and not when the field is left.
        t.key(Qt::Key_F2);
        if (message.isEmpty()) {
            QCOMPARE(t.root.value("SELECT COUNT(*) FROM ANAMA WHERE AIKBN = 2 AND AICOD = 7"), QVariant(1));
            // A passing new save writes one history row, with log kind 10.
            QCOMPARE(t.history(), (QList<QVariantList>{{2, 7, 10}}));
            return;
        }
        QCOMPARE(t.screen->messageLine(), message);
        // A refused field takes the focus back, and no row is written.
        QCOMPARE(t.focusName(), field);
        QCOMPARE(t.root.value("SELECT COUNT(*) FROM ANAMA WHERE AIKBN = 2 AND AICOD = 7"), QVariant(0));
    }

    // A pasted number field that is not a number is refused; a shown number with its blanks passes.
    void numbersAsShownAndPasted() {
        Fixture t;
        // Sets AIS02 directly, so the loaded record shows a one-digit number that the screen pads
        // to two places.
        t.root.exec("UPDATE ANAMA SET AIS02 = 7 WHERE AIKBN = 2 AND AICOD = 1");
        // Key 2/1 exists and loads for change. The 21 and 22 history rows below confirm that the
        // save was a change.
        t.enterKey("2", "1");
        QCOMPARE(t.edit("fmiAIS02e")->text(), QStringLiteral(" 7"));
        // setText skips the typing path, as a paste would, so the letter reaches the number check
        // only on F2.
        t.edit("fmiAIS03e")->setText(QStringLiteral("1a"));
        t.key(Qt::Key_F2);
        QCOMPARE(t.screen->messageLine(), QStringLiteral("数値3桁は数値で入力して下さい"));
        // Once emptied, AIS03 is stored as 0. The padded " 7" in AIS02 is read back as 7.
        retype(t.edit("fmiAIS03e"), "");
        retype(t.edit("fmiAIJ02e"), "財産");
        t.key(Qt::Key_F2);
        QCOMPARE(t.root.rows("SELECT AIJ02, AIS02, AIS03 FROM ANAMA WHERE AIKBN = 2 AND AICOD = 1").value(0),
                 (QVariantList{"財産", 7, 0}));
        // A change writes two history rows for the same key, 21 and then 22.
        QCOMPARE(t.history(), (QList<QVariantList>{{2, 1, 21}, {2, 1, 22}}));
        // The clear keeps the kind and its label; the key step waits on the code.
        QCOMPARE(t.edit("fmiAIKBNe")->text(), QStringLiteral("2"));
        QCOMPARE(t.edit("fmoAIKBNe")->text(), QStringLiteral("科目区分"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAICODe"));
    }

    // Next and previous cross from the last code of one kind to the first of the next and wait in
    // the key step.
    void nextAndPreviousCrossKinds() {
        Fixture t;
        // F10 from 7/3 lands on 51/10, so the walk goes past the end of kind 7 into the next kind
        // that has rows.
        t.enterKey("7", "3");
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmiAIKBNe")->text(), QStringLiteral("51"));
        // The code shows right-aligned in seven places and the kind in two, as the concatenated "
        // 7      3" below also shows.
        QCOMPARE(t.edit("fmiAICODe")->text(), QStringLiteral("     10"));
        QCOMPARE(t.edit("fmiAIJ02e")->text(), QStringLiteral("追加"));
        QCOMPARE(t.edit("fmoAIKBNe")->text(), QStringLiteral("ログ（履歴）区分"));
        QCOMPARE(t.screen->step(), Step::DSP1);
        // F11 from 51/10 comes back to 7/3 in the same way.
        t.key(Qt::Key_F11);
        QCOMPARE(t.edit("fmiAIKBNe")->text() + t.edit("fmiAICODe")->text(), QStringLiteral(" 7      3"));
        // With no row after 52/2, the prompter shows the message and the typed code stays
        // unpadded, so nothing was loaded.
        t.enterKey("52", "2");
        t.key(Qt::Key_F10);
        QCOMPARE(t.prompter.shown.last().text, QStringLiteral("次候補のデータがありません"));
        QCOMPARE(t.edit("fmiAICODe")->text(), QStringLiteral("2"));
    }

    // After a save the clear keeps the kind; with the code read as 0 next and previous start from
    // the key saved, whatever kind stands in the field.
    void nextStartsFromTheSavedKey_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<QString>("shown");
        QTest::newRow("next, code empty") << "7"
                                          << "" << int(Qt::Key_F10) << " 7|      3";
        QTest::newRow("previous, code empty") << "7"
                                              << "" << int(Qt::Key_F11) << " 7|      1";
        QTest::newRow("next, code 0 typed") << "7"
                                            << "0" << int(Qt::Key_F10) << " 7|      3";
        QTest::newRow("next, another kind") << "2"
                                            << "" << int(Qt::Key_F10) << " 7|      3";
    }
    // The kind and code typed after the save are what the cases vary. The expected key is always
    // one step from 7/2.
    void nextStartsFromTheSavedKey() {
        QFETCH(QString, kind);
        QFETCH(QString, code);
        QFETCH(int, keyCode);
        QFETCH(QString, shown);
        Fixture t;
        // Key 7/2 is changed and saved. Its 21 and 22 history rows show that the save went through
        // before the fields are retyped.
        t.enterKey("7", "2");
        t.key(Qt::Key_F2);
        QCOMPARE(t.history(), (QList<QVariantList>{{7, 2, 21}, {7, 2, 22}}));
        retype(t.edit("fmiAIKBNe"), kind);
        retype(t.edit("fmiAICODe"), code);
        // An empty code, or a typed 0, makes F10 and F11 step from 7/2, giving 7/3 and 7/1 even
        // with kind 2 typed.
        t.key(static_cast<Qt::Key>(keyCode));
        QCOMPARE(t.edit("fmiAIKBNe")->text() + '|' + t.edit("fmiAICODe")->text(), shown);
    }

    // F1 on the kind closed without a pick leaves the kind's number (an empty kind as 0) and moves
    // on to the code.
    void kindSearchClosedWithoutAPick_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("after");
        QTest::newRow("empty kind") << ""
                                    << "0";
        QTest::newRow("kind 0") << "0"
                                << "0";
        QTest::newRow("kind 2") << "2"
                                << "2";
    }
    void kindSearchClosedWithoutAPick() {
        QFETCH(QString, kind);
        QFETCH(QString, after);
        Fixture t;
        retype(t.edit("fmiAIKBNe"), kind);
        // F12 closes the search without a pick. The handler has to be set before F1 opens the
        // modal dialog.
        onModal([](QWidget* w) { press(w, Qt::Key_F12); });
        t.key(Qt::Key_F1);
        activate(t.screen.get());
        // An empty kind comes back as 0, so after differs from kind only in the first case.
        QCOMPARE(t.edit("fmiAIKBNe")->text(), after);
        QCOMPARE(t.focusName(), QStringLiteral("fmiAICODe"));
        QCOMPARE(t.screen->step(), Step::DSP1);
    }

    // A click on the small "F1" beside the key gives the button the focus, so it opens the inquiry
    // list on the kind typed, wherever the focus was.
    void keyButtonOpensTheInquiryList_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("focus on the kind") << "fmiAIKBNe";
        QTest::newRow("focus on the code") << "fmiAICODe";
    }
    void keyButtonOpensTheInquiryList() {
        QFETCH(QString, focus);
        Fixture t;
        retype(t.edit("fmiAIKBNe"), "7");
        t.edit(focus)->setFocus();
        QString shown;
        // Any other dialog, or one without the 7/2 row, is closed with F12 so that the checks
        // below fail instead of waiting on a modal.
        onModal([&shown](QWidget* w) {
            shown = w->objectName();
            auto* list = static_cast<zepu::screens::GridDialog*>(w);
            const int row = rowOf(list->grid(), QStringLiteral("7/2"), {"AIKBN", "AICOD"});
            if (shown != QLatin1String("AX8011FRM") || row < 0)
                press(w, Qt::Key_F12);
            else
                clickRow(list->grid(), row);
        });
        // The click opens the list from either focus because the button takes the focus first.
        QTest::mouseClick(t.screen->findChild<QPushButton*>("btnKEYF1"), Qt::LeftButton);
        QCOMPARE(shown, QStringLiteral("AX8011FRM"));
        QCOMPARE(t.edit("fmiAIKBNe")->text() + '/' + t.edit("fmiAICODe")->text(), QStringLiteral("7/2"));
        // The picked key is loaded at once: its data shows and the step is DSP2.
        QCOMPARE(t.edit("fmiAIJ02e")->text(), QStringLiteral("10円"));
        QCOMPARE(t.screen->step(), Step::DSP2);
    }

    // F1 on the kind lists the kinds, the pick goes into the kind, its label follows and the code
    // takes the focus; F1 on the code then lists that kind's codes.
    void searchesOnTheKey() {
        Fixture t;
        retype(t.edit("fmiAIKBNe"), "");
        onModal([](QWidget* w) {
            auto* search = static_cast<zepu::screens::GridDialog*>(w);
            // The kind list is keyed by AICOD, so the row with AICOD 6 is kind 6.
            clickRow(search->grid(), rowOf(search->grid(), QStringLiteral("6"), {"AICOD"}));
        });
        t.key(Qt::Key_F1);
        activate(t.screen.get()); // the window is active again once the dialog has gone
        QCOMPARE(t.edit("fmiAIKBNe")->text(), QStringLiteral("6"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiAICODe"));
        QCOMPARE(t.edit("fmoAIKBNe")->text(), QStringLiteral("消費税端数")); // the name the search shows
        QString listed;
        onModal([&listed](QWidget* w) {
            auto* search = static_cast<zepu::screens::GridDialog*>(w);
            listed = listedKeys(search->grid(), {"AIKBN", "AICOD"});
            // Row 2 is the third listed, 6/3, whose data is loaded.
            clickRow(search->grid(), 2);
        });
        t.key(Qt::Key_F1);
        QCOMPARE(listed, QStringLiteral("6/1;6/2;6/3"));
        QCOMPARE(t.edit("fmiAIJ04e")->text(), QStringLiteral("四捨五入"));
        QCOMPARE(t.screen->step(), Step::DSP2);
    }

    // The inquiry list on the screen's kind with its key current; the condition searches of kind
    // and code list the kinds and the codes of the kind in the 区分 row and return the pick.
    void inquiryList() {
        GridFixture<ListDialog> t;
        // Opens the inquiry list directly on key 2/3, without the screen.
        t.open(zepu::masters::nameInquiryList({2, 3}));
        QCOMPARE(t.dialog->objectName(), QStringLiteral("AX8011FRM"));
        // Condition rows read as name=value joined by "|". Here the kind is preset to 2 and the
        // code is left empty.
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("区分=2|コード=|="));
        QCOMPARE(t.rows({"AICOD"}), QStringLiteral("1;2;3;4;5;6"));
        QCOMPARE(currentKey(t.grid(), {"AIKBN", "AICOD"}), QStringLiteral("2/3"));
        QCOMPARE(cellText(t.grid(), 0, "区分名"), QStringLiteral("科目区分"));
        // Only the part before the first "@" is compared. The first key the kind search offers is
        // 1/2.
        QCOMPARE(searchFromCondition(t.panel(), 0, {}, {"AIKBN", "AICOD"}).section('@', 0, 0),
                 QStringLiteral("1/2"));
        setCondition(t.panel(), 0, QStringLiteral("区分"), QStringLiteral("="), QStringLiteral("7"));
        QString listed;
        onModal([&listed](QWidget* w) {
            auto* search = static_cast<zepu::screens::GridDialog*>(w);
            listed = listedKeys(search->grid(), {"AIKBN", "AICOD"});
            clickRow(search->grid(), 1);
        });
        // The code row's button lists the codes of the kind in row 0, now 7. Row 1 of that list is
        // 7/2.
        QTest::mouseClick(t.panel()->f1Button(1), Qt::LeftButton);
        QCOMPARE(listed, QStringLiteral("7/1;7/2;7/3"));
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("区分=7|コード=2|="));
        onModal([](QWidget* w) {
            auto* search = static_cast<zepu::screens::GridDialog*>(w);
            clickRow(search->grid(), rowOf(search->grid(), QStringLiteral("1/5"), {"AIKBN", "AICOD"}));
        });
        // The kind row's button picks among the rows of kind 1. Picking 1/5 sets the kind to 5 and
        // leaves the code at 2.
        QTest::mouseClick(t.panel()->f1Button(0), Qt::LeftButton);
        QCOMPARE(conditionRows(t.panel()), QStringLiteral("区分=5|コード=2|="));
    }

    // F15 with a kind and an empty code presets code 0; a row click there loads the clicked key.
    void historyListFromTheScreen() {
        Fixture t;
        t.enterKey("5", "2");
        // Key 5/2 is loaded and X is typed into its free text, which the row click later must not
        // overwrite.
        t.enter("fmiAIAJIe", "X");
        // Emptying the code is what makes F15 preset code 0.
        retype(t.edit("fmiAICODe"), "");
        QString preset;
        onModal([&preset](QWidget* w) {
            preset = conditionRows(static_cast<ListDialog*>(w)->conditions());
            press(w, Qt::Key_F12);
        });
        t.screen->functionButton(15)->click();
        QCOMPARE(preset, QStringLiteral("区分=5|コード=0|="));
        retype(t.edit("fmiAICODe"), "2");
        onModal([&preset](QWidget* w) {
            auto* list = static_cast<ListDialog*>(w);
            preset = conditionRows(list->conditions()) + QLatin1Char('@') +
                     listedKeys(list->grid(), {"CICOD", "CILGKB"});
            clickRow(list->grid(), 1);
        });
        t.screen->functionButton(15)->click();
        // With code 2 typed, the preset carries it, and the list holds the 21 and 22 rows of code
        // 2.
        QCOMPARE(preset, QStringLiteral("区分=5|コード=2|=@2/21;2/22"));
        QCOMPARE(t.edit("fmiAIAJIe")->text(), QStringLiteral("X"));
    }
};

ZEPU_TEST_CLASS(NameScreenTest)
#include "NameScreenTest.moc"
