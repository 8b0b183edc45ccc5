#include "VoucherFixture.h"
#include "journal/DictionaryStore.h"
#include "support/OtherProgram.h"
#include "support/TestMain.h"

#include <QTest>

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
// dictionary entry 1-12-3 of the fixture, each two lines of 1,000), types a third line and stores a
// line over one of its own; what its screen shows then.
Lines otherProgramWorks(OtherProgram& other, bool dictionary) {
    return other.get([&] {
        const WorkLineTable lines(dictionary ? DictionaryWorkTable : JournalWorkTable);
        lines.clear();
        if (dictionary)
            DictionaryStore().load({1, 12, 3}, lines);
        else
            VoucherStore().load({2024, 1, 3}, lines);
        lines.store(VoucherFixture::line(1, 2, 5120, 50));
        lines.store(VoucherFixture::line(2, 1, 1010, 1050));
        return linesOf(lines.shown());
    });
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
        VoucherFixture f(
            VoucherFixture::voucher(2024, 1, 3) +
            zepu::test::dictionaryRows({{.entry = 12, .subEntry = 3, .accountName = QStringLiteral("肥料")},
                                        {.entry = 12,
                                         .subEntry = 3,
                                         .side = 1,
                                         .line = 1,
                                         .account = 5110,
                                         .amount = 1000,
                                         .recorded = 1000},
                                        {.entry = 12,
                                         .subEntry = 3,
                                         .side = 2,
                                         .line = 1,
                                         .account = 1010,
                                         .amount = 1000,
                                         .recorded = 1000}}));
        const WorkLineTable lines(dictionary ? DictionaryWorkTable : JournalWorkTable);
        lines.clear();
        lines.store(VoucherFixture::line(1, 1, 5110, 700));
        lines.store(VoucherFixture::line(2, 1, 1010, 700));

        OtherProgram other(f.root.databasePath());
        const Lines otherLines{{1, 1, 5110, 1000}, {1, 2, 5120, 50}, {2, 1, 1010, 1050}};
        QCOMPARE(otherProgramWorks(other, dictionary), otherLines);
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
                DictionaryStore().saveChanges({1, 12, 3}, QStringLiteral("肥料"), held.all(), f.now);
            else
                VoucherStore().saveChanges({2024, 1, 3}, {.date = 20240401}, held.all(), f.now);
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

    // While this program edits, the other deletes the voucher or dictionary entry it loaded, or
    // stores first the dictionary key it is creating: the save writes nothing, says why, and the
    // other program's rows stay as they are.
    void saveMeetsTheOtherProgramsWrite_data() {
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("other"); // what the other program did meanwhile
        QTest::addColumn<QString>("shown");
        const QString gone =
            QStringLiteral("更新するデータが登録されていません。他のプログラムが削除した可能性があります。");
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
        VoucherFixture f(
            VoucherFixture::voucher(2024, 1, 3) +
            zepu::test::dictionaryRows(
                {{.entry = 12, .subEntry = 3, .accountName = QStringLiteral("肥料")},
                 {.entry = 12, .subEntry = 3, .side = 1, .line = 1, .account = 5110, .amount = 1000},
                 {.entry = 12, .subEntry = 3, .side = 2, .line = 1, .account = 1010, .amount = 1000}}));
        const bool dictionary = save.startsWith(QLatin1String("dictionary"));
        const WorkLineTable lines(dictionary ? DictionaryWorkTable : JournalWorkTable);
        lines.clear();
        if (save == QLatin1String("voucher"))
            VoucherStore().load({2024, 1, 3}, lines);
        else if (save == QLatin1String("dictionary change"))
            DictionaryStore().load({1, 12, 3}, lines);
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
                VoucherStore().saveChanges({2024, 1, 3}, {.date = 20240401}, lines.all(), f.now);
            else if (save == QLatin1String("dictionary change"))
                DictionaryStore().saveChanges({1, 12, 3}, QStringLiteral("肥料"), lines.all(), f.now);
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
