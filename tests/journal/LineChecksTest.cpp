/*
 * Tests checkLine on the journal and dictionary screens, each case against its own VoucherFixture.
 * Each test starts from goodLine, changes one or more fields, and runs checkLine with a tax
 * setting and the screen's rule set from rulesOf. It then compares the fault's message and field,
 * or the values the run looked up in found. The data-driven tests build rows per screen through a
 * lambda that fills the screen column first. lookUpFailures renames a table inside the fixture,
 * expects checkLine to throw AppError, and compares its last message.
 */
#include "journal/LineChecks.h"
#include "VoucherFixture.h"
#include "platform/AppError.h"
#include "support/TestMain.h"

#include <QTest>

using namespace zepu::journal;
using zepu::AppError;
using zepu::test::VoucherFixture;

namespace {

// Any screen name other than "journal" gets DictionaryLineRules, so a misspelt screen in a data
// row quietly runs the dictionary rules.
const LineCheckRules& rulesOf(const QString& screen) {
    return screen == QLatin1String("journal") ? JournalLineRules : DictionaryLineRules;
}

// A line that passes on both screens: 肥料費 (class 5) for 100 at tax code 1 with a description.
LineTexts goodLine() {
    // Members not named here, such as subAccount, memo and rate, stay empty, so each row can
    // change a single field and blame any fault on that change.
    return {.unit = QStringLiteral("1"),
            .account = QStringLiteral("5040"),
            .amount = QStringLiteral("100"),
            .taxCode = QStringLiteral("1"),
            .description = QStringLiteral("肥料")};
}

// The field must be one of the ten codes in names, because the code is used directly as an index.
// The codes are also what fields() compares against fault->field.
void set(LineTexts& t, const QString& field, const QString& text) {
    // texts and names are matched by position, so they must stay in the same order. unit has no
    // code and cannot be set this way.
    QString* texts[] = {&t.account, &t.subAccount,      &t.quantity,    &t.unitPrice, &t.amount,
                        &t.taxCode, &t.descriptionCode, &t.description, &t.memo,      &t.rate};
    const QStringList names{"KMC", "HKC", "SUR", "TNK", "KIN", "ZRC", "TKC", "TKY", "MEM", "RT1"};
    *texts[names.indexOf(field)] = text;
}

} // namespace

class LineChecksTest : public QObject {
    Q_OBJECT
private slots:
    // The line rules where the two screens differ or a limit lies; "" passes.
    void fields_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        for (const char* screen : {"journal", "dictionary"}) {
            // Returns the QTestData so each call site can chain the remaining field, text and
            // message columns after the screen.
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::addRow("%s: %s", screen, name) << QString::fromLatin1(screen);
            };
            // "-1234567" is eight characters including the sign and passes. The nine-digit row
            // below fails, so the sign counts toward the limit of 8.
            row("amount 8 with sign") << "KIN"
                                      << "-1234567"
                                      << "";
            row("amount 9") << "KIN"
                            << "123456789"
                            << "金額が 8文字超え入力されています";
            // Rates 0 and 100 are both accepted and 101 is rejected, so the range is inclusive at
            // both ends.
            row("rate 0") << "RT1"
                          << "0"
                          << "";
            row("rate 100") << "RT1"
                            << "100"
                            << "";
            row("rate 101") << "RT1"
                            << "101"
                            << "計上率0～100で入力して下さい。0は全て計上です。";
            // Going by the row names, each of these 25 wide characters counts as two bytes. 25 of
            // them make 50 bytes and pass, and the extra "a" makes 51 and fails.
            row("description 50 bytes") << "TKY" << QString(25, QChar(0x7530)) << "";
            row("description 51 bytes") << "TKY" << QString(25, QChar(0x7530)) + "a"
                                        << "摘要が 漢字25文字(50文字)超え入力されています";
            // The text "0" counts as a missing description on both screens. An empty description
            // is rejected only on the dictionary, as the two rows after the loop show.
            row("description 0") << "TKY"
                                 << "0"
                                 << "摘要を入力して下さい";
            row("account only as sub-account") << "KMC"
                                               << "9999"
                                               << "科目マスターに存在しません";
            row("no sub-account") << "HKC"
                                  << "99"
                                  << "科目マスターに存在しません";
            // "0" passes while "0000" fails. At four characters, "0000" is over the sub-account
            // limit of 3.
            row("sub-account 0") << "HKC"
                                 << "0"
                                 << "";
            row("sub-account 0000") << "HKC"
                                    << "0000"
                                    << "補助科目コードが 3文字超え入力されています";
            row("no description code") << "TKC"
                                       << "77"
                                       << "摘要辞書マスターに存在しません";
        }
        QTest::newRow("journal: description empty") << "journal"
                                                    << "TKY"
                                                    << ""
                                                    << "";
        QTest::newRow("dictionary: description empty") << "dictionary"
                                                       << "TKY"
                                                       << ""
                                                       << "摘要を入力して下さい";
        // The memo limit is tested only on the journal. The dictionary row with 26 wide characters
        // (52 bytes) expects no fault.
        QTest::newRow("journal: memo 51 bytes") << "journal"
                                                << "MEM" << QString(25, QChar(0x7530)) + "a"
                                                << "メモが 漢字25文字(50文字)超え入力されています";
        QTest::newRow("dictionary: no memo") << "dictionary"
                                             << "MEM" << QString(26, QChar(0x7530)) << "";
    }
    // An empty expected message means the line must pass. The fault's field is compared only when
    // a fault exists. Tax setting 0 keeps the tax-code requirement out of these rows.
    void fields() {
        QFETCH(QString, screen);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        VoucherFixture f;
        LineTexts line = goodLine();
        set(line, field, text);
        const LineCheck run = checkLine(line, 0, rulesOf(screen));
        QCOMPARE(run.fault ? run.fault->message : QString(), message);
        if (run.fault) QCOMPARE(run.fault->field, field);
    }

    // The tax code by account class, tax setting and code: required on the tax classes under
    // setting 1; off them journal entry empties it, the dictionary looks up a code that is given.
    void taxCode_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("setting");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<bool>("cleared");
        const QString required = QStringLiteral("税率コードを入力して下さい"),
                      unknown = QStringLiteral("税率マスターに存在しません");
        // 2 screens × 3 accounts × 3 settings × 3 codes give 54 rows.
        for (const QString screen : {"journal", "dictionary"})
            for (const auto& [account, taxClass] : {std::pair{"1010", 1}, {"4010", 4}, {"5040", 5}})
                for (int setting : {0, 1, 2}) {
                    // For example, journal class 1 with code "9" expects no message, no short name
                    // and cleared true. The dictionary with the same line expects the unknown-code
                    // message and cleared false.
                    const bool skipped = taxClass == 1 && screen == QLatin1String("journal");
                    // The requirement needs both a non-class-1 account and setting 1. Class 4 at
                    // setting 0 or 2 with code "" expects no message.
                    const bool needed = taxClass != 1 && setting == 1;
                    const auto row = [&](const char* code) -> QTestData& {
                        return QTest::addRow("%s class %d setting %d code '%s'", qPrintable(screen), taxClass,
                                             setting, code)
                               << screen << QString::fromLatin1(account) << setting
                               << QString::fromLatin1(code);
                    };
                    row("") << (needed ? required : QString()) << QString() << skipped;
                    // Code "1" always passes. It yields the short name "10%" except where the
                    // journal empties the code for class 1.
                    row("1") << QString() << (skipped ? QString() : QStringLiteral("10%")) << skipped;
                    row("9") << (skipped ? QString() : unknown) << QString() << skipped;
                }
    }
    void taxCode() {
        QFETCH(QString, screen);
        QFETCH(QString, account);
        QFETCH(int, setting);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, shortName);
        QFETCH(bool, cleared);
        VoucherFixture f;
        LineTexts line = goodLine();
        line.account = account;
        line.taxCode = code;
        // Unlike fields(), this passes the row's tax setting, which decides whether an empty code
        // is required.
        const LineCheck run = checkLine(line, setting, rulesOf(screen));
        QCOMPARE(run.fault ? run.fault->message : QString(), message);
        QCOMPARE(run.found.taxShortName, shortName);
        QCOMPARE(run.found.taxCodeCleared, cleared);
    }

    // What the run looked up: names, class, and a description code's text for an empty description.
    void findings() {
        // Adds a description row whose text 肥料代 is expected back for description code 5.
        VoucherFixture f(zepu::test::descriptionRows({{1, 5, "肥料代", 0}}));
        LineTexts line = goodLine();
        line.account = QStringLiteral("4010");
        line.subAccount = QStringLiteral("1");
        line.descriptionCode = QStringLiteral("5");
        line.description.clear();
        // Setting 1 on class 4 requires a tax code, which goodLine's "1" supplies, so the run
        // passes.
        const LineCheck run = checkLine(line, 1, DictionaryLineRules);
        QVERIFY(!run.fault);
        QCOMPARE(run.found.accountName, QStringLiteral("販売金額"));
        QCOMPARE(run.found.subAccountName, QStringLiteral("米"));
        QCOMPARE(run.found.accountClass, 4);
        QCOMPARE(run.found.filledDescription, std::optional(QStringLiteral("肥料代")));
        // filledDescription is set only when the description is empty. Once text is given, the
        // same line yields nullopt.
        line.description = QStringLiteral("手書き");
        QCOMPARE(checkLine(line, 1, DictionaryLineRules).found.filledDescription, std::nullopt);
    }

    // A failing look-up is passed on with the numbered message of the screen's check.
    void lookUpFailures_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("journal account") << "journal"
                                         << "AKMKA"
                                         << "[8020]科目コードのチェックでエラーが発生しました";
        QTest::newRow("dictionary account") << "dictionary"
                                            << "AKMKA"
                                            << "[8017]科目コードのチェックでエラーが発生しました";
        QTest::newRow("journal tax") << "journal"
                                     << "AZEIA"
                                     << "[8025]税率コードのチェックでエラーが発生しました";
        QTest::newRow("dictionary tax") << "dictionary"
                                        << "AZEIA"
                                        << "[8022]税率コードのチェックでエラーが発生しました";
    }
    void lookUpFailures() {
        QFETCH(QString, screen);
        QFETCH(QString, table);
        QFETCH(QString, message);
        VoucherFixture f;
        // Renaming the table makes the look-up query fail. AKMKA serves the account check and
        // AZEIA the tax check, per the row names.
        f.root.exec(QStringLiteral("ALTER TABLE %1 RENAME TO GONE;").arg(table));
        try {
            checkLine(goodLine(), 1, rulesOf(screen));
            // Reached only if checkLine returns without throwing.
            QFAIL("a failing look-up passed");
        } catch (const AppError& e) {
            // Only the last message is checked. It carries the number of the failing check for the
            // screen, which differs between journal and dictionary.
            QCOMPARE(e.messages().last(), message);
        }
    }
};

ZEPU_TEST_CLASS(LineChecksTest)
#include "LineChecksTest.moc"
