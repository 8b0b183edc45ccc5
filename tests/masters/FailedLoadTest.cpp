// A failed load of a stored record leaves nothing to save, on every maintenance screen and the
// control file: one table of screen, load path and failure. And a record another program changed
// after it was loaded is not written over.
#include "data/DataModule.h"
#include "data/DatabaseError.h"
#include "masters/AccountMaster.h"
#include "masters/AccountingUnitMaster.h"
#include "masters/AggregationSettingMaster.h"
#include "masters/ControlFileScreen.h"
#include "masters/DescriptionMaster.h"
#include "masters/NameMaster.h"
#include "masters/OpeningBalanceMaster.h"
#include "screens/GridView.h"
#include "support/GridProbe.h"
#include "support/HeldWriteLock.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTest>

using namespace zepu::test;
using zepu::screens::Screen;
using zepu::screens::Step;

namespace {

using Rows = QList<QVariantList>;

// A key part typed into its field; `enter` leaves it with Enter.
struct KeyPart {
    const char* field;
    QString text;
    bool enter = true;
};

// A screen of the table: its rows, the record loaded first (with records before and after it) and
// another stored record, the master and history tables, the status column whose read a view makes
// fail for every row but the first record's, and a field of the record's values.
struct Subject {
    std::function<Screen*()> open{};
    TableRows rows{};
    int mode = 0; // a key (F4 …) pressed first, 0 none
    QList<KeyPart> first{};
    QList<KeyPart> other{};
    QString table{};
    QString history{};
    QString status{};
    QString firstCondition{};
    const char* value = "";
    QStringList gridKey{}; // the grid's key fields and the other record's key, when it has a grid
    QString otherGridKey{};
};

Subject subject(const QString& name) {
    using namespace zepu::masters;
    if (name == "accounting units")
        return {.open = [] { return openAccountingUnitScreen(nullptr); },
                .rows = unitRows({{1, "本店"}, {2, "支店"}, {3, "分場"}}),
                .first = {{"fmiAATANe", "2"}},
                .other = {{"fmiAATANe", "3"}},
                .table = "AKTNA",
                .history = "CKTNA",
                .status = "AAJTC",
                .firstCondition = "AATAN=2",
                .value = "fmiAATNMe"};
    if (name == "accounts")
        return {.open = [] { return openAccountScreen(nullptr); },
                .first = {{"fmiABKMCe", "5030"}, {"fmiABHKCe", "0"}},
                .other = {{"fmiABKMCe", "5020"}, {"fmiABHKCe", "0"}},
                .table = "AKMKA",
                .history = "CKMKA",
                .status = "ABJTC",
                .firstCondition = "ABKMC=5030 AND ABHKC=0",
                .value = "fmiABKNMe"};
    if (name == "names")
        return {.open = [] { return openNameScreen(nullptr); },
                .first = {{"fmiAIKBNe", "2"}, {"fmiAICODe", "3"}},
                .other = {{"fmiAIKBNe", "2"}, {"fmiAICODe", "4"}},
                .table = "ANAMA",
                .history = "CNAMA",
                .status = "AIJTC",
                .firstCondition = "AIKBN=2 AND AICOD=3",
                .value = "fmiAIJ02e"};
    if (name == "descriptions")
        return {.open = [] { return openDescriptionScreen(nullptr); },
                .rows = unitRows({{1, "本店"}}) +
                        descriptionRows({{1, 1, "肥料代", 5}, {1, 2, "種苗代", 5}, {1, 3, "農薬代", 5}}),
                .first = {{"fmiADTANe", "1", false}, {"fmiADTKCe", "2"}},
                .other = {{"fmiADTANe", "1", false}, {"fmiADTKCe", "3"}},
                .table = "ATKJA",
                .history = "CTKJA",
                .status = "ADJTC",
                .firstCondition = "ADTKC=2",
                .value = "fmiADTKYe"};
    if (name == "opening balances")
        return {.open = [] { return openOpeningBalanceScreen(nullptr); },
                .rows = unitRows({{1, "本店"}}) + balanceRows({{.account = 1010, .balance = 100},
                                                               {.account = 1020, .balance = 200},
                                                               {.account = 1030, .balance = 300}}),
                .first = {{"fmiAENENe", "2024", false},
                          {"fmiAETANe", "1", false},
                          {"fmiAEKMCe", "1020", false},
                          {"fmiAEHKCe", "0"}},
                .other = {{"fmiAENENe", "2024", false},
                          {"fmiAETANe", "1", false},
                          {"fmiAEKMCe", "1030", false},
                          {"fmiAEHKCe", "0"}},
                .table = "AKMZA",
                .history = "CKMZA",
                .status = "AEJTC",
                .firstCondition = "AEKMC=1020",
                .value = "fmiAEZANe"};
    if (name == "aggregation settings")
        return {.open = [] { return openAggregationSettingScreen(nullptr); },
                .first = {{"fmiAFSKCe", "1", false}, {"fmiAFKMCe", "4010", false}, {"fmiAFHKCe", "1"}},
                .other = {{"fmiAFSKCe", "1", false}, {"fmiAFKMCe", "4010", false}, {"fmiAFHKCe", "2"}},
                .table = "ASTSA",
                .history = "CSTSA",
                .status = "AFJTC",
                .firstCondition = "AFSKC=1 AND AFKMC=4010 AND AFHKC=1",
                .value = "fmiAFSI1e",
                .gridKey = {"AFSKC", "AFKMC", "AFHKC"},
                .otherGridKey = "1/4010/2"};
    // The control file's voucher counters.
    return {.open = [] { return zepu::masters::openControlFileScreen(nullptr); },
            .rows = unitRows({{1, "本店"}, {2, "支店"}, {3, "分場"}}) + counterRow(2024, 1, 11) +
                    counterRow(2024, 2, 22) + counterRow(2024, 3, 33) +
                    "UPDATE ACN1A SET AGNAM='山田' WHERE AGTYP=3;",
            .mode = Qt::Key_F5,
            .first = {{"fmiAGNENe", "2024", false}, {"fmiAGTANe", "2"}},
            .other = {{"fmiAGNENe", "2024", false}, {"fmiAGTANe", "3"}},
            .table = "ACN1A",
            .history = "CCN1A",
            .status = "AGJTC",
            .firstCondition = "AGTYP=2 AND AGTAN=2",
            .value = "fmiAGTNO2e",
            .gridKey = {"AGNEN", "AGTAN"},
            .otherGridKey = "2024/3"};
}

struct Fixture : ScreenFixture<Screen> {
    explicit Fixture(const Subject& s) : ScreenFixture(s.rows, s.open) {}

    void typeKey(const QList<KeyPart>& parts) {
        for (const KeyPart& p : parts) {
            retype(edit(QLatin1String(p.field)), p.text);
            if (p.enter) key(Qt::Key_Return);
        }
    }
    // Reads of the table on the program's connection fail for every row but `kept`: a view of the
    // same name, whose status column cannot be read for them, stands in front of the table.
    static void failReads(const Subject& s, const TestRoot& root) {
        QStringList columns;
        for (const QVariantList& c : root.rows("SELECT name FROM pragma_table_info('" + s.table + "')")) {
            const QString column = c.at(0).toString();
            columns << (column == s.status
                            ? QStringLiteral("CASE WHEN %1 THEN %2 ELSE json(%2 || '{') END AS %2")
                                  .arg(s.firstCondition, column)
                            : column);
        }
        zepu::data::DataModule::instance().exec(
            QStringLiteral("CREATE TEMP VIEW %1 AS SELECT %2 FROM main.%1")
                .arg(s.table, columns.join(QLatin1Char(','))));
    }
    static void readAgain(const Subject& s) {
        zepu::data::DataModule::instance().exec(QStringLiteral("DROP VIEW temp.%1").arg(s.table));
    }
};

} // namespace

class FailedLoadTest : public QObject {
    Q_OBJECT
private slots:
    // Each path that loads a stored record, after the first record was loaded in mode 2 (so F2 is on):
    // a read that fails or the file held exclusive by another program past the busy wait leaves the
    // screen waiting on its key with F2 off and the record's values empty; F2 then writes nothing.
    void failedLoadLeavesNothingToSave_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("busy");
        for (const char* screen : {"accounting units", "accounts", "names", "descriptions",
                                   "opening balances", "aggregation settings", "control file"}) {
            QStringList paths{"key", "F10", "F11"};
            if (!subject(QLatin1String(screen)).gridKey.isEmpty()) paths << "grid";
            // The control file reads its stored records again when the type changes.
            if (QLatin1String(screen) == "control file") paths << "type";
            for (const QString& path : std::as_const(paths))
                for (const bool busy : {false, true})
                    QTest::addRow("%s, %s, %s", screen, qPrintable(path), busy ? "file busy" : "read fails")
                        << QString::fromLatin1(screen) << path << busy;
        }
    }
    void failedLoadLeavesNothingToSave() {
        QFETCH(QString, screen);
        QFETCH(QString, path);
        QFETCH(bool, busy);
        const Subject s = subject(screen);
        Fixture t(s);
        const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY 1,2,3");
        const Rows stored = t.root.rows(all.arg(s.table));
        const Rows history = t.root.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(s.history));
        std::unique_ptr<HeldWriteLock> other;
        const auto fail = [&] {
            if (busy)
                other = holdExclusive(t.root.databasePath());
            else
                Fixture::failReads(s, t.root);
        };
        if (s.mode) t.key(static_cast<Qt::Key>(s.mode));
        const char* value = s.value;
        if (path == "key") {
            fail();
            t.typeKey(s.other);
        } else if (path == "type") {
            // From the processing year, F2 on, to the basic information.
            t.key(Qt::Key_F4);
            QVERIFY(t.screen->functionButton(2)->isEnabled());
            fail();
            t.key(Qt::Key_F6);
            value = "fmiAGNAMe";
        } else {
            t.typeKey(s.first);
            QVERIFY(t.screen->functionButton(2)->isEnabled());
            QVERIFY(!t.edit(QLatin1String(s.value))->text().isEmpty());
            if (path == "grid") {
                auto* grid = t.screen->findChild<zepu::screens::GridView*>("MD1DBG");
                const int row = rowOf(grid, s.otherGridKey, s.gridKey);
                QVERIFY(row >= 0);
                fail();
                clickRow(grid, row);
            } else {
                fail();
                t.key(path == "F10" ? Qt::Key_F10 : Qt::Key_F11);
            }
        }
        const QString shown = t.prompter.texts().join('|');
        QVERIFY2(shown.contains(busy ? QStringLiteral("他のプログラムがデータを更新中です")
                                     : QStringLiteral("malformed JSON")),
                 qPrintable(shown));
        QCOMPARE(t.screen->step(), Step::DSP1);
        QVERIFY(!t.screen->functionButton(2)->isEnabled());
        QCOMPARE(t.edit(QLatin1String(value))->text(), QString());
        if (busy)
            other.reset();
        else
            Fixture::readAgain(s);
        t.key(Qt::Key_F2);
        QCOMPARE(t.root.rows(all.arg(s.table)), stored);
        QCOMPARE(t.root.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(s.history)), history);
    }

    // The first record loaded in mode 2, another program changes its row, F2 here: nothing is
    // written, no history row either, and the screen says the data changed after it was shown.
    void recordChangedMeanwhileIsNotWrittenOver_data() {
        QTest::addColumn<QString>("screen");
        for (const char* screen : {"accounting units", "accounts", "names", "descriptions",
                                   "opening balances", "aggregation settings", "control file"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void recordChangedMeanwhileIsNotWrittenOver() {
        QFETCH(QString, screen);
        const Subject s = subject(screen);
        Fixture t(s);
        if (s.mode) t.key(static_cast<Qt::Key>(s.mode));
        t.typeKey(s.first);
        QVERIFY(t.screen->functionButton(2)->isEnabled());
        t.root.exec(QStringLiteral("UPDATE %1 SET %2='X' WHERE %3").arg(s.table, s.status, s.firstCondition));
        const auto everything = [&] {
            return t.root.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1,2,3").arg(s.table)) +
                   t.root.rows(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(s.history));
        };
        const Rows before = everything();
        t.key(Qt::Key_F2);
        QCOMPARE(t.prompter.texts().value(0), QStringLiteral("更新してもよいですか？"));
        QCOMPARE(everything(), before);
        const QString changed = zepu::data::changedSinceShownText();
        QVERIFY2(t.screen->messageLine() == changed || t.prompter.texts().last() == changed,
                 qPrintable(t.prompter.texts().join('|') + '|' + t.screen->messageLine()));
    }
};

ZEPU_TEST_CLASS(FailedLoadTest)
#include "FailedLoadTest.moc"
