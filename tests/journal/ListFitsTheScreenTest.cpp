/*
 * Checks that each of the four journal lists opens inside the primary screen's available area,
 * anchored at its top left, and that its right-most column starts out of view and scrolls into
 * view. One voucher and one dictionary entry, plus the history rows of their addition, give each
 * list at least one row to lay out.
 */
#include "journal/DictionaryLists.h"
#include "journal/VoucherLists.h"
#include "screens/GridView.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

using namespace zepu::test;
using zepu::screens::ListDeclaration;
using zepu::screens::ListDialog;

// QTest::addColumn and QFETCH can carry ListDeclaration only once it is a declared metatype.
Q_DECLARE_METATYPE(ListDeclaration)

// The lists are designed wider than many screens: each opens inside the screen's available area, and
// its right-most column scrolls into view.
class ListFitsTheScreenTest : public QObject {
    Q_OBJECT
private slots:
    void opensInsideTheScreenAndScrolls_data() {
        QTest::addColumn<ListDeclaration>("list");
        QTest::newRow("AI1011FRM") << zepu::journal::voucherInquiryList({});
        QTest::newRow("AI1012FRM") << zepu::journal::voucherHistoryList({});
        QTest::newRow("AX3011FRM") << zepu::journal::dictionaryInquiryList({});
        QTest::newRow("AX3012FRM") << zepu::journal::dictionaryHistoryList({});
    }
    void opensInsideTheScreenAndScrolls() {
        QFETCH(ListDeclaration, list);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // On a screen wide enough to hold the whole list, the fit and scroll checks would pass
        // without proving anything, so the test fails here instead.
        QVERIFY2(list.clientSize.width() > area.width(), "the list must be wider than the screen's area");
        const TableRows rows =
            voucherRows({.text = QStringLiteral("伝票"), .lines = {{.account = 5110, .amount = 1}}}) +
            dictionaryRows({{.entry = 1, .text = QStringLiteral("辞書")}});
        // The history rows fill the two history lists, and the plain rows fill the two inquiry
        // lists.
        GridFixture<ListDialog> t(rows + rows.history(10, "PC01", 20240301, 90000));
        t.open(list);
        // The union equals the area only when the whole frame, title bar included, lies inside it.
        QCOMPARE(area.united(t.dialog->frameGeometry()), area);        // inside the area
        QCOMPARE(t.dialog->frameGeometry().topLeft(), area.topLeft()); // the lists open at the top left

        zepu::screens::GridView* grid = t.grid();
        QVERIFY(grid->model()->rowCount() > 0);
        const int last = grid->model()->columnCount() - 1;
        const QModelIndex corner = grid->model()->index(0, last);
        // Without this check, the scroll below could pass with a scroll bar that never had to
        // move.
        QVERIFY(!grid->viewport()->rect().contains(grid->visualRect(corner))); // off to the right at first
        grid->scrollTo(corner);
        QVERIFY(grid->horizontalScrollBar()->value() > 0);
        QVERIFY(grid->viewport()->rect().contains(grid->visualRect(corner)));
    }
};

ZEPU_TEST_CLASS(ListFitsTheScreenTest)
#include "ListFitsTheScreenTest.moc"
