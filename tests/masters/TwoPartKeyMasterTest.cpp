// A master with a two-part key declared in the test alone, as a new master is added: the variants
// the maintenance template offers beyond the accounting unit screen.
#include "data/Tables.h"
#include "screens/MasterScreen.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTest>

using namespace zepu::test;
using zepu::screens::FieldKind;
using zepu::screens::MasterDeclaration;
using zepu::screens::MasterScreen;
using zepu::screens::SaveKind;
using zepu::screens::Step;

namespace {

// Accounts and sub-accounts over AKMKA: the account stays on clear, an empty sub-account is 0 and is
// not checked, the search text is written on insert only.
MasterDeclaration accounts() {
    zepu::data::TableSpec table = zepu::data::tables::accounts();
    // Sets every column's flag, true only for ABKKN, so an update leaves the stored search text
    // alone. That is why KOGUCHI survives the typed CHANGED in
    // saveInsertsOrUpdatesAndKeepsTheAccount.
    for (zepu::data::ColumnSpec& c : table.columns)
        c.insertOnly = c.name == QLatin1String("ABKKN");
    // Designated initializers must follow MasterDeclaration's member order, and members not named
    // keep their defaults. existenceMarkField 1 points the existence messages at the second key
    // field, the sub-account. nextEndsInKeyStep makes F10 and F11 leave the screen in DSP1.
    return {
        .formName = QStringLiteral("TESTFRM"),
        .caption = QStringLiteral("科目"),
        .size = QSize(784, 593),
        .table = table,
        .masterName = QStringLiteral("科目マスター"),
        .keyCaption = QStringLiteral("科目"),
        .keyFields = {{.objectName = "fmiABKMCe",
                       .column = "ABKMC",
                       .caption = "科目",
                       .label = "科目コード",
                       .kind = FieldKind::Code,
                       .width = 4,
                       .pixelWidth = 60,
                       .format = "%4.0d",
                       .keptOnClear = true},
                      {.objectName = "fmiABHKCe",
                       .column = "ABHKC",
                       .caption = "補助",
                       .label = "補助科目コード",
                       .kind = FieldKind::Integer,
                       .width = 3,
                       .pixelWidth = 50,
                       .format = "%3.0d",
                       .checked = false}},
        .detailFields = {{.objectName = "fmiABKNMe",
                          .column = "ABKNM",
                          .caption = "科目名称",
                          .label = "科目名称",
                          .kind = FieldKind::Text,
                          .width = 30,
                          .pixelWidth = 300},
                         {.objectName = "fmiABKKNe",
                          .column = "ABKKN",
                          .caption = "検索文字",
                          .label = "科目検索文字",
                          .kind = FieldKind::Text,
                          .width = 10,
                          .pixelWidth = 120,
                          .limitText = "10文字(10ﾊﾞｲﾄ)"},
                         {.objectName = "fmiABKBNe",
                          .column = "ABKBN",
                          .caption = "区分",
                          .label = "科目区分",
                          .kind = FieldKind::Amount,
                          .width = 2,
                          .pixelWidth = 40,
                          .takesFocus = true}},
        .existenceFailure = QStringLiteral("[8013]科目マスターのチェックでエラーが発生しました"),
        .nextFailure = QStringLiteral("[0201]科目マスターを画面表示に失敗しました"),
        .previousFailure = QStringLiteral("[0203]科目マスターを画面表示に失敗しました"),
        .existenceMarkField = 1,
        .nextEndsInKeyStep = true,
        .save = SaveKind::AddUnderChangeMessage,
    };
}

// Each test gets AKMKA seeded with three rows before the screen opens: 1010 with sub-accounts 0
// and 5, and 1110 with 0. Every expected row, index and count below rests on this seed.
struct Fixture : ScreenFixture<MasterScreen> {
    // adjust is captured by value in the opening lambda, so it is still callable when the screen
    // is built. The default empty function leaves the declaration as written.
    explicit Fixture(const std::function<void(MasterDeclaration&)>& adjust = {})
        : ScreenFixture("DELETE FROM AKMKA;" + zepu::test::accountRows({{1010, 0, "現金", "GENKIN", 1},
                                                                        {1010, 5, "小口現金", "KOGUCHI", 1},
                                                                        {1110, 0, "普通預金", "FUTSU", 1}}),
                        [adjust] {
                            // A fresh declaration for each open, so one fixture's adjustment never
                            // reaches another.
                            MasterDeclaration d = accounts();
                            // An empty std::function converts to false and is skipped.
                            if (adjust) adjust(d);
                            return MasterScreen::open(d, nullptr);
                        }) {}
    // Return on the account alone only moves the focus on. The key step ends when the sub-account
    // is entered, so both parts are always typed in this order.
    void enterKey(const QString& account, const QString& sub) {
        retype(edit("fmiABKMCe"), account);
        key(Qt::Key_Return);
        enter("fmiABHKCe", sub);
    }
    // Ordered by account, then sub-account. After the insert below the rows are 1010/0, 1010/5,
    // 1010/9 and 1110/0, so value(1) is 1010/5 and value(2) is 1010/9.
    QList<QVariantList> accountRows() const {
        return root.rows("SELECT ABKMC, ABHKC, ABKNM, ABKKN, ABKBN FROM AKMKA ORDER BY ABKMC, ABHKC");
    }
    // Ordered by rowid, so the list gives the history kinds in the order the saves wrote them.
    QVariantList historyKinds() const {
        QVariantList kinds;
        for (const QVariantList& r : root.rows("SELECT CBLGKB FROM CKMKA ORDER BY rowid"))
            kinds << r.value(0);
        return kinds;
    }
};

} // namespace

class TwoPartKeyMasterTest : public QObject {
    Q_OBJECT
private slots:
    // Enter on the account only moves on; the sub-account ends the key step. An empty sub-account
    // is the account's own row.
    void enterOnTheFirstKeyPartOnlyMovesOn() {
        Fixture t;
        retype(t.edit("fmiABKMCe"), "1010");
        t.key(Qt::Key_Return);
        // Still in the key step after the account alone.
        QCOMPARE(t.screen->step(), Step::DSP1);
        QCOMPARE(t.focusName(), QStringLiteral("fmiABHKCe"));
        // An empty sub-account reads as 0, so the row 1010/0 is shown.
        t.enter("fmiABHKCe", "");
        QCOMPARE(t.screen->step(), Step::DSP2);
        QCOMPARE(t.edit("fmiABKNMe")->text(), QStringLiteral("現金"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiABKBNe")); // the declared field takes the focus
    }

    // The existence messages mark the declared key part.
    void existenceMarksTheChosenKeyPart() {
        Fixture t;
        // No row 1010/7 exists. With existenceMarkField 1, the focus lands on the sub-account
        // field.
        t.enterKey("1010", "7");
        QCOMPARE(t.screen->messageLine(), QStringLiteral("科目マスターに存在しません"));
        QCOMPARE(t.focusName(), QStringLiteral("fmiABHKCe"));
    }

    // Insert-or-update: mode 2 changes a present row (history 21, 22), mode 1 adds a missing one
    // (10); the clear keeps the account; the insert-only column keeps its stored value.
    void saveInsertsOrUpdatesAndKeepsTheAccount() {
        // The adjust hook runs before the screen opens, here moving the existence mark to the
        // account field.
        Fixture t([](MasterDeclaration& d) { d.existenceMarkField = 0; });
        // No mode is set, and the existing row 1010/5 is changed rather than added.
        t.enterKey("1010", "5");
        retype(t.edit("fmiABKKNe"), "CHANGED");
        retype(t.edit("fmiABKBNe"), "2");
        t.key(Qt::Key_F2);
        // The name is untouched and the kind becomes 2. The insert-only search text keeps KOGUCHI.
        QCOMPARE(t.accountRows().value(1), (QVariantList{1010, 5, "小口現金", "KOGUCHI", 2}));
        QCOMPARE(t.historyKinds(), (QVariantList{21, 22}));
        // The account field is keptOnClear, while the sub-account is cleared and the step returns
        // to DSP1.
        QCOMPARE(t.edit("fmiABKMCe")->text(), QStringLiteral("1010"));
        QVERIFY(t.edit("fmiABHKCe")->text().isEmpty());
        QCOMPARE(t.screen->step(), Step::DSP1);

        // Switching the mode does not clear the kept account either.
        t.mode(1);
        QCOMPARE(t.edit("fmiABKMCe")->text(), QStringLiteral("1010"));
        t.enterKey("1010", "9");
        retype(t.edit("fmiABKNMe"), "予備現金");
        retype(t.edit("fmiABKKNe"), "YOBI");
        // An empty amount field is stored as 0.
        retype(t.edit("fmiABKBNe"), "");
        t.key(Qt::Key_F2);
        QCOMPARE(t.accountRows().value(2), (QVariantList{1010, 9, "予備現金", "YOBI", 0}));
        // The insert appends one history row of kind 10 after the update's 21 and 22.
        QCOMPARE(t.historyKinds(), (QVariantList{21, 22, 10}));
    }

    // Next and previous cross (account, sub-account) in order, show the key in its own format and end
    // waiting in the key step.
    void nextAndPreviousEndInTheKeyStep() {
        Fixture t;
        t.enterKey("1010", "");
        // Next from 1010/0 reaches 1010/5. The sub-account is drawn with %3.0d, giving a width of
        // 3: two blanks, then 5.
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmiABKMCe")->text(), QStringLiteral("1010"));
        QCOMPARE(t.edit("fmiABHKCe")->text(), QStringLiteral("  5"));
        QCOMPARE(t.edit("fmiABKNMe")->text(), QStringLiteral("小口現金"));
        QCOMPARE(t.screen->step(), Step::DSP1);
        // Next reaches 1110/0. %3.0d has a precision of 0, and printf prints no digits for the
        // value 0, so the field shows three blanks.
        t.key(Qt::Key_F10);
        QCOMPARE(t.edit("fmiABKMCe")->text(), QStringLiteral("1110"));
        QCOMPARE(t.edit("fmiABHKCe")->text(), QStringLiteral("   "));
        // Two steps back: 1110/0 goes to 1010/5, then to 1010/0.
        t.key(Qt::Key_F11);
        t.key(Qt::Key_F11);
        QCOMPARE(t.edit("fmiABHKCe")->text(), QStringLiteral("   "));
        QCOMPARE(t.edit("fmiABKNMe")->text(), QStringLiteral("現金"));
    }

    // Field kinds and their messages, the limit worded per field.
    void fieldKinds_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Eleven characters against width 10. The message uses the field's own limitText.
        QTest::newRow("text limit worded by the field")
            << "fmiABKKNe"
            << "ABCDEFGHIJK"
            << "科目検索文字が 10文字(10ﾊﾞｲﾄ)超え入力されています";
        // Sixteen double-byte characters make 32 bytes, which exceeds the width-30 field. With no
        // limitText, the limit is worded as 15 double-byte characters (30 bytes).
        QTest::newRow("text limit by default") << "fmiABKNMe" << QString(16, QChar(0x53E3))
                                               << "科目名称が 漢字15文字(30ﾊﾞｲﾄ)超え入力されています";
        // -3 is two characters with its sign, within width 2, so the save succeeds.
        QTest::newRow("signed amount") << "fmiABKBNe"
                                       << "-3"
                                       << "";
        QTest::newRow("signed amount empty is 0") << "fmiABKBNe"
                                                  << ""
                                                  << "";
        // -10 is three characters, one over width 2.
        QTest::newRow("amount over its width") << "fmiABKBNe"
                                               << "-10"
                                               << "科目区分が 2文字超え入力されています";
        QTest::newRow("amount not a number") << "fmiABKBNe"
                                             << "1-"
                                             << "科目区分は数値で入力して下さい";
    }
    // Each row displays 1110/0, retypes one field and saves with F2. An empty expected message
    // stands for the save's completion line.
    void fieldKinds() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Fixture t;
        t.enterKey("1110", "");
        retype(t.edit(field), typed);
        t.key(Qt::Key_F2);
        QCOMPARE(t.screen->messageLine(),
                 message.isEmpty() ? QStringLiteral("ファイルの更新が終了しました") : message);
    }

    // Mode 3 on a two-part key deletes that one row with its history row.
    void deleteRemovesOneRowOfTheKey() {
        Fixture t;
        t.mode(3);
        t.enterKey("1010", "5");
        // Only 1010/5 goes. Of the two rows left, the first is 1010 with sub-account 0.
        QCOMPARE(t.accountRows().size(), 2);
        QCOMPARE(t.accountRows().value(0).value(1), QVariant(0));
        // The delete writes exactly one history row, of kind 30.
        QCOMPARE(t.historyKinds(), (QVariantList{30}));
    }

    // Deleting under a key prefix takes every row of the account, each with its history row 30, and
    // leaves the other accounts.
    void eraseUnderAPrefixWritesHistoryForEveryRow() {
        Fixture t;
        // The store is built straight from the table spec. The fixture is used here only for its
        // seeded database.
        const zepu::data::TableStore store(accounts().table);
        // The prefix {1010} matches 1010/0 and 1010/5, so the count is 2 and 1110/0 stays.
        QCOMPARE(store.eraseUnder({1010}, QDateTime::currentDateTime()), 2);
        QCOMPARE(t.accountRows().size(), 1);
        // One kind-30 row per erased row, each carrying its own account and sub-account.
        QCOMPARE(t.root.rows("SELECT CBKMC, CBHKC, CBLGKB FROM CKMKA ORDER BY rowid"),
                 (QList<QVariantList>{{1010, 0, 30}, {1010, 5, 30}}));
    }
};

ZEPU_TEST_CLASS(TwoPartKeyMasterTest)
#include "TwoPartKeyMasterTest.moc"
