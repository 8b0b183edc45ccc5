#include "VoucherFixture.h"
#include "data/DatabaseError.h"
#include "journal/DictionaryStore.h"
#include "support/OtherProgram.h"
#include "support/StatementHook.h"
#include "support/TestMain.h"

#include <QTest>
#include <sqlite3.h>

using namespace zepu::journal;
using zepu::test::OtherProgram;
using zepu::test::VoucherFixture;

namespace {

// Side, line, account and booked amount of lines, as the grid shows them or as stored.
using Lines = QList<QList<qint64>>;

Lines linesOf(const QList<WorkLine>& lines) {
    Lines out;
    for (const WorkLine& w : lines)
        out << QList<qint64>{w.side, w.line, w.account, w.recorded.yen()};
    return out;
}

Lines storedLines(const VoucherFixture& f, const QString& sql) {
    Lines out;
    for (const QVariantList& r : f.root.rows(sql))
        out << QList<qint64>{r[0].toLongLong(), r[1].toLongLong(), r[2].toLongLong(), r[3].toLongLong()};
    return out;
}

const Lines OwnLines{{1, 1, 5110, 700}, {2, 1, 1010, 700}};

// The other program's turn: it clears its lines, loads the stored record (voucher 2024-1-3 or the
// dictionary entry 1-12-3 of the fixture, each two lines of 1,000) into `loaded`, types a third line
// and stores a line over one of its own; what its screen shows then.
Lines otherProgramWorks(OtherProgram& other, bool dictionary, zepu::data::LoadedRows& loaded) {
    return other.get([&] {
        const WorkLineTable lines(dictionary ? DictionaryWorkTable : JournalWorkTable);
        lines.clear();
        if (dictionary)
            loaded = DictionaryStore().load({1, 12, 3}, lines).rows;
        else
            loaded = VoucherStore().load({2024, 1, 3}, lines).rows;
        lines.store(VoucherFixture::line(1, 2, 5120, 50));
        lines.store(VoucherFixture::line(2, 1, 1010, 1050));
        return linesOf(lines.shown());
    });
}

// Voucher 2024-1-3 and the journal dictionary entry 1-12-3, each two lines of 1,000.
zepu::test::TableRows voucherAndEntry() {
    return VoucherFixture::voucher(2024, 1, 3) +
           zepu::test::dictionaryRows(
               {{.entry = 12, .subEntry = 3, .accountName = QStringLiteral("肥料")},
                {.entry = 12, .subEntry = 3, .side = 1, .line = 1, .account = 5110, .amount = 1000},
                {.entry = 12, .subEntry = 3, .side = 2, .line = 1, .account = 1010, .amount = 1000}});
}

// Another program's save on a connection of its own that does not wait for this program's read: the
// SQLite result code.
int otherProgramSaves(const QString& databasePath, const char* sql) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

// Lets SQL on the program's own connection call `work` as other_program_saves().
void callableFromSql(const std::function<void()>& work) {
    sqlite3* db = zepu::test::programHandle();
    const auto call = [](sqlite3_context* context, int, sqlite3_value**) {
        (*static_cast<const std::function<void()>*>(sqlite3_user_data(context)))();
        sqlite3_result_null(context);
    };
    sqlite3_create_function_v2(db, "other_program_saves", 0, SQLITE_UTF8,
                               const_cast<std::function<void()>*>(&work), call, nullptr, nullptr, nullptr);
}

} // namespace

// Two copies of the program on one install root: each keeps its own work lines. What one clears,
// loads and stores never reaches the other's lines, and each save stores exactly its own program's.
class TwoProgramsTest : public QObject {
    Q_OBJECT
private slots:
    void workLinesAreEachProgramsOwn_data() {
        QTest::addColumn<bool>("dictionary");
        QTest::newRow("journal entry") << false;
        QTest::newRow("journal dictionary") << true;
    }
    void workLinesAreEachProgramsOwn() {
        QFETCH(bool, dictionary);
        VoucherFixture f(voucherAndEntry());
        const WorkLineTable lines(dictionary ? DictionaryWorkTable : JournalWorkTable);
        lines.clear();
        lines.store(VoucherFixture::line(1, 1, 5110, 700));
        lines.store(VoucherFixture::line(2, 1, 1010, 700));

        OtherProgram other(f.root.databasePath());
        const Lines otherLines{{1, 1, 5110, 1000}, {1, 2, 5120, 50}, {2, 1, 1010, 1050}};
        zepu::data::LoadedRows otherLoaded;
        QCOMPARE(otherProgramWorks(other, dictionary, otherLoaded), otherLines);
        QCOMPARE(linesOf(lines.shown()), OwnLines);

        // This program saves: its own lines, nothing of the other's.
        if (dictionary) {
            DictionaryStore().saveNew({1, 20, 0}, QStringLiteral("自分の辞書"), lines.all(), f.now);
            QCOMPARE(
                storedLines(
                    f,
                    "SELECT ACRKB,ACGYO,ACKMC,ACKIN FROM ASWJA WHERE ACSWC=20 AND ACRKB<>0 ORDER BY ACRKB,ACGYO"),
                OwnLines);
        } else {
            const int number = VoucherStore().saveNew(2024, 1, {.date = 20240410}, lines.all(), f.now);
            QCOMPARE(
                storedLines(f, QStringLiteral(
                                   "SELECT AKRKB,AKGYO,AKKMC,AKKIN FROM AKAIA WHERE AKNEN=2024 AND AKTAN=1 "
                                   "AND AKTNO=%1 AND AKRKB<>0 ORDER BY AKRKB,AKGYO")
                                   .arg(number)),
                OwnLines);
        }

        // The other program's lines outlived that save, and its own save stores them.
        other.run([&] {
            const WorkLineTable held(dictionary ? DictionaryWorkTable : JournalWorkTable);
            if (dictionary)
                DictionaryStore().saveChanges({1, 12, 3}, QStringLiteral("肥料"), held.all(), otherLoaded,
                                              f.now);
            else
                VoucherStore().saveChanges({2024, 1, 3}, {.date = 20240401}, held.all(), otherLoaded, f.now);
        });
        if (dictionary)
            QCOMPARE(
                storedLines(
                    f,
                    "SELECT ACRKB,ACGYO,ACKMC,ACKIN FROM ASWJA WHERE ACSWC=12 AND ACRKB<>0 ORDER BY ACRKB,ACGYO"),
                otherLines);
        else
            QCOMPARE(
                storedLines(
                    f,
                    "SELECT AKRKB,AKGYO,AKKMC,AKKIN FROM AKAIA WHERE AKTNO=3 AND AKRKB<>0 ORDER BY AKRKB,AKGYO"),
                otherLines);
        QCOMPARE(linesOf(lines.shown()), OwnLines);

        // Neither program wrote a line into the file's work tables.
        for (const QString& table : zepu::data::workTables())
            QCOMPARE(f.root.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
    }

    // The other program saves the loaded record while this one loads it, once the load has begun to
    // empty its work lines: the save comes wholly before the load or after it, so the header, the
    // lines and the rows kept for the next save are of one save.
    void loadReadsHeaderAndLinesTogether_data() { workLinesAreEachProgramsOwn_data(); }
    void loadReadsHeaderAndLinesTogether() {
        QFETCH(bool, dictionary);
        VoucherFixture f(voucherAndEntry());
        const WorkLineTable lines(dictionary ? DictionaryWorkTable : JournalWorkTable);
        lines.clear();
        lines.store(VoucherFixture::line(1, 9, 5110, 1));
        // One statement is one save: the header's text and the lines' amounts change together.
        const char* save =
            dictionary ? "UPDATE ASWJA SET ACTKY=CASE ACRKB WHEN 0 THEN '後' ELSE ACTKY END,ACKIN=ACKIN*2"
                       : "UPDATE AKAIA SET AKTKY=CASE AKRKB WHEN 0 THEN '後' ELSE AKTKY END,AKKIN=AKKIN*2";
        int saved = -1;
        const std::function<void()> otherProgram = [&] {
            saved = otherProgramSaves(f.root.databasePath(), save);
        };
        callableFromSql(otherProgram);
        zepu::data::DataModule::instance().exec(
            QStringLiteral(
                "CREATE TEMP TRIGGER other BEFORE DELETE ON %1 BEGIN SELECT other_program_saves(); END")
                .arg(dictionary ? DictionaryWorkTable.table : JournalWorkTable.table));

        QString header;
        zepu::data::LoadedRows loaded;
        if (dictionary) {
            const LoadedEntry entry = DictionaryStore().load({1, 12, 3}, lines);
            header = entry.name.value_or(QString());
            loaded = entry.rows;
        } else {
            const LoadedVoucher voucher = VoucherStore().load({2024, 1, 3}, lines);
            header = voucher.header ? voucher.header->entryName : QString();
            loaded = voucher.rows;
        }
        QVERIFY(saved != -1);
        const qint64 amount = header == QStringLiteral("後") ? 2000 : 1000;
        QCOMPARE(linesOf(lines.shown()), (Lines{{1, 1, 5110, amount}, {2, 1, 1010, amount}}));
        // The rows kept are those shown: the voucher's amount column and the dictionary's.
        const qsizetype amountColumn = dictionary ? 12 : 11;
        for (const QVariantList& row : std::as_const(loaded.rows))
            if (row.at(3).toInt() != 0) QCOMPARE(row.at(amountColumn).toLongLong(), amount);
        QCOMPARE(loaded.rows.size(), 3);
    }

    // While this program edits, the other deletes the voucher or dictionary entry it loaded, or
    // stores first the dictionary key it is creating: the save writes nothing, says why, and the
    // other program's rows stay as they are.
    void saveMeetsTheOtherProgramsWrite_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("other"); // what the other program did meanwhile
        QTest::addColumn<QString>("shown");
        const QString gone = zepu::data::changedSinceShownText();
        QTest::newRow("voucher changed, deleted meanwhile")
            << "voucher"
            << "DELETE FROM AKAIA WHERE AKNEN=2024 AND AKTAN=1 AND AKTNO=3" << gone;
        QTest::newRow("dictionary entry changed, deleted meanwhile")
            << "dictionary change"
            << "DELETE FROM ASWJA WHERE ACTAN=1 AND ACSWC=12 AND ACSHC=3" << gone;
        QTest::newRow("dictionary entry created, stored first by the other")
            << "dictionary new"
            << "INSERT INTO ASWJA SELECT ACTAN,ACSWC,4,ACRKB,ACGYO,ACJTC,ACKMC,ACHKC,ACKMN,ACHKN,ACSUR,ACTNK,"
               "ACKIN,ACZRC,ACRT1,ACRMK,ACTKC,ACTKY,ACFG1,ACFG2,ACFG3,ACFG4,ACFG5 FROM ASWJA WHERE ACSHC=3"
            << QStringLiteral(
                   "同じコードのデータが既に登録されています。他のプログラムが先に登録した可能性があります。");
    }
    void saveMeetsTheOtherProgramsWrite() {
        QFETCH(QString, save);
        QFETCH(QString, other);
        QFETCH(QString, shown);
        VoucherFixture f(voucherAndEntry());
        const bool dictionary = save.startsWith(QLatin1String("dictionary"));
        const WorkLineTable lines(dictionary ? DictionaryWorkTable : JournalWorkTable);
        lines.clear();
        zepu::data::LoadedRows loaded;
        if (save == QLatin1String("voucher"))
            loaded = VoucherStore().load({2024, 1, 3}, lines).rows;
        else if (save == QLatin1String("dictionary change"))
            loaded = DictionaryStore().load({1, 12, 3}, lines).rows;
        lines.store(VoucherFixture::line(1, 1, 5110, 700));
        lines.store(VoucherFixture::line(2, 1, 1010, 700));
        f.root.exec(other);
        const auto everything = [&f] {
            return f.root.rows("SELECT * FROM AKAIA ORDER BY 1,2,3,4,5") +
                   f.root.rows("SELECT * FROM ASWJA ORDER BY 1,2,3,4,5");
        };
        const auto before = everything();
        try {
            if (save == QLatin1String("voucher"))
                VoucherStore().saveChanges({2024, 1, 3}, {.date = 20240401}, lines.all(), loaded, f.now);
            else if (save == QLatin1String("dictionary change"))
                DictionaryStore().saveChanges({1, 12, 3}, QStringLiteral("肥料"), lines.all(), loaded, f.now);
            else
                DictionaryStore().saveNew({1, 12, 4}, QStringLiteral("肥料"), lines.all(), f.now);
            QFAIL("the save went through");
        } catch (const zepu::AppError& e) {
            QCOMPARE(e.text(), shown);
        }
        QCOMPARE(everything(), before);
        QCOMPARE(f.root.value("SELECT (SELECT COUNT(*) FROM CKAIA) + (SELECT COUNT(*) FROM CSWJA)").toInt(),
                 0);
    }
};

ZEPU_TEST_CLASS(TwoProgramsTest)
#include "TwoProgramsTest.moc"
