#include "data/TableStore.h"
#include "data/Tables.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"

#include <QRegularExpression>
#include <QTest>

using zepu::data::TableSpec;
using zepu::data::TableStore;
using zepu::test::TestRoot;
namespace tables = zepu::data::tables;

Q_DECLARE_METATYPE(TableSpec)

namespace {
struct Column {
    QString name;
    QString type;
};

QList<Column> columns(const TestRoot& root, const QString& table) {
    QList<Column> out;
    for (const auto& r : root.rows(QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        out << Column{r.at(1).toString(), r.at(2).toString()};
    return out;
}
} // namespace

class SchemaTest : public QObject {
    Q_OBJECT
private slots:
    // Every statement a store runs on a declared table prepares against the installed tables, and the
    // declaration names the table's columns in their order, since inserts are positional. The broken
    // declarations show that a misnamed or a missing column is caught.
    void declaredTablesMatchTheSchema_data() {
        QTest::addColumn<TableSpec>("table");
        QTest::addColumn<bool>("matches");
        QTest::newRow("accounting units") << tables::accountingUnits() << true;
        QTest::newRow("accounts") << tables::accounts() << true;
        QTest::newRow("descriptions") << tables::descriptions() << true;
        QTest::newRow("opening balances") << tables::openingBalances() << true;
        QTest::newRow("names") << tables::names() << true;
        QTest::newRow("aggregation settings") << tables::aggregationSettings() << true;
        QTest::newRow("control file") << tables::controlFile() << true;
        QTest::newRow("journal dictionary") << tables::dictionaryEntries() << true;
        QTest::newRow("vouchers") << tables::vouchers() << true;
        TableSpec misnamed = tables::accounts();
        // Renames the fifth column, so the list no longer matches and preparing its statements
        // must fail.
        misnamed.columns[4].name = QStringLiteral("ABKKX");
        QTest::newRow("misnamed column") << misnamed << false;
        TableSpec missing = tables::openingBalances();
        // Drops the last column, so a positional insert would no longer line up with the stored
        // columns.
        missing.columns.removeLast();
        QTest::newRow("missing column") << missing << false;
    }
    void declaredTablesMatchTheSchema() {
        QFETCH(TableSpec, table);
        QFETCH(bool, matches);
        TestRoot root;
        const auto dml = root.openDataModule();
        QStringList declared;
        for (const auto& c : table.columns)
            declared << c.name;
        QStringList stored;
        for (const Column& c : columns(root, table.master))
            stored << c.name;
        // The lists must agree in count, in names and in order.
        QCOMPARE(declared == stored, matches);
        if (matches)
            TableStore(table).prepareAll();
        else
            QVERIFY_THROWS_EXCEPTION(zepu::AppError, TableStore(table).prepareAll());
    }

    // A history table repeats its table's columns in order under its own prefix, then four more.
    void historyTablesMirrorTheirTables_data() {
        QTest::addColumn<QString>("table");
        for (const char* t :
             {"AKTNA", "AKMKA", "ASWJA", "ATKJA", "AKMZA", "ASTSA", "ACN1A", "ANAMA", "AKAIA"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void historyTablesMirrorTheirTables() {
        QFETCH(QString, table);
        TestRoot root;
        // The history table's name swaps the first letter for C: AKTNA becomes CKTNA.
        const QString history = QLatin1Char('C') + table.mid(1);
        const auto base = columns(root, table);
        const auto hist = columns(root, history);
        QCOMPARE(hist.size(), base.size() + 4);
        // The prefix is C plus the second letter of the base table's first column: for AKTNA,
        // AATAN gives CA, so history columns read CATAN and so on.
        const QString prefix = QLatin1Char('C') + base.first().name.mid(1, 1);
        for (qsizetype i = 0; i < base.size(); ++i) {
            // mid(2) drops the base column's two-letter prefix before the history prefix is put in
            // its place.
            QCOMPARE(hist.at(i).name, prefix + base.at(i).name.mid(2));
            QCOMPARE(hist.at(i).type, base.at(i).type);
        }
        // The four extra history columns follow in this order: LGKB, WSID, DATE, TIME.
        QCOMPARE(hist.at(base.size()).name, prefix + "LGKB");
        QCOMPARE(hist.at(base.size() + 1).name, prefix + "WSID");
        QCOMPARE(hist.at(base.size() + 2).name, prefix + "DATE");
        QCOMPARE(hist.at(base.size() + 3).name, prefix + "TIME");
    }

    void positionalInsertsKeepTheirValues() {
        TestRoot root;
        // Leading zeros in the literals still store plain integers: 01 reads back as 1 and
        // -00001000 as -1000.
        root.exec("INSERT INTO AKMZA VALUES (2026, 01, 0001, 000, 'A', -00001000)");
        QCOMPARE(root.rows("SELECT AENEN, AETAN, AEKMC, AEHKC, AEJTC, AEZAN FROM AKMZA").first(),
                 (QVariantList{2026, 1, 1, 0, "A", -1000}));
        // The history table CKMZA carries no index.
        QVERIFY(root.rows("PRAGMA index_list(CKMZA)").isEmpty());
    }

    void masterKeysAreUnique() {
        TestRoot root;
        root.exec("INSERT INTO AKTNA VALUES (1, 'A', '本店', 0)");
        // TestRoot::exec reports a failed statement as std::runtime_error, here a second row with
        // the key 1.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 root.exec("INSERT INTO AKTNA VALUES (1, 'A', '支店', 0)"));
    }

    // Every seeded text fits its column's width in CP932 bytes.
    void seedTextsFitTheirWidths() {
        TestRoot root;
        // Captures the width from a type such as VARCHAR(20), in either case.
        const QRegularExpression varchar(QStringLiteral("VARCHAR\\((\\d+)\\)"),
                                         QRegularExpression::CaseInsensitiveOption);
        for (const char* t : {"AKMKA", "ACN1A", "ANAMA", "AZEIA"}) {
            for (const Column& c : columns(root, QLatin1String(t))) {
                const auto m = varchar.match(c.type);
                // Columns whose type is not VARCHAR have no byte width to check.
                if (!m.hasMatch()) continue;
                const int width = m.captured(1).toInt();
                for (const auto& r :
                     root.rows(QStringLiteral("SELECT %1 FROM %2").arg(c.name, QLatin1String(t)))) {
                    const QString text = r.first().toString();
                    // The width counts CP932 bytes, not characters.
                    QVERIFY2(zepu::platform::TextCodec::byteLength(text) <= width,
                             qPrintable(c.name + ": " + text));
                    // A text that converts to the CP932 repertoire unchanged has no character that
                    // CP932 cannot encode.
                    QCOMPARE(zepu::platform::TextCodec::toCp932Repertoire(text), text);
                }
            }
        }
    }

    void seedHoldsWhatTheProgramNeeds() {
        TestRoot root;
        QCOMPARE(root.value("SELECT ABKNM FROM AKMKA WHERE ABKMC = 1010 AND ABHKC = 0").toString(),
                 QStringLiteral("現金"));
        for (const char* name : {"事業主貸", "事業主借", "元入金"})
            QCOMPARE(root.value(QStringLiteral("SELECT COUNT(*) FROM AKMKA WHERE ABKNM = '%1'")
                                    .arg(QString::fromUtf8(name)))
                         .toInt(),
                     1);
        // The seeded accounts cover six distinct values of ABKBN.
        QCOMPARE(root.value("SELECT COUNT(DISTINCT ABKBN) FROM AKMKA").toInt(), 6);
        QCOMPARE(
            root.value("SELECT COUNT(*) FROM ANAMA WHERE AIKBN = 1 AND AICOD IN (2,3,4,5,6,7,51,52)").toInt(),
            8);
        QCOMPARE(root.value("SELECT AIJ02 FROM ANAMA WHERE AIKBN = 52 AND AICOD = 1").toString(),
                 QStringLiteral("借方"));
        QCOMPARE(root.value("SELECT COUNT(*) FROM ANAMA WHERE AIKBN = 51 AND AICOD IN (10,21,22,30)").toInt(),
                 4);
        QCOMPARE(
            root.value("SELECT COUNT(*) FROM ACN1A WHERE AGTYP IN (1,3) AND AGNEN = 0 AND AGTAN = 0").toInt(),
            2);
        // The seeded control row of type 1 holds a year of 2019 or later.
        QVERIFY(root.value("SELECT AGTNO FROM ACN1A WHERE AGTYP = 1").toInt() >= 2019);
        QCOMPARE(root.value("SELECT COUNT(*) FROM AZEIA WHERE AHZRT = 10").toInt(), 1);
        // The tables for units, opening balances, balances and journals start out empty.
        for (const char* t : {"AKTNA", "AKAIA", "AKMZA", "ASWJA", "ATKJA"})
            QCOMPARE(root.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t))).toInt(), 0);
    }
};

ZEPU_TEST_CLASS(SchemaTest)
#include "SchemaTest.moc"
