#include "journal/DictionaryLists.h"
#include "journal/VoucherLists.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

using namespace zepu::test;
using zepu::screens::ListDeclaration;
using zepu::screens::ListDialog;

Q_DECLARE_METATYPE(ListDeclaration)

namespace {

// For every installed tax code c: voucher 2024-1-c and dictionary entry 1-c-0, each with a debit line
// of tax code c and a credit line without one, and the history rows of their addition.
TableRows fixtureRows(const QList<int>& codes) {
    TableRows rows;
    for (int c : codes) {
        const TableRows voucher =
            voucherRows({.voucher = c,
                         .text = QStringLiteral("伝票"),
                         .lines = {{.side = Debit, .account = 5110, .amount = 1000, .tax = c},
                                   {.side = Credit, .account = 1010, .amount = 1000}}});
        const TableRows entry =
            dictionaryRows({{.entry = c, .text = QStringLiteral("辞書")},
                            {.entry = c, .side = Debit, .line = 1, .account = 5110, .tax = c},
                            {.entry = c, .side = Credit, .line = 1, .account = 1010}});
        rows += voucher + entry + voucher.history(10, "PC01", 20240301, 90000) +
                entry.history(10, "PC01", 20240301, 90000);
    }
    return rows;
}

} // namespace

class TaxNameConditionTest : public QObject {
    Q_OBJECT
private slots:
    // Every short name of the installed tax codes, in each list that searches on it, finds exactly the
    // lines of its code.
    void everyShortNameFindsItsLines_data() {
        QTest::addColumn<ListDeclaration>("list");
        QTest::addColumn<QStringList>("key"); // code, side and line of a listed row
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        TestRoot installed;
        const auto taxCodes = installed.rows(QStringLiteral("SELECT AHZRC, AHZRN FROM AZEIA ORDER BY AHZRC"));
        QVERIFY(!taxCodes.isEmpty());
        const std::pair<ListDeclaration, QStringList> lists[] = {
            {zepu::journal::voucherInquiryList({}), {"AKTNO", "AKRKB", "AKGYO"}},
            {zepu::journal::voucherHistoryList({}), {"CKTNO", "CKRKB", "CKGYO"}},
            {zepu::journal::dictionaryInquiryList({}), {"ACSWC", "ACRKB", "ACGYO"}},
            {zepu::journal::dictionaryHistoryList({}), {"CCSWC", "CCRKB", "CCGYO"}}};
        for (const auto& [list, key] : lists)
            for (const QVariantList& t : taxCodes)
                QTest::addRow("%s %s", qPrintable(list.formName), qPrintable(t[1].toString()))
                    << list << key << t[0].toInt() << t[1].toString().trimmed();
    }
    void everyShortNameFindsItsLines() {
        QFETCH(ListDeclaration, list);
        QFETCH(QStringList, key);
        QFETCH(int, code);
        QFETCH(QString, name);
        GridFixture<ListDialog> t;
        QList<int> codes;
        for (const QVariantList& row : t.root.rows(QStringLiteral("SELECT AHZRC FROM AZEIA")))
            codes << row[0].toInt();
        t.root.exec(fixtureRows(codes));
        t.open(list);
        setCondition(t.panel(), 0, QStringLiteral("税率"), QStringLiteral("="), name);
        t.search();
        QCOMPARE(t.panel()->messageLine()->text(), QString());
        QCOMPARE(t.prompter.texts(), QStringList());
        QCOMPARE(t.rows(key), QStringLiteral("%1/1/1").arg(code));
    }
};

ZEPU_TEST_CLASS(TaxNameConditionTest)
#include "TaxNameConditionTest.moc"
