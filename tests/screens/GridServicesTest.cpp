/*
 * Tests the grid services that search dialogs and lists share: sorting by title clicks, row
 * stripes and the selected row's drawing, display texts for dates, times and amounts, the workbook
 * export, and the background reading of long lists. zipEntry and Sheet read a written workbook
 * back into cell types, values, boldness and column widths, so the export tests can compare it.
 * Search opens the code search dialog in a chosen mode over the seeded tables. LongList adds 1,500
 * voucher rows and shows a ListDialog before its background read has come in. Each test drives the
 * screen with keys and clicks, then compares the proxy's order, the header titles or the written
 * sheet.
 */
#include "platform/WinColor.h"
#include "screens/CodeSearchDialog.h"
#include "screens/ExportGrid.h"
#include "screens/GridConditionPanel.h"
#include "screens/GridDeclaration.h"
#include "screens/GridSnapshot.h"
#include "screens/GridSortProxy.h"
#include "screens/GridView.h"
#include "screens/ListDeclaration.h"
#include "screens/ListDialog.h"
#include "support/GridFixture.h"
#include "support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <limits>
#include <memory>

using namespace zepu::test;
using zepu::data::CodeSearchBlock;
using zepu::platform::winColor;
using zepu::screens::CodeSearchDialog;
using zepu::screens::GridSnapshot;
using zepu::screens::GridSortProxy;
using zepu::screens::GridView;

namespace {

// One part of a saved workbook, read with the zip tool the build machine has.
QByteArray zipEntry(const QString& archive, const QString& name) {
    // Runs the tool twice: name_locate finds the entry's index, read from the printed "found at
    // index N", then cat writes that entry to standard output. An entry that is not found gives an
    // empty array, and a QXmlStreamReader over it yields no elements.
    QProcess p;
    p.start(QStringLiteral("ziptool"),
            {QStringLiteral("-r"), archive, QStringLiteral("name_locate"), name, QStringLiteral("0")});
    p.waitForFinished();
    const auto m =
        QRegularExpression(QStringLiteral("found at index (\\d+)")).match(QString::fromUtf8(p.readAll()));
    if (!m.hasMatch()) return {};
    p.start(QStringLiteral("ziptool"), {QStringLiteral("-r"), archive, QStringLiteral("cat"), m.captured(1)});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

// The first sheet of an exported workbook: each cell's type ("s" text, "n" number), value and
// boldness, and the widths of the columns.
struct Sheet {
    // type is the cell's t attribute, or "n" when it has none. value is the shared string for an
    // "s" cell and the raw text otherwise.
    struct Cell {
        QString type;
        QString value;
        bool bold = false;
    };
    QList<QList<Cell>> rows;
    QList<double> widths;

    // Shared strings are read first because an "s" cell holds an index into them. Styles come
    // next, so each cell's style number can be turned into boldness before the sheet itself is
    // read.
    explicit Sheet(const QString& path) {
        QStringList strings;
        QXmlStreamReader ss(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
        // The n-th <t> element becomes strings[n], which is the number an "s" cell's <v> holds.
        while (!ss.atEnd())
            if (ss.readNext() == QXmlStreamReader::StartElement && ss.name() == QLatin1String("t"))
                strings << ss.readElementText();

        QList<bool> boldFonts;
        QList<int> xfFonts;
        QXmlStreamReader st(zipEntry(path, QStringLiteral("xl/styles.xml")));
        // The flags count fonts only inside <fonts> and cell styles only inside <cellXfs>. In the
        // styles part, xf elements also appear under cellStyleXfs, and the flag keeps those out of
        // xfFonts.
        bool inFonts = false, inXfs = false;
        while (!st.atEnd()) {
            const auto t = st.readNext();
            if (t == QXmlStreamReader::StartElement) {
                if (st.name() == QLatin1String("fonts")) inFonts = true;
                if (st.name() == QLatin1String("cellXfs")) inXfs = true;
                // Each font starts out not bold. A <b> inside it then marks the font just added as
                // bold.
                if (inFonts && st.name() == QLatin1String("font")) boldFonts << false;
                if (inFonts && st.name() == QLatin1String("b")) boldFonts.last() = true;
                // xfFonts[i] is the font of cell style i, which is the index a cell's s attribute
                // refers to.
                if (inXfs && st.name() == QLatin1String("xf"))
                    xfFonts << st.attributes().value("fontId").toInt();
            } else if (t == QXmlStreamReader::EndElement) {
                if (st.name() == QLatin1String("fonts")) inFonts = false;
                if (st.name() == QLatin1String("cellXfs")) inXfs = false;
            }
        }

        QXmlStreamReader x(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        // Points at the most recent <c>, so the <v> that follows it fills that cell.
        Cell* cell = nullptr;
        while (!x.atEnd()) {
            if (x.readNext() != QXmlStreamReader::StartElement) continue;
            if (x.name() == QLatin1String("col")) {
                widths << x.attributes().value("width").toDouble();
            } else if (x.name() == QLatin1String("row")) {
                rows.append(QList<Cell>());
            } else if (x.name() == QLatin1String("c")) {
                const QString ref = x.attributes().value("r").toString();
                // Only the reference's first letter is read: "B3" gives column 1, so this reads
                // columns A to Z.
                const int column = ref.at(0).unicode() - 'A';
                // Pads the row with empty Cells up to the column, so rows[r][c] lines up with the
                // column letter even where the sheet leaves cells out.
                while (rows.last().size() <= column)
                    rows.last().append(Cell());
                cell = &rows.last()[column];
                cell->type = x.attributes().hasAttribute("t") ? x.attributes().value("t").toString()
                                                              : QStringLiteral("n");
                // A cell without s reads as style 0. An unknown style falls back to font 0, and an
                // unknown font counts as not bold.
                const int style = x.attributes().value("s").toInt();
                cell->bold = boldFonts.value(xfFonts.value(style, 0), false);
            } else if (x.name() == QLatin1String("v") && cell) {
                const QString v = x.readElementText();
                // For an "s" cell the value is looked up in the shared strings. Other cells keep
                // their written text, so numbers compare as text such as "20191001".
                cell->value = cell->type == QLatin1String("s") ? strings.value(v.toInt()) : v;
            }
        }
    }
    // Gives one entry per row, empty where that row has no cell c, so column(c).mid(1) skips the
    // caption row.
    QStringList column(int c) const {
        QStringList out;
        for (const auto& r : rows)
            out << r.value(c).value;
        return out;
    }
};

// The code search dialog on the seeded tables, in the mode given.
struct Search : GridFixture<CodeSearchDialog> {
    // The mode number becomes the dialog's SearchMode. settings is passed on to the fixture as
    // settings text; exportPermission uses it for the SECURTY key. The first argument is empty
    // here, where LongList passes SQL that adds rows.
    explicit Search(int mode, const QByteArray& settings = {}) : GridFixture(QString(), settings) {
        CodeSearchBlock start;
        start.mode = static_cast<zepu::data::SearchMode>(mode);
        start.accountScope = 1;
        open(start);
    }
    // Clicks the middle of the column's header section in viewport coordinates, so the click goes
    // through the header's own handling. sortAndExportSeeEveryRow calls titleClicked directly
    // instead.
    void clickTitle(int column) const {
        QHeaderView* h = grid()->horizontalHeader();
        QTest::mouseClick(
            h->viewport(), Qt::LeftButton, {},
            QPoint(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2));
    }
    // Joins the header texts with commas, marks included, so one string checks both the column
    // order and which titles carry ▲ or ▼.
    QString titles() const {
        QStringList out;
        for (int c = 0; c < grid()->model()->columnCount(); ++c)
            out << grid()->model()->headerData(c, Qt::Horizontal).toString();
        return out.join(QLatin1Char(','));
    }
    // Maps each shown (proxy) row to its snapshot row and reads field there. It stops at count or
    // at the proxy's row count, whichever comes first: asking for 6 of 3 rows gives 3.
    QStringList shown(const QString& field, int count) const {
        QStringList out;
        for (int r = 0; r < count && r < grid()->proxy()->rowCount(); ++r)
            out << grid()->snapshot()->text(grid()->proxy()->sourceRow(r), field);
        return out;
    }
};

// A list over 1,500 voucher lines, one per voucher, the amount ten times the number: more rows than a
// list shows before it reads the rest in the background.
struct LongList : GridFixture<zepu::screens::ListDialog> {
    // Must match the i<1500 in the insert below.
    static constexpr int Rows = 1500;
    // The recursive WITH yields i from 1 to 1500, and each i becomes one AKAIA row in year 2024,
    // with i as its voucher number and i*10 in its amounts. Voucher 1500 therefore shows 15,000.
    LongList()
        : GridFixture(QStringLiteral(
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1500) "
              "INSERT INTO AKAIA SELECT 2024,1,i,1,1,'A',20240401,5110,0,'肥料費','',i*10,0,0,'肥料','',"
              "0,0,0,0,0,0,0,0,i*10,20240401,0 FROM n")) {}
    // Shown without running the event loop, so the rows read in the background are not in yet;
    // the list locates the voucher `number`.
    void show(int number) {
        using namespace zepu::screens;
        // Two columns, number and amount, with the amount shown as GridDisplay::Amount. AKNEN<>0
        // holds for every inserted row, and the list locates the row whose AKTNO equals number.
        ListDeclaration d;
        d.formName = QStringLiteral("LONGLIST");
        d.clientSize = QSize(600, 400);
        d.columns = {listColumn(QStringLiteral("取引NO"), QStringLiteral("AKTNO"), 80, QStringLiteral("S06")),
                     listColumn(QStringLiteral("金額"), QStringLiteral("AKKIN"), 100, QStringLiteral("S08"),
                                MatchKind::Equal, zepu::data::SearchMode::None, GridDisplay::Amount)};
        d.select = QStringLiteral("SELECT AKNEN,AKTAN,AKTNO,AKRKB,AKGYO,AKKIN FROM AKAIA M00");
        d.keyCondition = QStringLiteral("AKNEN<>0");
        d.order = QStringLiteral("ORDER BY AKNEN,AKTAN,AKTNO,AKRKB,AKGYO");
        d.locateFields = {QStringLiteral("AKTNO")};
        d.locateValues = {number};
        d.subject = QStringLiteral("会計データ");
        // Shown without processing events, so the background read cannot have delivered anything
        // by the time show returns.
        dialog = std::make_unique<ListDialog>(d, nullptr);
        dialog->show();
    }
    // Counts the proxy rows; the count grows once the background read is in.
    int rowCount() const { return grid()->proxy()->rowCount(); }
    QString number(int proxyRow) const {
        return grid()->snapshot()->text(grid()->proxy()->sourceRow(proxyRow), "AKTNO");
    }
    // The voucher number of the current row, read through the proxy.
    QString currentNumber() const { return number(grid()->currentIndex().row()); }
};

} // namespace

class GridServicesTest : public QObject {
    Q_OBJECT
private slots:
    // Three clicks on one title run ▲, ▼, then no sort. With no key left, the rows return to the
    // query's order, and after the first sort the current row is row 0.
    void titleClicksCycleAscendingDescendingNone() {
        Search t(8);
        QCOMPARE(t.shown("AHZRC", 6), (QStringList{"1", "2", "3", "4", "5", "6"}));
        t.clickTitle(1); // 税率名称
        QVERIFY(t.titles().startsWith(QStringLiteral("税率コード,税率名称▲,")));
        QCOMPARE(t.grid()->currentIndex().row(), 0);
        QCOMPARE(t.shown("AHZNM", 2), (QStringList{"不課税（対象外）", "旧税率5%"}));
        t.clickTitle(1);
        QVERIFY(t.titles().startsWith(QStringLiteral("税率コード,税率名称▼,")));
        QCOMPARE(t.shown("AHZNM", 1), (QStringList{"非課税"}));
        t.clickTitle(1);
        QVERIFY(t.titles().startsWith(QStringLiteral("税率コード,税率名称,")));
        QCOMPARE(t.shown("AHZRC", 6), (QStringList{"1", "2", "3", "4", "5", "6"})); // the query's order again
    }

    // The first title clicked stays the major key: clicking 税率コード twice flips only its own
    // direction, and descendingFields lists only AHZRC.
    void severalKeysFirstClickedIsMajor() {
        Search t(8);
        t.clickTitle(4); // 税率 ▲
        t.clickTitle(0); // then 税率コード
        t.clickTitle(0); // 税率コード ▼
        QCOMPARE(t.grid()->proxy()->sortFields(), (QStringList{"AHZRT", "AHZRC"}));
        QCOMPARE(t.grid()->proxy()->descendingFields(), (QStringList{"AHZRC"}));
        // Rates ascending are 0 (codes 5 and 6), 5 (code 4), 8 (codes 2 and 3) and 10 (code 1).
        // Ties are broken by code descending, which gives 6,5,4,3,2,1.
        QCOMPARE(t.shown("AHZRC", 6), (QStringList{"6", "5", "4", "3", "2", "1"}));
        // 税率 was ▲: one click makes it ▼ and the next takes it off. A third click brings it back
        // as the last, minor key.
        t.clickTitle(4);
        t.clickTitle(4); // 税率 leaves the keys
        QCOMPARE(t.grid()->proxy()->sortFields(), (QStringList{"AHZRC"}));
        t.clickTitle(4); // and comes back at the end
        QCOMPARE(t.grid()->proxy()->sortFields(), (QStringList{"AHZRC", "AHZRT"}));
    }

    // 科目区分 (ABKBN) is a prefix of 区分名 (ABKBNNM): leaving the sort takes out its own key only.
    void aKeyLeavesAsAWhole() {
        // Mode 2 searches accounts. Here the columns' field names share a prefix, so the key
        // removed must match the whole name.
        Search t(2);
        t.clickTitle(0); // ABKMC
        t.clickTitle(5); // ABKBNNM
        t.clickTitle(4); // ABKBN
        QCOMPARE(t.grid()->proxy()->sortFields(), (QStringList{"ABKMC", "ABKBNNM", "ABKBN"}));
        t.clickTitle(4);
        t.clickTitle(4);
        QCOMPARE(t.grid()->proxy()->sortFields(), (QStringList{"ABKMC", "ABKBNNM"}));
        // Taking ABKMC off leaves ABKBNNM, whose title alone keeps its ▲.
        t.clickTitle(0);
        t.clickTitle(0);
        QCOMPARE(t.grid()->proxy()->sortFields(), (QStringList{"ABKBNNM"}));
        QCOMPARE(t.titles(), QStringLiteral("科目,補助科目,科目名称,検索文字,科目区分,区分名▲"));
    }

    // A grid of work lines keeps its line order: a title click there sorts nothing.
    void titleSortCanBeSwitchedOff() {
        // With title sort switched off, clicks leave sortFields empty and the query's order in
        // place.
        Search t(8);
        t.grid()->setTitleSortEnabled(false);
        t.clickTitle(0);
        t.clickTitle(0);
        QVERIFY(t.grid()->proxy()->sortFields().isEmpty());
        QCOMPARE(t.shown("AHZRC", 6), (QStringList{"1", "2", "3", "4", "5", "6"}));
    }

    // A descending sort on the code followed by a ">=" 4 search: F5 reloads the rows, and the sort
    // and its ▼ mark survive the reload.
    void aNewSearchKeepsTheSort() {
        Search t(8);
        t.clickTitle(0);
        t.clickTitle(0);
        t.dialog->conditions()->setRow(0, QStringLiteral("税率コード"), QStringLiteral("4"));
        QTest::mouseClick(t.dialog->conditions()->operatorButton(0), Qt::LeftButton); // >=
        press(t.dialog.get(), Qt::Key_F5);
        QCOMPARE(t.shown("AHZRC", 6), (QStringList{"6", "5", "4"}));
        QVERIFY(t.titles().startsWith(QStringLiteral("税率コード▼,")));
    }

    // The stripe follows the position shown, not the source row. Shown rows 0 and 2 share one
    // colour and row 1 has the other.
    void stripesFollowTheOrderShown() {
        Search t(8);
        auto background = [&](int row) {
            return t.grid()->model()->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
        };
        QCOMPARE(background(0), winColor(16443110));
        QCOMPARE(background(1), winColor(16777215));
        QCOMPARE(background(2), winColor(16443110));
        // proxyRow maps a source row to its shown position; before any sort, code 1 sits at row 0.
        const int codeOneRow = t.grid()->proxy()->proxyRow(0);
        QCOMPARE(background(codeOneRow), winColor(16443110));
        t.clickTitle(0);
        // Sorted descending, code 1 moves to shown row 5, which takes row 1's colour; row 0 keeps
        // its own.
        t.clickTitle(0); // code 1 goes last, to row 6: an even row
        QCOMPARE(t.grid()->proxy()->proxyRow(0), 5);
        QCOMPARE(background(5), winColor(16777215));
        QCOMPARE(background(0), winColor(16443110));
    }

    // The current row is drawn selected; an even row keeps its white all the same, an odd row shows
    // the selection.
    void aSelectedEvenRowStaysWhite() {
        // Moves the current row, then samples the grabbed viewport 3 pixels inside the right edge
        // of column 1, halfway down the cell.
        Search t(8);
        auto drawn = [&](int row) {
            t.grid()->moveToRow(row);
            const QRect cell = t.grid()->visualRect(t.grid()->model()->index(row, 1));
            return t.grid()->viewport()->grab().toImage().pixelColor(cell.right() - 3, cell.center().y());
        };
        QCOMPARE(drawn(1), winColor(16777215));
        QCOMPARE(drawn(3), winColor(16777215));
        // Shown row 2 is drawn in neither stripe colour, so its selection shows.
        const QColor odd = drawn(2);
        QVERIFY(odd != winColor(16443110));
        QVERIFY(odd != winColor(16777215));
        // The white current row still shows as the current one: a frame in the selection colour runs
        // along its edges, and only along the current row's.
        const QColor highlight = t.grid()->palette().color(QPalette::Highlight);
        // Samples one pixel below the top of row's cell at its centre, with current as the current
        // row; the highlight colour appears there only when row is current.
        auto edge = [&](int current, int row) {
            t.grid()->moveToRow(current);
            const QRect cell = t.grid()->visualRect(t.grid()->model()->index(row, 1));
            return t.grid()->viewport()->grab().toImage().pixelColor(cell.center().x(), cell.top() + 1);
        };
        QCOMPARE(edge(1, 1), highlight);
        QCOMPARE(edge(3, 3), highlight);
        QVERIFY(edge(3, 1) != highlight);
    }

    // Home and End go to the first and the last row in the column the grid is in.
    void homeAndEndMoveByRowInTheirColumn() {
        // Starts at row 2, column 0. End and Home change only the row and keep column 0.
        Search t(8);
        t.grid()->setCurrentIndex(t.grid()->model()->index(2, 0));
        t.grid()->setFocus();
        QTest::keyClick(t.grid(), Qt::Key_End);
        QCOMPARE(t.grid()->currentIndex().row(), t.grid()->model()->rowCount() - 1);
        QCOMPARE(t.grid()->currentIndex().column(), 0);
        QTest::keyClick(t.grid(), Qt::Key_Home);
        QCOMPARE(t.grid()->currentIndex().row(), 0);
        QCOMPARE(t.grid()->currentIndex().column(), 0);
    }

    // Traced from the table: 20240315 gives "2024.03.15" and 202403 gives "2024.03.". 91500 is
    // padded to six places as "09:15:00", and of 1234567 the last six digits give "23:45:67". Zero
    // is blank for all three kinds, and the lowest qlonglong is formatted in full with its
    // separators.
    void displayTexts_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qlonglong>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("date") << "date" << 20240315LL << "2024.03.15";
        QTest::newRow("date 0") << "date" << 0LL << "";
        QTest::newRow("date of six digits") << "date" << 202403LL << "2024.03.";
        QTest::newRow("date of three digits") << "date" << 123LL << " 123..";
        QTest::newRow("time without its leading zero") << "time" << 91500LL << "09:15:00";
        QTest::newRow("time 0") << "time" << 0LL << "";
        QTest::newRow("time of seven digits") << "time" << 1234567LL << "23:45:67";
        QTest::newRow("amount") << "amount" << 1234567LL << "1,234,567";
        QTest::newRow("amount of three digits") << "amount" << 999LL << "999";
        QTest::newRow("lowest amount")
            << "amount" << std::numeric_limits<qlonglong>::min() << "-9,223,372,036,854,775,808";
        QTest::newRow("negative amount") << "amount" << -1000LL << "-1,000";
        QTest::newRow("amount 0") << "amount" << 0LL << "";
    }
    // Any kind other than "date" or "time" goes to amountText.
    void displayTexts() {
        QFETCH(QString, kind);
        QFETCH(qlonglong, value);
        QFETCH(QString, text);
        const QString shown = kind == QLatin1String("date")   ? GridSnapshot::dateText(value)
                              : kind == QLatin1String("time") ? GridSnapshot::timeText(value)
                                                              : GridSnapshot::amountText(value);
        QCOMPARE(shown, text);
    }

    // The export: captions in bold, then every row in the query's order whatever the grid's sort,
    // integers and decimals as numbers, texts as text, columns as wide as their texts.
    void exportWritesTheQueryRows() {
        // The export follows the query, not the grid's order: sorted descending beforehand, the
        // rows are still written 1 to 6. F10 writes the workbook and hands its path to the shell
        // to open.
        Search t(8);
        t.clickTitle(0);
        t.clickTitle(0); // shown 6 … 1
        press(t.dialog.get(), Qt::Key_F10);
        QCOMPARE(t.shell.opened.size(), 1);
        const QString path = t.shell.opened.first();
        QVERIFY(path.endsWith(QStringLiteral(".xlsx")));
        // The file name starts with the dialog's subject and a hyphen.
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("税率検索-")));
        const Sheet sheet(path);
        QFile::remove(path);
        // Seven rows: the caption row and the six tax rates.
        QCOMPARE(sheet.rows.size(), 7);
        QStringList captions;
        for (const auto& c : sheet.rows.first()) {
            captions << c.value;
            QVERIFY(c.bold);
            QCOMPARE(c.type, QStringLiteral("s"));
        }
        QCOMPARE(captions,
                 (QStringList{"税率コード", "税率名称", "表示", "表示順", "税率", "期間開始", "期間終了"}));
        QCOMPARE(sheet.column(0).mid(1), (QStringList{"1", "2", "3", "4", "5", "6"}));
        // The rates in query order, written as numbers: codes 1 to 6 hold 10, 8, 8, 5, 0, 0.
        QCOMPARE(sheet.column(4).mid(1), (QStringList{"10", "8", "8", "5", "0", "0"}));
        QCOMPARE(sheet.column(5).value(1), QStringLiteral("20191001"));
        QCOMPARE(sheet.column(1).value(2), QStringLiteral("軽減税率8%"));
        const auto& second = sheet.rows.at(1);
        QCOMPARE(second.at(0).type, QStringLiteral("n"));
        QCOMPARE(second.at(1).type, QStringLiteral("s"));
        QCOMPARE(second.at(4).type, QStringLiteral("n"));
        QVERIFY(!second.at(0).bold);
        QCOMPARE(sheet.widths.size(), 7);
        // The width is counted in half-width places, so each full-width character counts as two.
        QVERIFY(sheet.widths.at(1) >= 16); // "不課税（対象外）" is 16 half-width places
        QVERIFY(sheet.widths.at(2) < sheet.widths.at(1));
        // A workbook that was written and opened raises no message.
        QVERIFY(t.prompter.shown.isEmpty());
    }

    // A list's export writes values as stored: a side as its code, a date as yyyymmdd, a zero amount
    // as 0, where the grid shows a name, a dotted date and a blank.
    void exportWritesStoredValuesNotDisplayTexts() {
        using namespace zepu::screens;
        // Builds a snapshot without any dialog: one voucher row, with a named kind, a date, a zero
        // amount and a text column.
        TestRoot root;
        ScriptedPrompter prompter;
        RecordingShell shell;
        root.exec(voucherRow({.voucher = 15,
                              .date = 20240315,
                              .account = 5110,
                              .text = QStringLiteral("肥料"),
                              .entered = 20240315}));
        const auto dml = root.openDataModule();
        const GridColumns columns = {
            nameColumn(listColumn(QStringLiteral("区分"), QStringLiteral("AKRKB"), 50, QStringLiteral("S01")),
                       52, QStringLiteral("AIJ02"), GridColouring::RecordKind),
            listColumn(QStringLiteral("取引日"), QStringLiteral("AKYMD"), 100, QStringLiteral("S08"),
                       MatchKind::Equal, zepu::data::SearchMode::None, GridDisplay::Date),
            listColumn(QStringLiteral("金額"), QStringLiteral("AKKIN"), 85, QStringLiteral("S08"),
                       MatchKind::Equal, zepu::data::SearchMode::None, GridDisplay::Amount),
            listColumn(QStringLiteral("摘要"), QStringLiteral("AKTKY"), 200, QStringLiteral("K25"),
                       MatchKind::Like)};
        // The names are loaded before the rows, because the first column shows the name for its
        // code through the AIJ02 lookup.
        GridNames names;
        names.load(columns);
        GridSnapshot rows;
        rows.setColumns(columns);
        rows.loadStatement({QStringLiteral("SELECT AKRKB,AKYMD,AKKIN,AKTKY FROM AKAIA"), {}}, names);
        QCOMPARE((QStringList{rows.displayText(0, 0), rows.displayText(0, 1), rows.displayText(0, 2)}),
                 (QStringList{"借方", "2024.03.15", ""}));

        // run returns the written path itself and does not go through the shell to open it.
        const QString path = ExportGrid::run(QStringLiteral("会計データ情報照会"), columns, rows);
        const Sheet sheet(path);
        QFile::remove(path);
        QCOMPARE(sheet.rows.size(), 2);
        // The export writes the stored kind code 1, the date 20240315 and the amount 0, where the
        // grid shows 借方, a dotted date and a blank.
        QCOMPARE(sheet.column(0).value(1), QStringLiteral("1"));
        QCOMPARE(sheet.column(1).value(1), QStringLiteral("20240315"));
        QCOMPARE(sheet.column(2).value(1), QStringLiteral("0"));
        QCOMPARE(sheet.column(3).value(1), QStringLiteral("肥料"));
        for (int c = 0; c < 3; ++c)
            QCOMPARE(sheet.rows.at(1).at(c).type, QStringLiteral("n"));
        QCOMPARE(sheet.rows.at(1).at(3).type, QStringLiteral("s"));
    }

    // A long list shows its first rows at once and the rest when the background read is in, below
    // them and in the query's order.
    void longListShowsItsFirstRowsThenEveryRow() {
        // Right after show, the snapshot is incomplete and fewer than 1,500 rows are shown,
        // starting from voucher 1.
        LongList t;
        t.show(1);
        QVERIFY(!t.grid()->snapshot()->isComplete());
        QVERIFY(t.rowCount() > 0 && t.rowCount() < LongList::Rows);
        QCOMPARE(t.number(0), QStringLiteral("1"));
        QCOMPARE(t.currentNumber(), QStringLiteral("1"));
        // QTRY_COMPARE runs the event loop until the background rows arrive or its timeout passes.
        QTRY_COMPARE(t.rowCount(), LongList::Rows);
        QVERIFY(t.grid()->snapshot()->isComplete());
        QCOMPARE(t.number(0), QStringLiteral("1"));
        // The late rows come after the first ones, so the last shown row is voucher 1500.
        QCOMPARE(t.number(LongList::Rows - 1), QStringLiteral("1500"));
        QCOMPARE(cellText(t.grid(), LongList::Rows - 1, QStringLiteral("金額")), QStringLiteral("15,000"));
        QVERIFY(t.prompter.shown.isEmpty());
    }

    // A title click and an export before the rest is in wait for it: both see every row.
    void sortAndExportSeeEveryRow() {
        // titleClicked is called with no event loop in between, so the sort itself has to wait for
        // every row. The count is already 1,500 straight afterwards.
        LongList sorted;
        sorted.show(1);
        sorted.grid()->titleClicked(1);
        sorted.grid()->titleClicked(1); // 金額 ▼
        QCOMPARE(sorted.rowCount(), LongList::Rows);
        QCOMPARE(sorted.number(0), QStringLiteral("1500"));
        QCOMPARE(sorted.number(LongList::Rows - 1), QStringLiteral("1"));

        LongList exported;
        exported.show(1);
        QVERIFY(!exported.grid()->snapshot()->isComplete());
        // exportRows likewise waits for the rest: 1,500 rows plus the caption row.
        exported.dialog->exportRows();
        QCOMPARE(exported.shell.opened.size(), 1);
        const Sheet sheet(exported.shell.opened.first());
        QFile::remove(exported.shell.opened.first());
        QCOMPARE(sheet.rows.size(), LongList::Rows + 1);
        // The raw amount 15000, not the displayed "15,000".
        QCOMPARE(sheet.column(1).last(), QStringLiteral("15000"));
        QVERIFY(sorted.prompter.shown.isEmpty() && exported.prompter.shown.isEmpty());
    }

    // The row a list locates may be among those still being read: it becomes current when they are
    // in, unless the user went to another row meanwhile.
    void aRowBeyondTheFirstIsLocatedWhenItArrives_data() {
        // With movedTo -1 the current row is left alone, and voucher 1400 becomes current once it
        // arrives. Moving to row 5 (voucher 6) first keeps voucher 6 current instead.
        QTest::addColumn<int>("movedTo");
        QTest::addColumn<QString>("current");
        QTest::newRow("left on the first row") << -1 << "1400";
        QTest::newRow("moved on") << 5 << "6";
    }
    void aRowBeyondTheFirstIsLocatedWhenItArrives() {
        QFETCH(int, movedTo);
        QFETCH(QString, current);
        LongList t;
        t.show(1400);
        // Voucher 1400 is not in yet, so the current row is still the first one, voucher 1.
        QCOMPARE(t.currentNumber(), QStringLiteral("1"));
        if (movedTo >= 0) t.grid()->moveToRow(movedTo);
        QTRY_VERIFY(t.grid()->snapshot()->isComplete());
        QCOMPARE(t.currentNumber(), current);
    }

    void exportOfAnEmptyResultHasTheCaptionsOnly() {
        // Mode 1 searches the unit names, and the condition "ない" matches no unit. Clicking the
        // condition panel's export button still writes a sheet.
        Search t(1);
        t.dialog->conditions()->setRow(0, QStringLiteral("会計単位名"), QStringLiteral("ない"));
        press(t.dialog.get(), Qt::Key_F5);
        QCOMPARE(t.grid()->proxy()->rowCount(), 0);
        QTest::mouseClick(t.dialog->conditions()->exportButton(), Qt::LeftButton);
        QCOMPARE(t.shell.opened.size(), 1);
        const Sheet sheet(t.shell.opened.first());
        QFile::remove(t.shell.opened.first());
        QCOMPARE(sheet.rows.size(), 1);
        // Only the caption row, so column 1 holds only its caption.
        QCOMPARE(sheet.column(1), QStringList{"会計単位名"});
    }

    // Without a program to open it the written workbook stays where it was written, and the warning
    // says where: no "[9061]", since nothing failed to be made.
    void anUnopenedWorkbookIsNamed() {
        Search t(1);
        struct RefusingShell : RecordingShell {
            bool open(const QString& path) override {
                opened << path;
                return false;
            }
        } refusing;
        press(t.dialog.get(), Qt::Key_F10);
        QCOMPARE(refusing.opened.size(), 1);
        const QString path = refusing.opened.first();
        // The workbook stays on disk after the refused open; it is removed at the end.
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(t.prompter.shown.size(), 1);
        QCOMPARE(t.prompter.shown.at(0).icon, zepu::platform::MessageIcon::Warning);
        QVERIFY2(t.prompter.shown.at(0).text.contains(path), qPrintable(t.prompter.shown.at(0).text));
        // No override cursor is left in place after this path.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(t.dialog->isVisible());
        QFile::remove(path);
    }

    // A workbook that cannot be written: "[9061]", then the error in a Japanese sentence that ends as
    // the system's texts end, not with the error box's added full stop.
    void aWorkbookNotWrittenShowsItsMessages() {
        // TMPDIR is pointed at a plain file, so no temporary folder can be made under it. dir is
        // made before the change, inside the usual temporary folder.
        Search t(1);
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("file"));
        QFile f(notAFolder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QByteArray previous = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(notAFolder));
        press(t.dialog.get(), Qt::Key_F10);
        // The old value is put back right after the press, because the export has finished by the
        // time press returns.
        qputenv("TMPDIR", previous);
        QCOMPARE(t.prompter.texts(), (QStringList{"[9061]ＥＸＣＥＬを作成時にエラーが発生しました",
                                                  "一時フォルダーを作成できません。"}));
        QVERIFY(t.shell.opened.isEmpty());
    }

    // A SECURTY of 5 allows the export, while 4 or letters forbid it; without the key the export
    // is allowed.
    void exportPermission_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("5") << QByteArray("[Connect]\r\nSECURTY=5\r\n") << true;
        QTest::newRow("4") << QByteArray("[Connect]\r\nSECURTY=4\r\n") << false;
        QTest::newRow("letters") << QByteArray("[Connect]\r\nSECURTY=abc\r\n") << false;
        QTest::newRow("missing") << QByteArray("[Connect]\r\nOTHER=1\r\n") << true;
    }
    void exportPermission() {
        QFETCH(QByteArray, settings);
        QFETCH(bool, enabled);
        Search t(1, settings);
        // A disabled button also means F10 writes nothing.
        QCOMPARE(t.dialog->conditions()->exportButton()->isEnabled(), enabled);
        press(t.dialog.get(), Qt::Key_F10);
        QCOMPARE(t.shell.opened.size(), enabled ? 1 : 0);
        // Removes any workbook that was written, so runs leave no files behind.
        for (const QString& p : t.shell.opened)
            QFile::remove(p);
    }
};

// The moc include supplies the meta-object code for the Q_OBJECT class defined in this .cpp file.
ZEPU_TEST_CLASS(GridServicesTest)
#include "GridServicesTest.moc"
