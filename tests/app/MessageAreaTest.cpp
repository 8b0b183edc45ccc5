// Every screen, list and code search of the program shows its longest message whole on its message
// line, wrapped within the line's area, and that area overlaps no other control.
#include "app/ScreenTable.h"
#include "masters/AccountingUnitLists.h"
#include "screens/CodeSearchDialog.h"
#include "screens/ListDialog.h"
#include "screens/MessageLine.h"
#include "support/Keys.h"
#include "support/TestMain.h"
#include "support/TestRoot.h"
#include "yearend/YearEndCarryForward.h"

#include <QDialog>
#include <QTest>

using zepu::screens::MessageLine;

namespace {

// The year-end's refusal of a ranged run from an empty year that would delete rows: the longest
// message a screen shows on its line.
QString longestScreenMessage() {
    using zepu::yearend::EmptyRun;
    return zepu::yearend::emptyRunRefusal(
        {.missing = EmptyRun::Missing::PreviousYear, .ranged = true, .deletes = true}, 2026);
}

// The visible controls of `window` that the line's area covers in part, other than the panels it
// stands in.
QStringList overlapped(QWidget* window, const MessageLine* line) {
    const QRect area(line->mapTo(window, QPoint(0, 0)), line->size());
    QStringList names;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w == line || !w->isVisibleTo(window) || w->size().isEmpty() || w->isAncestorOf(line)) continue;
        if (QRect(w->mapTo(window, QPoint(0, 0)), w->size()).intersects(area)) names << w->objectName();
    }
    return names;
}

using Open = std::function<QDialog*()>;

} // namespace

Q_DECLARE_METATYPE(Open)

class MessageAreaTest : public QObject {
    Q_OBJECT
private slots:
    void longestMessageShowsWhole_data() {
        QTest::addColumn<Open>("open");
        QTest::addColumn<QString>("message");
        const zepu::app::ScreenTable screens = zepu::app::programScreens();
        for (auto s = screens.cbegin(); s != screens.cend(); ++s) {
            const zepu::app::ScreenFactory make = s.value();
            QTest::newRow(qPrintable(s.key()))
                << Open([make] { return make(nullptr); }) << longestScreenMessage();
        }
        // The lists and the code search share their condition panel; its longest messages are the
        // conditions' checks.
        const Open list = [] {
            return new zepu::screens::ListDialog(zepu::masters::accountingUnitInquiryList(0), nullptr);
        };
        const Open search = [] {
            zepu::data::CodeSearchBlock start;
            start.mode = zepu::data::SearchMode::Units;
            return new zepu::screens::CodeSearchDialog(start, nullptr);
        };
        for (const QString& message :
             {QStringLiteral("条件３が100文字超えです"), QStringLiteral("条件３は数値で入力下さい"),
              QStringLiteral("ただいまデータ抽出中です")}) {
            QTest::addRow("list, %s", qPrintable(message)) << list << message;
            QTest::addRow("code search, %s", qPrintable(message)) << search << message;
        }
    }
    void longestMessageShowsWhole() {
        QFETCH(Open, open);
        QFETCH(QString, message);
        zepu::test::TestRoot root;
        auto dml = root.openDataModule();
        std::unique_ptr<QDialog> window(open());
        zepu::test::activate(window.get());
        auto* line = window->findChild<MessageLine*>(QStringLiteral("fmoERRe"));
        QVERIFY(line);
        line->setText(message);
        QVERIFY2(line->showsWhole(), qPrintable(line->shownLines().join(QLatin1Char('|'))));
        QCOMPARE(line->shownLines().join(QString()), message);
        QCOMPARE(overlapped(window.get(), line), QStringList());
        QVERIFY(line->parentWidget()->rect().contains(line->geometry()));
    }
};

ZEPU_TEST_CLASS(MessageAreaTest)
#include "MessageAreaTest.moc"
