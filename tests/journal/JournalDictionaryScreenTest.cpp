/*
 * Drives the journal dictionary screen with keys and typed fields over seeded tables, then checks
 * the stored rows, the history rows, the messages and prompts, and the step and focus the screen
 * waits in. A Fixture builds the screen over the base book plus any extra rows or SQL. It wraps
 * typing, entering, opening a key and reading back the dictionary and history tables. pickKey
 * queues an answer for the next search or list, and must be called before the key that opens it.
 * Every test slot builds its own Fixture, so no state passes from one test to the next.
 */
#include "journal/JournalDictionaryScreen.h"
#include "data/DataModule.h"
#include "journal/JournalEntryScreen.h"
#include "screens/GridView.h"
#include "screens/ListDialog.h"
#include "support/GridProbe.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zepu::test;
using zepu::journal::JournalDictionaryScreen;
using zepu::platform::Answer;
using zepu::screens::Step;

namespace {

using Rows = QList<QVariantList>;

// Units 1 and 2, a description, and entry 1-12-3 "肥料購入" (肥料費 3,000 against 現金).
TableRows book() {
    return unitRows({{1, "本店"}, {2, "支店"}}) + descriptionRows({{1, 5, "肥料代", 0}}) +
           dictionaryRows({{.unit = 1, .entry = 12, .subEntry = 3, .text = QStringLiteral("肥料購入")},
                           {.unit = 1,
                            .entry = 12,
                            .subEntry = 3,
                            .side = Debit,
                            .line = 1,
                            .account = 5040,
                            .accountName = QStringLiteral("肥料費"),
                            .amount = 3000,
                            .tax = 1,
                            .recorded = 3000,
                            .text = QStringLiteral("肥料")},
                           {.unit = 1,
                            .entry = 12,
                            .subEntry = 3,
                            .side = Credit,
                            .line = 1,
                            .account = 1010,
                            .accountName = QStringLiteral("現金"),
                            .amount = 3000,
                            .recorded = 3000,
                            .text = QStringLiteral("肥料")}});
}

// In the search or list that opens next, clicks the row whose fields read `key`, or leaves it with
// F12 when none does (an empty key leaves it at once).
void pickKey(const QString& key, const QStringList& fields) {
    // The handler runs on the dialog that opens next. With no grid or an empty key, row stays -1,
    // so F12 closes the dialog without a pick. The early return keeps clickRow from running in
    // that case.
    onModal([key, fields](QWidget* w) {
        auto* grid = w->findChild<zepu::screens::GridView*>();
        const int row = grid && !key.isEmpty() ? rowOf(grid, key, fields) : -1;
        if (row < 0) return QTest::keyClick(w, Qt::Key_F12);
        clickRow(grid, row);
    });
}

// An entry of one unit, code and sub-code with its name and a balanced pair of lines of `amount`.
TableRows entry(int unit, int code, int sub, const QString& name, qint64 amount, const QString& text) {
    // Both lines take the same `amount`. For example, entry(1, 12, 2, ..., 700, ...) gives a debit
    // of 700 and a credit of 700, so the totals agree.
    return dictionaryRows({{.unit = unit, .entry = code, .subEntry = sub, .text = name},
                           {.unit = unit,
                            .entry = code,
                            .subEntry = sub,
                            .side = Debit,
                            .line = 1,
                            .account = 5040,
                            .accountName = QStringLiteral("肥料費"),
                            .amount = amount,
                            .tax = 1,
                            .recorded = amount,
                            .text = text},
                           {.unit = unit,
                            .entry = code,
                            .subEntry = sub,
                            .side = Credit,
                            .line = 1,
                            .account = 1010,
                            .accountName = QStringLiteral("現金"),
                            .amount = amount,
                            .recorded = amount,
                            .text = text}});
}

// Construction opens the screen itself, through JournalDictionaryScreen::open with no parent, over
// book() plus `more` and a fixed `[WSID]` section text.
struct Fixture : ScreenFixture<JournalDictionaryScreen> {
    // Some tests pass SQL text here instead of rows; it is taken as TableRows and added after the
    // book.
    explicit Fixture(const TableRows& more = {})
        : ScreenFixture(
              book() + more, [] { return JournalDictionaryScreen::open(nullptr); },
              "[WSID]\r\nID=FARM1\r\n") {}

    // Only replaces the text of the edit found by name. Tests use enter instead where a field's
    // check must run.
    void type(const char* name, const QString& text) { retype(edit(QLatin1String(name)), text); }
    // The work lines are the program's own copy, so the trigger that refuses a line with this
    // description goes on the program's connection (a trigger takes no bound value).
    void refuseWorkLine(const QString& description) {
        // Because the description is put into the SQL by .arg, it must hold no single quote. As a
        // TEMP trigger, it lasts only as long as that connection, and any matching insert aborts
        // with 'refused'.
        zepu::data::DataModule::instance().exec(
            QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON WAX3010A WHEN NEW.WATKY='%1' "
                           "BEGIN SELECT RAISE(ABORT,'refused'); END")
                .arg(description));
    }
    // Unit and code are typed first and the sub-code is entered last, so the key check runs with
    // all three parts in place.
    void openKey(int unit, int code, int sub) {
        type("fmiACTANe", QString::number(unit));
        type("fmiACSWCe", QString::number(code));
        enter("fmiACSHCe", QString::number(sub));
    }
    // Entry 1-12-3 in mode 2, waiting in the line of `side` and `line`.
    void atLine(int side, int line) {
        openKey(1, 12, 3);
        // The name must be entered and pass before the line-key fields are reached.
        enter("fmiACTKY0e", QStringLiteral("肥料購入"));
        enter("fmiACRKBe", QString::number(side));
        enter("fmiACGYOe", QString::number(line));
    }
    // Side and line are entered to open the line, the other fields are typed, and entering the
    // rate with an empty text ends the line. In the tests this brings the question
    // "明細行を更新してもよいですか？". The tax code defaults to empty.
    void line(int side, int line, const QString& account, const QString& amount,
              const QString& description = QStringLiteral("摘要"), const QString& tax = {}) {
        enter("fmiACRKBe", QString::number(side));
        enter("fmiACGYOe", QString::number(line));
        type("fmiACKMCe", account);
        type("fmiACKINe", amount);
        type("fmiACZRCe", tax);
        type("fmiACTKYe", description);
        enter("fmiACRT1e", QString());
    }
    QString message() const { return screen->messageLine(); }
    // Joins unit, code, sub-code and name with "/", for example "1/12/3/肥料購入". Empty fields leave
    // slashes side by side, as in "2///".
    QString shownKey() const {
        QStringList parts;
        for (const char* name : {"fmiACTANe", "fmiACSWCe", "fmiACSHCe", "fmiACTKY0e"})
            parts << edit(QLatin1String(name))->text().trimmed();
        return parts.join(QLatin1Char('/'));
    }
    // Lists the key of every header row (ACRKB=0) across all units, sorted and joined by ";", for
    // example "1/12/3;2/12/3".
    QString entries() const {
        QStringList keys;
        for (const QVariantList& r :
             root.rows("SELECT ACTAN,ACSWC,ACSHC FROM ASWJA WHERE ACRKB=0 ORDER BY ACTAN,ACSWC,ACSHC"))
            keys << QStringLiteral("%1/%2/%3").arg(r[0].toInt()).arg(r[1].toInt()).arg(r[2].toInt());
        return keys.join(QLatin1Char(';'));
    }
    // Reads whether the button named btnF02 is enabled; the tests treat it as the F2 save.
    bool saveEnabled() const { return screen->findChild<QPushButton*>("btnF02")->isEnabled(); }
    // Rows of entry 1-12-`sub`, ordered by side and then line, so the header (side 0) comes first.
    // The default of 3 is the book's entry.
    Rows stored(int sub = 3) const {
        return root.rows(
            QStringLiteral(
                "SELECT ACRKB,ACGYO,ACKMC,ACKIN,ACTKY FROM ASWJA WHERE ACTAN=1 AND ACSWC=12 AND ACSHC=%1 "
                "ORDER BY ACRKB,ACGYO")
                .arg(sub));
    }
    // All history rows in insertion order. The first column is the code the tests compare.
    Rows history() const {
        return root.rows(QStringLiteral("SELECT CCLGKB,CCRKB,CCGYO FROM CSWJA ORDER BY rowid"));
    }
};

} // namespace

// Each private slot is a Qt Test case. A slot ending in _data supplies the rows for the slot of
// the same name without that suffix.
class JournalDictionaryScreenTest : public QObject {
    Q_OBJECT
private slots:
    // Checks the state on opening: the object name, the title, the modify button's text, focus on
    // the unit, a line grid of 7 columns, no fmiACMEMe field, and every other key and line field
    // present.
    void opensInModifyOnTheUnit() {
        Fixture t;
        QCOMPARE(t.screen->objectName(), QStringLiteral("AX3010FRM"));
        QCOMPARE(t.screen->windowTitle(), QStringLiteral("仕訳辞書マスター"));
        QCOMPARE(t.screen->findChild<QPushButton*>("btnMOD")->text(), QStringLiteral("修　正"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiACTANe"));
        QCOMPARE(t.screen->lineGrid()->model()->columnCount(), 7);
        QVERIFY(!t.screen->findChild<QWidget*>("fmiACMEMe"));
        for (const char* name :
             {"fmiACSWCe", "fmiACSHCe", "fmiACTKY0e", "fmiACRKBe", "fmiACGYOe", "fmiACKMCe", "fmiACRT1e"})
            QVERIFY2(t.screen->field(QLatin1String(name)), name);
    }

    // An entry of four lines typed in mode 1, changed in mode 2 (a line removed, one changed, one
    // added), then deleted in mode 3: the rows and history rows of each commit.
    void createChangeDelete() {
        Fixture t;
        // F4 switches to mode 1, F5 to mode 2 and F6 to mode 3; the fixture opens in mode 2.
        t.key(Qt::Key_F4);
        t.openKey(1, 12, 4);
        // With no entry under 1-12-4, the key check moves on to the name.
        QCOMPARE(t.focusName(), QStringLiteral("fmiACTKY0e"));
        t.enter("fmiACTKY0e", QStringLiteral("出荷売上"));
        t.line(1, 1, "1010", "5000");
        t.line(1, 2, "1020", "1000");
        t.line(2, 1, "4010", "5500", QStringLiteral("米"), "1");
        t.line(2, 2, "4010", "500", QStringLiteral("麦"), "1");
        t.key(Qt::Key_F2);
        QCOMPARE(t.stored(4), (Rows{{0, 0, 0, 0, "出荷売上"},
                                    {1, 1, 1010, 5000, "摘要"},
                                    {1, 2, 1020, 1000, "摘要"},
                                    {2, 1, 4010, 5500, "米"},
                                    {2, 2, 4010, 500, "麦"}}));
        // One history row coded 10 for each row written, in the same side and line order, with the
        // header first.
        QCOMPARE(t.history(), (Rows{{10, 0, 0}, {10, 1, 1}, {10, 1, 2}, {10, 2, 1}, {10, 2, 2}}));
        QCOMPARE(t.message(), QStringLiteral("ファイルの更新が終了しました"));
        QCOMPARE(t.edit("fmiACTANe")->text().trimmed(), QStringLiteral("1")); // the unit survives the clear

        // The history is cleared so the next comparison sees only the rows of the change.
        t.root.exec("DELETE FROM CSWJA;");
        t.key(Qt::Key_F5);
        t.openKey(1, 12, 4);
        QCOMPARE(t.edit("fmiACTKY0e")->text(), QStringLiteral("出荷売上"));
        t.enter("fmiACTKY0e", QStringLiteral("出荷売上"));
        t.enter("fmiACRKBe", "1");
        t.enter("fmiACGYOe", "2");
        QCOMPARE(t.edit("fmiACKMCe")->text().trimmed(), QStringLiteral("1020"));
        t.type("fmiACKMCe", QString());
        t.key(Qt::Key_Tab); // leaving the emptied account asks to remove the line
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("明細行を削除してもよいですか？"));
        t.line(1, 1, "1010", "4000");
        t.line(2, 2, "4010", "0", QStringLiteral("摘要"), "1");
        t.line(2, 1, "4010", "4000", QStringLiteral("米"), "1");
        t.line(2, 3, "4010", "0", QStringLiteral("豆"), "1");
        t.key(Qt::Key_F2);
        QCOMPARE(t.stored(4), (Rows{{0, 0, 0, 0, "出荷売上"},
                                    {1, 1, 1010, 4000, "摘要"},
                                    {2, 1, 4010, 4000, "米"},
                                    {2, 2, 4010, 0, "摘要"},
                                    {2, 3, 4010, 0, "豆"}}));
        QCOMPARE(t.history(), (Rows{{21, 0, 0},
                                    {22, 0, 0},
                                    {21, 1, 1},
                                    {22, 1, 1},
                                    {30, 1, 2},
                                    {21, 2, 1},
                                    {22, 2, 1},
                                    {21, 2, 2},
                                    {22, 2, 2},
                                    {10, 2, 3}}));

        t.root.exec("DELETE FROM CSWJA;");
        t.key(Qt::Key_F6);
        t.openKey(1, 12, 4);
        // In mode 3 the key check itself asks the question, and the answer deletes the entry
        // without an F2 press. Each of the five rows leaves a 30 row.
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("更新してもよいですか？"));
        QVERIFY(t.stored(4).isEmpty());
        QCOMPARE(t.history(), (Rows{{30, 0, 0}, {30, 1, 1}, {30, 2, 1}, {30, 2, 2}, {30, 2, 3}}));
    }

    // Mode 4 shows the entry and waits on the key again; nothing can be written.
    void displayModeShowsAndReturnsToTheKey() {
        Fixture t;
        // F7 is the display mode (mode 4).
        t.key(Qt::Key_F7);
        t.openKey(1, 12, 3);
        QCOMPARE(t.edit("fmiACTKY0e")->text(), QStringLiteral("肥料購入"));
        QCOMPARE(listedKeys(t.screen->lineGrid(), {"WARKB", "WAGYO", "WAOKMC", "WAOKIN"}),
                 QStringLiteral("1/1/肥料費/3000;2/1/現金/3000"));
        // After showing the entry, the screen returns to the key step with focus on the code. No
        // question is asked and F2 stays off.
        QCOMPARE(t.screen->step(), Step::DSP1);
        QCOMPARE(t.focusName(), QStringLiteral("fmiACSWCe"));
        QVERIFY(!t.screen->findChild<QPushButton*>("btnF02")->isEnabled());
        QCOMPARE(t.prompter.texts(), QStringList());
    }

    // An entry typed here is expanded on journal entry into a voucher that saves.
    void typedEntryExpandsOnJournalEntry() {
        Fixture t("UPDATE ACN1A SET AGTNO=2024 WHERE AGTYP=1;");
        t.key(Qt::Key_F4);
        t.openKey(1, 20, 1);
        t.enter("fmiACTKY0e", QStringLiteral("出荷売上"));
        // Both lines are stored with 0 as the amount. The voucher below expects them to take the
        // 12000 typed on journal entry.
        t.line(1, 1, "1010", "0", QStringLiteral("現金売上"));
        t.line(2, 1, "4010", "0", QStringLiteral("米"), "1");
        t.key(Qt::Key_F2);
        QCOMPARE(t.message(), QStringLiteral("ファイルの更新が終了しました"));
        // The dictionary screen is destroyed before the journal entry screen opens, so only one
        // screen takes the keys.
        t.screen.reset();

        std::unique_ptr<zepu::journal::JournalEntryScreen> journal(
            zepu::journal::JournalEntryScreen::open(nullptr));
        activate(journal.get());
        // Retypes the field and presses Return so its check runs. The date, code and sub-code
        // below are only retyped, and are checked by the amount's enter.
        const auto enter = [&](const char* name, const QString& text) {
            retype(journal->field(QLatin1String(name)), text);
            press(journal.get(), Qt::Key_Return);
        };
        press(journal.get(), Qt::Key_F4);
        enter("fmiAKNENe", "2024");
        enter("fmiAKTANe", "1");
        retype(journal->field(QStringLiteral("fmiAKYMDe")), QStringLiteral("20240510"));
        retype(journal->field(QStringLiteral("fmiAKSWCe")), QStringLiteral("20"));
        retype(journal->field(QStringLiteral("fmiAKSHCe")), QStringLiteral("1"));
        enter("fmiAKKIN0e", "12000");
        press(journal.get(), Qt::Key_F2);
        // A header row and both lines are expected, each at 12000, with the dictionary's texts and
        // the tax code 1 on the credit line.
        QCOMPARE(t.root.rows("SELECT AKRKB,AKGYO,AKKMC,AKKIN,AKZRC,AKTKY FROM AKAIA ORDER BY AKRKB,AKGYO"),
                 (Rows{{0, 0, 20, 12000, 0, "出荷売上"},
                       {1, 1, 1010, 12000, 0, "現金売上"},
                       {2, 1, 4010, 12000, 1, "米"}}));
    }

    // F2 checks the name on cleared marks: a nameless entry is never stored, and an earlier field
    // error does not stop a balanced entry from being saved.
    void saveChecksTheNameAfresh() {
        Fixture t;
        t.key(Qt::Key_F4);
        t.openKey(1, 12, 5);
        // F2 straight after a new key, with no name, shows the name message, stays in DSP2 and
        // stores nothing.
        t.key(Qt::Key_F2);
        QCOMPARE(t.message(), QStringLiteral("仕訳辞書名称を入力して下さい"));
        QCOMPARE(t.screen->step(), Step::DSP2);
        QVERIFY(t.stored(5).isEmpty());

        // 26 copies of one full-width character, one more than the 25 the message allows; the 25
        // on the next enter pass.
        t.enter("fmiACTKY0e", QString(26, QChar(0x7530)));
        QCOMPARE(t.message(), QStringLiteral("仕訳辞書名称が 漢字25文字(50文字)超え入力されています"));
        t.enter("fmiACTKY0e", QString(25, QChar(0x7530)));
        t.enter("fmiACRKBe", "3"); // a failed line-key check
        t.enter("fmiACGYOe", "1");
        QCOMPARE(t.message(), QStringLiteral("貸借区分 1:借方 2:貸方 を入力して下さい"));
        // F2 still reaches the question. Only the header row is stored, because no lines were
        // typed, so both totals are 0.
        t.key(Qt::Key_F2);
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("更新してもよいですか？"));
        QCOMPARE(t.stored(5), (Rows{{0, 0, 0, 0, QString(25, QChar(0x7530))}}));
    }

    // A history row that cannot be written leaves the entry as it was and the screen in the save
    // step with the work lines kept, so the save can be tried again.
    void failedSaveKeepsTheLines() {
        // The trigger refuses only the history row coded 22 for side 2, so the save fails partway
        // through the rows.
        Fixture t("CREATE TRIGGER refuse BEFORE INSERT ON CSWJA WHEN NEW.CCLGKB=22 AND NEW.CCRKB=2 "
                  "BEGIN SELECT RAISE(ABORT,'refused'); END;");
        const Rows before = t.stored();
        t.openKey(1, 12, 3);
        t.enter("fmiACTKY0e", QStringLiteral("肥料購入２"));
        t.line(1, 1, "5040", "2000", QStringLiteral("肥料"), "1");
        t.line(2, 1, "1010", "2000");
        t.key(Qt::Key_F2);
        QVERIFY(t.prompter.texts().contains(QStringLiteral("[014]ログファイルの追加に失敗しました(22)")));
        // The entry keeps the rows it had before, and no history row survives either.
        QCOMPARE(t.stored(), before);
        QCOMPARE(t.history(), Rows());
        QCOMPARE(t.screen->step(), Step::DSP9);
        QCOMPARE(t.screen->lines().all().size(), 2);
        QCOMPARE(t.screen->lines().read(1, 1)->recorded.yen(), 2000);

        t.root.exec("DROP TRIGGER refuse;");
        t.key(Qt::Key_F1, Qt::ShiftModifier); // the save step again
        QCOMPARE(t.stored(),
                 (Rows{{0, 0, 0, 0, "肥料購入２"}, {1, 1, 5040, 2000, "肥料"}, {2, 1, 1010, 2000, "摘要"}}));
    }

    // F15 opens the history list on the entry; its close checks and loads the key again.
    void historyListFromTheScreen() {
        Fixture t;
        t.openKey(1, 12, 3);
        QString preset;
        // Records the conditions the list was opened with, then closes it with F12 without a pick.
        onModal([&](QWidget* w) {
            preset = conditionRows(static_cast<zepu::screens::ListDialog*>(w)->conditions());
            press(w, Qt::Key_F12);
        });
        t.key(Qt::Key_F3, Qt::ShiftModifier);
        // The list opens on the unit, code and sub-code of the entry on the screen.
        QCOMPARE(preset, QStringLiteral("会計単位=1|仕訳辞書=12|仕訳補助=3"));
        // Closing the list reloads the entry: its name and both lines are shown again.
        QCOMPARE(t.edit("fmiACTKY0e")->text(), QStringLiteral("肥料購入"));
        QCOMPARE(t.screen->lines().all().size(), 2);
    }

    // Unequal totals stop the save in the line key step; after F13 there, F2 asks again.
    void unbalancedLinesStopTheSave() {
        Fixture t;
        t.key(Qt::Key_F4);
        t.openKey(1, 12, 6);
        t.enter("fmiACTKY0e", QStringLiteral("片側"));
        t.line(1, 1, "5040", "100", QStringLiteral("肥料"), "1");
        // The single line passes its checks, so only the line question has been asked.
        QCOMPARE(t.prompter.texts(), QStringList{"明細行を更新してもよいですか？"});
        t.key(Qt::Key_F2);
        // Debit 100 against credit 0 stops the save in DSP3, and entry 1-12-6 is not stored.
        QCOMPARE(t.message(), QStringLiteral("借方と貸方の合計金額が合いません（借方 100 円、貸方 0 円）"));
        QCOMPARE(t.screen->step(), Step::DSP3);
        QVERIFY(t.stored(6).isEmpty());
    }

    // In mode 3 an unbalanced entry goes to the lines; F2 after a failed line-key check shows the
    // balance message alone, not the message left by the line key.
    void unbalancedDeleteShowsTheBalanceMessage() {
        // Entry 1-12-9 has one debit line of 100 and no credit line, so its totals differ.
        Fixture t(dictionaryRows({{.unit = 1, .entry = 12, .subEntry = 9, .text = QStringLiteral("片側")},
                                  {.unit = 1,
                                   .entry = 12,
                                   .subEntry = 9,
                                   .side = Debit,
                                   .line = 1,
                                   .account = 5040,
                                   .amount = 100,
                                   .tax = 1,
                                   .recorded = 100,
                                   .text = QStringLiteral("肥料")}}));
        t.key(Qt::Key_F6);
        t.openKey(1, 12, 9);
        // Instead of asking to delete, the key check shows the balance message and moves to the
        // lines.
        QCOMPARE(t.message(), QStringLiteral("借方と貸方の合計金額が合いません（借方 100 円、貸方 0 円）"));
        QCOMPARE(t.screen->step(), Step::DSP3);
        t.enter("fmiACRKBe", "3");
        t.enter("fmiACGYOe", "1");
        QCOMPARE(t.message(), QStringLiteral("貸借区分 1:借方 2:貸方 を入力して下さい"));
        t.key(Qt::Key_F2);
        // F2 replaces the line-key message with the balance message. No question is asked and
        // neither entry is removed.
        QCOMPARE(t.message(), QStringLiteral("借方と貸方の合計金額が合いません（借方 100 円、貸方 0 円）"));
        QCOMPARE(t.screen->step(), Step::DSP3);
        QCOMPARE(t.prompter.texts(), QStringList());
        QCOMPARE(t.entries(), QStringLiteral("1/12/3;1/12/9"));
    }

    // The line rules of the dictionary on its own screen, with its own messages.
    void lineChecks_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // An empty message means the line passes and only the line question is asked.
        QTest::newRow("no account") << "fmiACKMCe"
                                    << "9999"
                                    << "科目マスターに存在しません";
        QTest::newRow("tax required for class 5") << "fmiACZRCe"
                                                  << ""
                                                  << "税率コードを入力して下さい";
        // Eight characters counting the sign pass.
        QTest::newRow("amount 8 with sign") << "fmiACKINe"
                                            << "-1234567"
                                            << "";
        QTest::newRow("amount 9") << "fmiACKINe"
                                  << "123456789"
                                  << "金額が 8文字超え入力されています";
        QTest::newRow("description empty") << "fmiACTKYe"
                                           << ""
                                           << "摘要を入力して下さい";
        // 25 full-width characters plus one ASCII letter; the row name counts these as 51 bytes.
        QTest::newRow("description 51 bytes") << "fmiACTKYe" << QString(25, QChar(0x7530)) + "a"
                                              << "摘要が 漢字25文字(50文字)超え入力されています";
        QTest::newRow("rate 101") << "fmiACRT1e"
                                  << "101"
                                  << "計上率0～100で入力して下さい。0は全て計上です。";
        // 100 is the top of the rate range and passes.
        QTest::newRow("rate 100") << "fmiACRT1e"
                                  << "100"
                                  << "";
        // Four digits against a sub-account code of at most 3 characters.
        QTest::newRow("sub-account 0000") << "fmiACHKCe"
                                          << "0000"
                                          << "補助科目コードが 3文字超え入力されています";
    }
    void lineChecks() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        Fixture t("UPDATE ACN1A SET AGZFG=1 WHERE AGTYP=3;");
        t.key(Qt::Key_F4);
        t.openKey(1, 12, 7);
        t.enter("fmiACTKY0e", QStringLiteral("名称"));
        t.enter("fmiACRKBe", "1");
        t.enter("fmiACGYOe", "1");
        t.type("fmiACKMCe", "5040");
        t.type("fmiACKINe", "100");
        t.type("fmiACZRCe", "1");
        t.type("fmiACTKYe", QStringLiteral("摘要"));
        // Every field is first filled with a passing value, then only the field under test is
        // overwritten.
        t.type(qPrintable(field), text);
        // Entering the rate ends the line. The rate takes the row's text only when it is the field
        // under test.
        t.enter("fmiACRT1e", field == QLatin1String("fmiACRT1e") ? text : QString());
        if (message.isEmpty()) {
            QCOMPARE(t.prompter.texts(), QStringList{"明細行を更新してもよいですか？"});
        } else {
            QCOMPARE(t.message(), message);
            // A failure keeps the line step (DSP4) and returns focus to the failing field.
            QCOMPARE(t.screen->step(), Step::DSP4);
            QCOMPARE(t.focusName(), field);
        }
    }

    // A next or previous entry whose lines cannot be loaded leaves nothing of the entry edited
    // before: name and work lines are emptied and the key step waits, so F2 cannot write them into
    // the entry reached.
    void failedNeighbourLoadLeavesNothingToSave_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("target");
        // From entry 3, F10 goes to the next entry (4) and F11 to the previous one (2).
        QTest::newRow("F10") << int(Qt::Key_F10) << 4;
        QTest::newRow("F11") << int(Qt::Key_F11) << 2;
    }
    void failedNeighbourLoadLeavesNothingToSave() {
        QFETCH(int, key);
        QFETCH(int, target);
        // Both neighbours have lines described as "標的". The refused work line then makes loading
        // either of them into the work lines fail.
        Fixture t(entry(1, 12, 2, QStringLiteral("前の辞書"), 700, QStringLiteral("標的")) +
                  entry(1, 12, 4, QStringLiteral("次の辞書"), 900, QStringLiteral("標的")));
        t.refuseWorkLine(QStringLiteral("標的"));
        const Rows before = t.stored(target);
        t.openKey(1, 12, 3);
        t.enter("fmiACTKY0e", QStringLiteral("書き換え"));
        // These edits to entry 3 must not reach the entry the key moves to.
        t.line(1, 2, "5040", "500", QStringLiteral("追加"), "1");
        t.line(2, 2, "1010", "500");
        t.key(static_cast<Qt::Key>(key));
        QVERIFY(t.prompter.texts().contains(QStringLiteral("[101]マスターファイルを画面表示に失敗しました")));
        // The neighbour's key is shown with an empty name, the work lines are empty and the key
        // step waits with save off. F2 then leaves both the table and the history untouched.
        QCOMPARE(t.shownKey(), QStringLiteral("1/12/%1/").arg(target));
        QVERIFY(t.screen->lines().all().isEmpty());
        QCOMPARE(t.screen->step(), Step::DSP1);
        QVERIFY(!t.saveEnabled());
        t.key(Qt::Key_F2);
        QCOMPARE(t.stored(target), before);
        QCOMPARE(t.history(), Rows());
    }

    // F1 on the code searches every unit's entries; the pick brings its unit, and the key check
    // loads (or in mode 3 deletes) the entry picked, not the same code of the unit typed.
    void keySearchBringsItsUnit_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typedUnit");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("entries");
        // Entries lists the keys that remain in the table after the pick.
        QTest::newRow("modify, another unit") << 2 << "1"
                                              << "2/12/3"
                                              << "2/12/3/支店の肥料"
                                              << "1/12/3;2/12/3";
        QTest::newRow("modify, no unit typed") << 2 << ""
                                               << "2/12/3"
                                               << "2/12/3/支店の肥料"
                                               << "1/12/3;2/12/3";
        QTest::newRow("modify, the unit typed") << 2 << "2"
                                                << "1/12/3"
                                                << "1/12/3/肥料購入"
                                                << "1/12/3;2/12/3";
        QTest::newRow("display, another unit") << 4 << "1"
                                               << "2/12/3"
                                               << "2/12/3/支店の肥料"
                                               << "1/12/3;2/12/3";
        // In mode 3 the picked entry 2/12/3 is deleted, and only the unit stays on the screen.
        QTest::newRow("delete, another unit") << 3 << "1"
                                              << "2/12/3"
                                              << "2///"
                                              << "1/12/3";
        // With no pick, the sub-code shows 0, no name appears and no lines are loaded.
        QTest::newRow("modify, no pick") << 2 << "1"
                                         << ""
                                         << "1/12/0/"
                                         << "1/12/3;2/12/3";
    }
    void keySearchBringsItsUnit() {
        QFETCH(int, mode);
        QFETCH(QString, typedUnit);
        QFETCH(QString, picked);
        QFETCH(QString, shown);
        QFETCH(QString, entries);
        // Adds unit 2's entry 12-3 beside the book's unit 1 entry, so the same code exists in two
        // units.
        Fixture t(entry(2, 12, 3, QStringLiteral("支店の肥料"), 1000, QStringLiteral("肥料")));
        t.mode(mode);
        t.type("fmiACTANe", typedUnit);
        t.type("fmiACSWCe", "12");
        // Focus on the code makes F1 open the entry search.
        t.edit("fmiACSWCe")->setFocus();
        pickKey(picked, {"ACTAN", "ACSWC", "ACSHC"});
        t.key(Qt::Key_F1);
        // Gives focus back to the screen after the dialog closes.
        activate(t.screen.get());
        QCOMPARE(t.shownKey(), shown);
        QCOMPARE(t.entries(), entries);
        // Modes 2 and 4 load the picked entry's two lines; with no pick there are none.
        if (mode == 2 || mode == 4) QCOMPARE(t.screen->lines().all().size(), picked.isEmpty() ? 0 : 2);
    }

    // The name is written as the line texts are: trimmed, and what CP932 lacks as "?".
    void nameIsStoredTrimmedAndFitted() {
        Fixture t;
        t.key(Qt::Key_F4);
        t.openKey(1, 12, 8);
        // The surrounding blanks are trimmed, and the two Hangul characters, which CP932 lacks,
        // become "?". The table and the history both get the same text.
        t.enter("fmiACTKY0e", QStringLiteral("  한국米  "));
        t.key(Qt::Key_F2);
        QCOMPARE(t.root.rows("SELECT ACTKY FROM ASWJA WHERE ACSHC=8"), Rows{{"??米"}});
        QCOMPARE(t.root.rows("SELECT CCTKY FROM CSWJA"), Rows{{"??米"}});
    }

    // A description-code search left without a pick changes neither the code nor a typed description.
    void cancelledDescriptionSearchKeepsTheText() {
        Fixture t;
        t.atLine(1, 5);
        t.type("fmiACKMCe", "5040");
        t.type("fmiACTKYe", QStringLiteral("手書き"));
        t.edit("fmiACTKCe")->setFocus();
        // The empty key makes the search close at once with F12.
        pickKey(QString(), {});
        t.key(Qt::Key_F1);
        activate(t.screen.get());
        // The code stays empty, the typed description is kept, focus stays on the code and no
        // prompt appears.
        QCOMPARE(t.edit("fmiACTKCe")->text(), QString());
        QCOMPARE(t.edit("fmiACTKYe")->text(), QStringLiteral("手書き"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiACTKCe"));
        QCOMPARE(t.prompter.texts(), QStringList());
    }

    // F1 on the side runs the line-key check on the side picked: the line of that side is shown
    // and the line step waits.
    void sideSearchRunsTheLineKeyCheck() {
        Fixture t;
        t.openKey(1, 12, 3);
        t.enter("fmiACTKY0e", QStringLiteral("肥料購入"));
        // The line number is only typed; the side picked in the search triggers the line-key check
        // with it.
        t.type("fmiACGYOe", "1");
        t.edit("fmiACRKBe")->setFocus();
        pickKey(QStringLiteral("2"), {"AICOD"});
        t.key(Qt::Key_F1);
        activate(t.screen.get());
        QCOMPARE(t.edit("fmiACRKBe")->text(), QStringLiteral("2"));
        QCOMPARE(t.screen->step(), Step::DSP4);
        QCOMPARE(t.edit("fmiACKMCe")->text().trimmed(), QStringLiteral("1010"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiACKMCe"));
    }

    // F1 on the sub-account moves on to the quantity only when a sub-account came back.
    void subAccountSearchMovesOnWithASubAccount_data() {
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("focus");
        // A pick of 2 moves focus to the quantity. A pick of 0, or no pick at all, leaves focus on
        // the sub-account.
        QTest::newRow("sub-account 2") << "2"
                                       << "fmiACSURe";
        QTest::newRow("the account itself") << "0"
                                            << "fmiACHKCe";
        QTest::newRow("no pick") << ""
                                 << "fmiACHKCe";
    }
    void subAccountSearchMovesOnWithASubAccount() {
        QFETCH(QString, picked);
        QFETCH(QString, focus);
        Fixture t;
        t.atLine(1, 5);
        t.type("fmiACKMCe", "1030");
        t.edit("fmiACHKCe")->setFocus();
        pickKey(picked, {"ABHKC"});
        t.key(Qt::Key_F1);
        activate(t.screen.get());
        // With no pick, the field shows "0".
        QCOMPARE(t.edit("fmiACHKCe")->text(), picked.isEmpty() ? QStringLiteral("0") : picked);
        QCOMPARE(t.focusName(), focus);
    }

    // F2 stays on through the line question: when the line cannot be stored, the step waits in it
    // with F2 on, and F2 then saves the entry with the lines stored before.
    void saveStaysOnAfterAFailedLineStore() {
        Fixture t;
        t.refuseWorkLine(QStringLiteral("拒否"));
        t.openKey(1, 12, 3);
        t.enter("fmiACTKY0e", QStringLiteral("肥料購入"));
        t.line(1, 2, "5040", "100", QStringLiteral("拒否"), "1");
        QVERIFY(t.prompter.texts().contains(QStringLiteral("[021]モニター域ファイルの更新に失敗しました")));
        // The line step waits in DSP5 with F2 still enabled.
        QCOMPARE(t.screen->step(), Step::DSP5);
        QVERIFY(t.saveEnabled());
        t.key(Qt::Key_F2);
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("更新してもよいですか？"));
        QCOMPARE(t.stored(),
                 (Rows{{0, 0, 0, 0, "肥料購入"}, {1, 1, 5040, 3000, "肥料"}, {2, 1, 1010, 3000, "肥料"}}));
        QCOMPARE(t.history(), (Rows{{21, 0, 0}, {22, 0, 0}, {21, 1, 1}, {22, 1, 1}, {21, 2, 1}, {22, 2, 1}}));
    }

    // Digits-only fields take no blank typed; a blank the screen wrote there stays editable.
    void digitFieldsTakeNoBlanks() {
        Fixture t;
        t.atLine(1, 1);
        QLineEdit* sub = t.edit("fmiACHKCe");
        QCOMPARE(sub->text(), QStringLiteral("  0"));
        sub->setFocus();
        sub->end(false);
        // The typed blank is dropped and the digit is appended, giving "  01".
        typeText(sub, QStringLiteral(" 1"));
        QCOMPARE(sub->text(), QStringLiteral("  01"));
        // Retyping with a blank in the middle keeps only the digits, "12".
        retype(sub, QStringLiteral("1 2"));
        QCOMPARE(sub->text(), QStringLiteral("12"));
    }

    // Next and previous cross units; at either end a warning and the entry shown stays.
    void nextAndPrevious() {
        // Adds unit 2's entry 1-1, which comes after the book's 1-12-3.
        Fixture t(
            dictionaryRows({{.unit = 2, .entry = 1, .subEntry = 1, .text = QStringLiteral("支店の辞書")}}));
        // From an empty key, F10 loads the book's entry first; the second F10 crosses into unit 2.
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmiACTKY0e")->text(), QStringLiteral("肥料購入"));
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmiACTANe")->text().trimmed(), QStringLiteral("2"));
        QCOMPARE(t.edit("fmiACTKY0e")->text(), QStringLiteral("支店の辞書"));
        // At the last entry, F10 warns and the entry on the screen stays.
        t.key(Qt::Key_F10);
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("次候補のデータがありません"));
        QCOMPARE(t.edit("fmiACTKY0e")->text(), QStringLiteral("支店の辞書"));
        // F11 goes back to unit 1's code 12; a second F11 at the first entry warns and leaves the
        // key step waiting.
        t.key(Qt::Key_F11);
        QCOMPARE(t.edit("fmiACSWCe")->text().trimmed(), QStringLiteral("12"));
        t.key(Qt::Key_F11);
        QCOMPARE(t.prompter.texts().last(), QStringLiteral("前候補のデータがありません"));
        QCOMPARE(t.screen->step(), Step::DSP1);
    }
};

ZEPU_TEST_CLASS(JournalDictionaryScreenTest)
#include "JournalDictionaryScreenTest.moc"
