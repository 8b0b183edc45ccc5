// The message line of every screen and list: a message longer than the line wraps within the line's
// area and reads whole, without a pointer.
#include "screens/MessageLine.h"
#include "screens/Look.h"
#include "support/TestMain.h"

#include <QImage>
#include <QTest>

using zepu::screens::MessageLine;

namespace {

const QString refusal = QStringLiteral(
    "範囲内に会計単位がありません。作成する残高データがないため、2026年度の残高データは削除しません");

// A line of `lines` lines at `width` pixels in the screens' font: the lists' 199 pixels, the
// narrowest screen's 620.
struct Line {
    QWidget window;
    MessageLine* line = nullptr;
    Line(int width, int lines) {
        window.setFont(zepu::screens::Look::screenFont());
        line = new MessageLine(&window, lines);
        line->setGeometry(0, 0, width, line->sizeHint().height());
        window.resize(line->size());
        window.show();
    }
    QImage shown(const QString& text) {
        line->setText(text);
        return line->grab().toImage();
    }
};

} // namespace

class MessageLineTest : public QObject {
    Q_OBJECT
private slots:
    // A message wraps between words or characters, and inside a run without a break (a path), into
    // as many lines as it needs; within the area it reads whole and needs no tool tip. A message the
    // area cannot hold keeps its start in view and is whole in the tool tip.
    void wrapsWithinItsArea_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("shownLines"); // 0: more than the area holds
        QTest::addColumn<bool>("whole");
        QTest::newRow("short") << 199 << 2 << "該当データがありません" << 1 << true;
        QTest::newRow("refusal on the narrowest screen") << 620 << 2 << refusal << 2 << true;
        QTest::newRow("refusal on a wide screen") << 1500 << 2 << refusal << 1 << true;
        QTest::newRow("a path") << 199 << 2 << "/home/farm/@ZEPU/@OBJ/@DB_Backup/ZEPU_DB" << 2 << true;
        QTest::newRow("more than the area holds") << 199 << 2 << refusal << 0 << false;
    }
    void wrapsWithinItsArea() {
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(QString, message);
        QFETCH(int, shownLines);
        QFETCH(bool, whole);
        Line l(width, lines);
        l.line->setText(message);
        QCOMPARE(l.line->shownLines().join(QString()), message);
        if (shownLines > 0)
            QCOMPARE(l.line->shownLines().size(), shownLines);
        else
            QVERIFY(l.line->shownLines().size() > lines);
        QCOMPARE(l.line->showsWhole(), whole);
        QCOMPARE(l.line->toolTip(), whole ? QString() : message);
    }

    // What is drawn: two messages that differ only at their end look different, so the end shows;
    // a message drawn again on a line grown to hold it loses its tool tip.
    void theWholeMessageIsDrawn() {
        Line l(620, 2);
        const QImage message = l.shown(refusal);
        QVERIFY(l.shown(refusal.chopped(4) + QStringLiteral("削除します")) != message);
        QVERIFY(l.shown(QStringLiteral("範囲内に科目がありません。") + refusal.mid(15)) != message);
        Line narrow(199, 1);
        narrow.line->setText(refusal);
        QCOMPARE(narrow.line->toolTip(), refusal);
        narrow.line->resize(1500, narrow.line->height());
        QCOMPARE(narrow.line->toolTip(), QString());
    }
};

ZEPU_TEST_CLASS(MessageLineTest)
#include "MessageLineTest.moc"
