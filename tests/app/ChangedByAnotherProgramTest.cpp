// Two copies of the program on one install root: a change or a delete saved here writes only while
// the rows under its key are still stored as this screen loaded them, and a new record only while
// the accounting unit it names is still stored. One table of record and what the other program did
// between the screen's check and the save.
#include "data/DatabaseError.h"
#include "journal/JournalDictionaryScreen.h"
#include "journal/JournalEntryScreen.h"
#include "masters/AccountingUnitMaster.h"
#include "masters/ControlFileScreen.h"
#include "masters/DescriptionMaster.h"
#include "masters/OpeningBalanceMaster.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zepu::test;
using zepu::screens::Screen;
using zepu::screens::Step;

namespace {

using Rows = QList<QVariantList>;

// A line of dictionary entry 1-12-3.
DictionaryRow entryLine(int side, int line, int account, qint64 amount) {
    return {.unit = 1,
            .entry = 12,
            .subEntry = 3,
            .side = side,
            .line = line,
            .account = account,
            .amount = amount,
            .recorded = amount};
}

// Units 1 and 2, the processing year 2024, voucher 2024-1-7 (種苗費 2,000 and 肥料費 3,000 against
// 現金 5,000), dictionary entry 1-12-3 (肥料費 3,000 against 現金) and the basic information.
TableRows book() {
    return unitRows({{1, "本店"}, {2, "支店"}}) +
           "UPDATE ACN1A SET AGTNO=2024 WHERE AGTYP=1; UPDATE ACN1A SET AGNAM='山田太郎' WHERE AGTYP=3;" +
           voucherRows(
               {.voucher = 7,
                .text = QStringLiteral("手入力"),
                .entered = 20240101,
                .changed = 20240101,
                .lines = {{.side = Debit, .account = 5020, .amount = 2000, .tax = 1, .recorded = 2000},
                          {.side = Debit, .account = 5040, .amount = 3000, .tax = 1, .recorded = 3000},
                          {.side = Credit, .account = 1010, .amount = 5000, .recorded = 5000}}}) +
           dictionaryRows({{.unit = 1, .entry = 12, .subEntry = 3, .text = QStringLiteral("肥料購入")},
                           entryLine(Debit, 1, 5040, 3000),
                           entryLine(Credit, 1, 1010, 3000)});
}

// A record of the table: how this program shows it (in mode 2, or in mode 3 up to the question) and
// changes it, its table and history table, and what reads 1 once this program's change is stored.
struct Subject {
    std::function<Screen*()> open{};
    std::function<void(ScreenFixture<Screen>&)> show{};
    std::function<void(ScreenFixture<Screen>&)> change{};
    QStringList tables{};
    QString changeStored{};
    bool onMessageLine = false; // a refusal marks the key (else it comes in a box)
};

Subject subject(const QString& name) {
    if (name == "voucher")
        return {.open = [] { return zepu::journal::JournalEntryScreen::open(nullptr); },
                .show =
                    [](ScreenFixture<Screen>& t) {
                        t.enter("fmiAKNENe", "2024");
                        t.enter("fmiAKTANe", "1");
                        t.enter("fmiAKTNOe", "7");
                    },
                .change = [](ScreenFixture<Screen>& t) { retype(t.edit("fmiAKYMDe"), "20240402"); },
                .tables = {"AKAIA", "CKAIA"},
                .changeStored =
                    "SELECT COUNT(*) = 3 FROM AKAIA WHERE AKTNO=7 AND AKYMD=20240402 AND AKRKB<>0"};
    if (name == "dictionary entry")
        return {
            .open = [] { return zepu::journal::JournalDictionaryScreen::open(nullptr); },
            .show =
                [](ScreenFixture<Screen>& t) {
                    retype(t.edit("fmiACTANe"), "1");
                    retype(t.edit("fmiACSWCe"), "12");
                    t.enter("fmiACSHCe", "3");
                },
            .change =
                [](ScreenFixture<Screen>& t) { retype(t.edit("fmiACTKY0e"), QStringLiteral("肥料購入２")); },
            .tables = {"ASWJA", "CSWJA"},
            .changeStored = "SELECT COUNT(*) FROM ASWJA WHERE ACSWC=12 AND ACRKB=0 AND ACTKY='肥料購入２'"};
    if (name == "master")
        return {.open = [] { return zepu::masters::openAccountingUnitScreen(nullptr); },
                .show = [](ScreenFixture<Screen>& t) { t.enter("fmiAATANe", "2"); },
                .change = [](ScreenFixture<Screen>& t) { retype(t.edit("fmiAABRCe"), "20"); },
                .tables = {"AKTNA", "CKTNA"},
                .changeStored = "SELECT AABRC = 20 FROM AKTNA WHERE AATAN=2",
                .onMessageLine = true};
    // The control file's basic information, which the screen opens on.
    return {
        .open = [] { return zepu::masters::openControlFileScreen(nullptr); },
        .show = [](ScreenFixture<Screen>&) {},
        .change = [](ScreenFixture<Screen>& t) { retype(t.edit("fmiAGNAMe"), QStringLiteral("佐藤花子")); },
        .tables = {"ACN1A", "CCN1A"},
        .changeStored = "SELECT AGNAM = '佐藤花子' FROM ACN1A WHERE AGTYP=3"};
}

// A line typed field by field on a line-entry screen whose fields start with `prefix` ("AK").
void typeLine(ScreenFixture<Screen>& t, const char* prefix, int side, const QString& account,
              const QString& amount, const QString& tax = {}) {
    const auto name = [prefix](const char* field) { return QStringLiteral("fmi%1%2e").arg(prefix, field); };
    t.enter(name("RKB"), QString::number(side));
    t.enter(name("GYO"), "1");
    retype(t.edit(name("KMC")), account);
    retype(t.edit(name("KIN")), amount);
    retype(t.edit(name("ZRC")), tax);
    retype(t.edit(name("TKY")), QStringLiteral("摘要"));
    t.enter(name("RT1"), QString());
}

// A new record on unit 2: how it is typed up to the save (in mode 1 where the screen has modes),
// its table and history table, what reads 1 once it is stored, and the fields a refused save leaves
// as typed.
struct NewRecord {
    std::function<Screen*()> open{};
    std::function<void(ScreenFixture<Screen>&)> type{};
    QStringList tables{};
    QString stored{};
    QMap<QString, QString> kept{}; // objectName → the text it shows, trimmed
    int lines = 0;                 // the work lines a line-entry screen keeps
    // A refusal marks the unit, which waits in the key step (else it comes in a box and the screen
    // stays in the save step).
    QString unitMarked{};
};

NewRecord newRecord(const QString& name) {
    if (name == "voucher")
        return {.open = [] { return zepu::journal::JournalEntryScreen::open(nullptr); },
                .type =
                    [](ScreenFixture<Screen>& t) {
                        t.mode(1);
                        t.enter("fmiAKNENe", "2024");
                        t.enter("fmiAKTANe", "2");
                        retype(t.edit("fmiAKYMDe"), "20240506");
                        t.enter("fmiAKKIN0e", QString());
                        typeLine(t, "AK", 1, "5040", "100", "1");
                        typeLine(t, "AK", 2, "1010", "100");
                    },
                .tables = {"AKAIA", "CKAIA", "ACN1A", "CCN1A"},
                .stored = "SELECT COUNT(*) = 3 FROM AKAIA WHERE AKTAN=2",
                .kept = {{"fmiAKTANe", "2"}, {"fmiAKYMDe", "20240506"}},
                .lines = 2};
    if (name == "journal dictionary entry")
        return {.open = [] { return zepu::journal::JournalDictionaryScreen::open(nullptr); },
                .type =
                    [](ScreenFixture<Screen>& t) {
                        t.mode(1);
                        retype(t.edit("fmiACTANe"), "2");
                        retype(t.edit("fmiACSWCe"), "12");
                        t.enter("fmiACSHCe", "3");
                        t.enter("fmiACTKY0e", QStringLiteral("肥料購入"));
                        typeLine(t, "AC", 1, "5040", "100", "1");
                        typeLine(t, "AC", 2, "1010", "100");
                    },
                .tables = {"ASWJA", "CSWJA"},
                .stored = "SELECT COUNT(*) = 3 FROM ASWJA WHERE ACTAN=2",
                .kept = {{"fmiACTANe", "2"}, {"fmiACTKY0e", QStringLiteral("肥料購入")}},
                .lines = 2};
    if (name == "description dictionary entry")
        return {.open = [] { return zepu::masters::openDescriptionScreen(nullptr); },
                .type =
                    [](ScreenFixture<Screen>& t) {
                        t.mode(1);
                        retype(t.edit("fmiADTANe"), "2");
                        t.enter("fmiADTKCe", "12");
                        retype(t.edit("fmiADTKYe"), QStringLiteral("肥料代"));
                        retype(t.edit("fmiADKBNe"), "5");
                    },
                .tables = {"ATKJA", "CTKJA"},
                .stored = "SELECT COUNT(*) FROM ATKJA WHERE ADTAN=2 AND ADTKC=12",
                .kept = {{"fmiADTANe", "2"}, {"fmiADTKYe", QStringLiteral("肥料代")}, {"fmiADKBNe", "5"}},
                .unitMarked = "fmiADTANe"};
    if (name == "opening balance")
        return {.open = [] { return zepu::masters::openOpeningBalanceScreen(nullptr); },
                .type =
                    [](ScreenFixture<Screen>& t) {
                        t.mode(1);
                        retype(t.edit("fmiAENENe"), "2024");
                        retype(t.edit("fmiAETANe"), "2");
                        retype(t.edit("fmiAEKMCe"), "1010");
                        t.enter("fmiAEHKCe", "0");
                        retype(t.edit("fmiAEZANe"), "1000");
                    },
                .tables = {"AKMZA", "CKMZA"},
                .stored = "SELECT COUNT(*) FROM AKMZA WHERE AETAN=2",
                .kept = {{"fmiAETANe", "2"}, {"fmiAEZANe", "1000"}},
                .unitMarked = "fmiAETANe"};
    // The voucher counter of the control file, a record of its own for each year and unit.
    return {.open = [] { return zepu::masters::openControlFileScreen(nullptr); },
            .type =
                [](ScreenFixture<Screen>& t) {
                    t.key(Qt::Key_F5);
                    retype(t.edit("fmiAGNENe"), "2024");
                    t.key(Qt::Key_Return);
                    t.enter("fmiAGTANe", "2");
                    retype(t.edit("fmiAGTNO2e"), "15");
                },
            .tables = {"ACN1A", "CCN1A"},
            .stored = "SELECT COUNT(*) FROM ACN1A WHERE AGTYP=2 AND AGTAN=2",
            .kept = {{"fmiAGTANe", "2"}, {"fmiAGTNO2e", "15"}}};
}

// Answers the questions as the scripted prompter does, letting the other program write just before
// the first one.
struct OtherProgramFirst : ScriptedPrompter {
    std::function<void()> before;
    zepu::platform::Answer show(const zepu::platform::Message& m) override {
        if (before) std::exchange(before, nullptr)();
        return ScriptedPrompter::show(m);
    }
};

// Every stored row and history row of the record's tables.
Rows everything(const TestRoot& root, const QStringList& tables) {
    Rows all;
    for (const QString& table : tables)
        all += root.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    return all;
}

} // namespace

class ChangedByAnotherProgramTest : public QObject {
    Q_OBJECT
private slots:
    // This program loads the record in mode 2 and changes it; the other program writes; F2 here
    // saves, or writes nothing at all and says the data changed after it was shown. A record of one
    // row has no lines: there the other program adds a row under another key, and deletes the row.
    void changeMeetsTheOtherProgramsWrite_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<TableRows>("meanwhile");
        QTest::addColumn<bool>("saved");
        struct Case {
            const char* name;
            TableRows meanwhile;
            bool saved;
        };
        const auto rows = [](const QString& record, const QList<Case>& cases) {
            for (const Case& c : cases)
                QTest::newRow(qPrintable(record + QStringLiteral(": ") + QLatin1String(c.name)))
                    << record << c.meanwhile << c.saved;
        };
        rows(
            "voucher",
            {{"nothing changed", {}, true},
             {"a value changed", "UPDATE AKAIA SET AKTKY='他' WHERE AKTNO=7 AND AKRKB=2", false},
             {"a line added", voucherRow({.voucher = 7, .line = 3, .account = 5040, .entered = 20240101}),
              false},
             {"a line deleted", "DELETE FROM AKAIA WHERE AKTNO=7 AND AKRKB=1 AND AKGYO=2", false},
             {"deleted and stored again with other rows",
              TableRows("DELETE FROM AKAIA WHERE AKTNO=7;") +
                  voucherRows({.voucher = 7,
                               .lines = {{.side = Debit, .account = 5110, .amount = 800, .recorded = 800},
                                         {.side = Credit, .account = 1010, .amount = 800, .recorded = 800}}}),
              false}});
        rows(
            "dictionary entry",
            {{"nothing changed", {}, true},
             {"a value changed", "UPDATE ASWJA SET ACTKY='他' WHERE ACSWC=12 AND ACRKB=2", false},
             {"a line added", dictionaryRows({entryLine(Debit, 2, 5020, 0)}), false},
             {"a line deleted", "DELETE FROM ASWJA WHERE ACSWC=12 AND ACRKB=2", false},
             {"deleted and stored again with other rows",
              TableRows("DELETE FROM ASWJA WHERE ACSWC=12;") +
                  dictionaryRows({{.unit = 1, .entry = 12, .subEntry = 3, .text = QStringLiteral("肥料購入")},
                                  entryLine(Debit, 1, 5110, 0)}),
              false}});
        rows("master",
             {{"nothing changed", {}, true},
              {"a value changed", "UPDATE AKTNA SET AATNM='分場' WHERE AATAN=2", false},
              {"a row added beside it", unitRows({{3, "分場"}}), true},
              {"the row deleted", "DELETE FROM AKTNA WHERE AATAN=2", false},
              {"deleted and stored again with other values",
               TableRows("DELETE FROM AKTNA WHERE AATAN=2;") + unitRows({{2, "新支店", 5}}), false}});
        rows("control file", {{"nothing changed", {}, true},
                              {"a value changed", "UPDATE ACN1A SET AGJYU='東京都' WHERE AGTYP=3", false},
                              {"a record added beside it", counterRow(2024, 2, 5), true},
                              {"the record deleted", "DELETE FROM ACN1A WHERE AGTYP=3", false},
                              {"deleted and stored again with other values",
                               "DELETE FROM ACN1A WHERE AGTYP=3;"
                               "INSERT INTO ACN1A VALUES (3,0,0,'A',0,'鈴木','','','','','','','','',1,0,0);",
                               false}});
    }
    void changeMeetsTheOtherProgramsWrite() {
        QFETCH(QString, record);
        QFETCH(TableRows, meanwhile);
        QFETCH(bool, saved);
        const Subject s = subject(record);
        ScreenFixture<Screen> t(book(), s.open, "[WSID]\r\nID=FARM1\r\n");
        s.show(t);
        s.change(t);
        if (!meanwhile.isEmpty()) t.root.exec(meanwhile);
        const Rows before = everything(t.root, s.tables);
        t.key(Qt::Key_F2);
        QCOMPARE(t.prompter.texts().value(0), QStringLiteral("更新してもよいですか？"));
        const QString changed = zepu::data::changedSinceShownText();
        if (saved) {
            QCOMPARE(t.root.value(s.changeStored).toInt(), 1);
            QVERIFY(everything(t.root, s.tables).size() > before.size()); // its history rows
            QVERIFY(!t.prompter.texts().contains(changed));
            return;
        }
        QCOMPARE(everything(t.root, s.tables), before);
        if (s.onMessageLine)
            QCOMPARE(t.screen->messageLine(), changed);
        else
            QCOMPARE(t.prompter.texts().last(), changed);
    }

    // A delete in mode 3 of a record the other program changed after it was shown writes nothing.
    void deleteOfARecordChangedMeanwhile_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<TableRows>("meanwhile");
        QTest::newRow("voucher") << "voucher"
                                 << TableRows("UPDATE AKAIA SET AKKIN=4000 WHERE AKTNO=7 AND AKRKB=2");
        QTest::newRow("dictionary entry")
            << "dictionary entry" << dictionaryRows({entryLine(Debit, 2, 5020, 0)});
        QTest::newRow("master") << "master" << TableRows("UPDATE AKTNA SET AATNM='分場' WHERE AATAN=2");
    }
    void deleteOfARecordChangedMeanwhile() {
        QFETCH(QString, record);
        QFETCH(TableRows, meanwhile);
        const Subject s = subject(record);
        ScreenFixture<Screen> t(book(), s.open, "[WSID]\r\nID=FARM1\r\n");
        OtherProgramFirst prompter;
        Rows before;
        prompter.before = [&] {
            t.root.exec(meanwhile);
            before = everything(t.root, s.tables);
        };
        t.key(Qt::Key_F6);
        s.show(t); // mode 3 asks at once
        QCOMPARE(prompter.texts().value(0), QStringLiteral("更新してもよいですか？"));
        QVERIFY(!before.isEmpty());
        QCOMPARE(everything(t.root, s.tables), before);
        const QString changed = zepu::data::changedSinceShownText();
        if (s.onMessageLine)
            QCOMPARE(t.screen->messageLine(), changed);
        else
            QCOMPARE(prompter.texts().last(), changed);
    }

    // A new record on unit 2, typed after the screen checked the unit; the other program then
    // deletes the unit, and F2 here saves only while the unit is still stored. Refused, it writes
    // nothing, says so as the unit check does, and the screen keeps what was typed.
    void newRecordOnAUnitGoneMeanwhile_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("unitGone");
        for (const char* record : {"voucher", "journal dictionary entry", "description dictionary entry",
                                   "opening balance", "voucher counter"})
            for (const bool gone : {false, true})
                QTest::addRow("%s, unit %s", record, gone ? "deleted meanwhile" : "still stored")
                    << QString::fromLatin1(record) << gone;
    }
    void newRecordOnAUnitGoneMeanwhile() {
        QFETCH(QString, record);
        QFETCH(bool, unitGone);
        const NewRecord r = newRecord(record);
        ScreenFixture<Screen> t(book(), r.open, "[WSID]\r\nID=FARM1\r\n");
        r.type(t);
        t.prompter.shown.clear(); // a line-entry screen asks before it keeps a line
        if (unitGone) t.root.exec("DELETE FROM AKTNA WHERE AATAN=2");
        const Rows before = everything(t.root, r.tables);
        t.key(Qt::Key_F2);
        QCOMPARE(t.prompter.texts().value(0), QStringLiteral("更新してもよいですか？"));
        if (!unitGone) {
            QCOMPARE(t.root.value(r.stored).toInt(), 1);
            return;
        }
        const QString missing = QStringLiteral("会計単位マスターに存在しません");
        QCOMPARE(everything(t.root, r.tables), before);
        if (!r.unitMarked.isEmpty()) {
            QCOMPARE(t.screen->messageLine(), missing);
            QCOMPARE(t.prompter.texts().size(), 1);
            QCOMPARE(t.screen->step(), Step::DSP1);
            QCOMPARE(t.focusName(), r.unitMarked);
        } else {
            QCOMPARE(t.prompter.texts().last(), missing);
            QCOMPARE(t.screen->messageLine(), QStringLiteral("ファイルの更新に失敗しました"));
            QCOMPARE(t.screen->step(), Step::DSP9);
        }
        for (auto it = r.kept.cbegin(); it != r.kept.cend(); ++it)
            QCOMPARE(t.edit(it.key())->text().trimmed(), it.value());
        if (r.lines > 0)
            QCOMPARE(qobject_cast<zepu::journal::LineEntryScreen*>(t.screen.get())->lines().all().size(),
                     r.lines);
    }
};

ZEPU_TEST_CLASS(ChangedByAnotherProgramTest)
#include "ChangedByAnotherProgramTest.moc"
