// The message line of every screen and list: a message longer than the line shows from its start,
// cut at the end, and whole in the line's tool tip.
#include "screens/MessageLine.h"
#include "screens/Look.h"
#include "support/Keys.h"
#include "support/TestMain.h"

#include <QImage>
#include <QTest>

using zepu::screens::MessageLine;

namespace {

const QString longMessage = QStringLiteral(
    "範囲内に会計単位がありません。作成する残高データがないため、2026年度の残高データは削除しません");

// A line as wide as the narrowest in the program, the lists' 199 pixels, in the screens' font.
struct Line {
    QWidget window;
    MessageLine* line = new MessageLine(&window);
    Line() {
        window.setFont(zepu::screens::Look::screenFont());
        line->setFocusPolicy(Qt::NoFocus);
        line->setGeometry(0, 0, 199, 28);
        window.resize(199, 28);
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
    // What is drawn: two long messages with the same start look the same, two with different
    // starts do not; the edit's own drawing would show their ends instead.
    void longMessageShowsItsStart() {
        Line l;
        const QImage message = l.shown(longMessage);
        QCOMPARE(l.shown(longMessage.left(20) + QStringLiteral("別の終わり方をする長い文言です")), message);
        QVERIFY(l.shown(QStringLiteral("範囲内に科目がありません。") + longMessage.mid(15)) != message);
        l.line->setText(longMessage);
        QVERIFY(l.line->shownText().startsWith(QStringLiteral("範囲内に")));
        QVERIFY(l.line->shownText().endsWith(QChar(0x2026)));
        QCOMPARE(l.line->text(), longMessage);
    }

    // The tool tip holds the whole message while the line cuts it, and nothing once it fits: a
    // shorter message or a wider line.
    void wholeMessageInTheToolTip() {
        Line l;
        l.line->setText(longMessage);
        QCOMPARE(l.line->toolTip(), longMessage);
        l.line->setText(QStringLiteral("該当データがありません"));
        QCOMPARE(l.line->shownText(), QStringLiteral("該当データがありません"));
        QCOMPARE(l.line->toolTip(), QString());
        l.line->setText(longMessage);
        l.window.resize(1600, 28);
        l.line->resize(1600, 28);
        QCOMPARE(l.line->shownText(), longMessage);
        QCOMPARE(l.line->toolTip(), QString());
    }

    // A line that takes a click (the lists') shows the whole text while focused, for the cursor.
    void focusedLineShowsTheWholeText() {
        Line l;
        l.line->setFocusPolicy(Qt::ClickFocus);
        l.line->setText(longMessage);
        zepu::test::activate(&l.window);
        l.line->setFocus();
        QTRY_VERIFY(l.line->hasFocus());
        QCOMPARE(l.line->shownText(), longMessage);
    }
};

ZEPU_TEST_CLASS(MessageLineTest)
#include "MessageLineTest.moc"
