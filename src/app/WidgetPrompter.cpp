#include "app/WidgetPrompter.h"

#include "screens/Look.h"
#include "screens/WindowFit.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>
#include <utility>

namespace zepu::app {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {
QWidget* activeParent() {
    return QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// A message's text as a box lays it out: plain, without margin, lines broken by `wrap`.
void setMessage(QTextDocument& document, const QString& text, QTextOption::WrapMode wrap) {
    document.setDocumentMargin(0);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(wrap);
    document.setDefaultTextOption(option);
    document.setPlainText(text);
}

// The message laid out as a box lays it out, in `font` at `width`.
std::unique_ptr<QTextDocument> measured(const QString& text, const QFont& font, QTextOption::WrapMode wrap,
                                        int width) {
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    setMessage(*document, text, wrap);
    document->setTextWidth(width);
    return document;
}

// The text of a long message in a read-only view, which hands it to a screen reader, laid out at the
// view's width: a line breaks between words where it can and anywhere where it must (a path, a run
// of "ー" or of digits), so no part of it lies beyond the right edge. When it scrolls it takes the
// box's first focus and shows it with a frame in the highlight colour; PageDown, PageUp, Down and Up
// scroll it, Home and End to its start and its end. Enter, Escape and Tab go on to the box and its
// buttons. The mouse selects in it; the keys move no cursor, they scroll.
class MessageText : public QTextBrowser {
public:
    MessageText(const QString& text, QWidget* parent) : QTextBrowser(parent) {
        setObjectName(QStringLiteral("messageText"));
        setFrameShape(QFrame::NoFrame);
        setViewportMargins(focusFrame, focusFrame, focusFrame, focusFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setTabChangesFocus(true);
        setFocusPolicy(Qt::StrongFocus);
        // On the box's own background, in its label's colour: a text to read, not a field.
        viewport()->setAutoFillBackground(false);
        QPalette colours = palette();
        colours.setColor(QPalette::Text, colours.color(QPalette::WindowText));
        setPalette(colours);
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        setMessage(*document(), text, wordWrapMode());
        moveCursor(QTextCursor::Start); // it went on past the text set in, and the view would follow it
    }
    static constexpr int focusFrame = 2;

    // The height of the text laid out at `width`, on a copy: the view's own is laid out at its width.
    int textHeight(int width) const {
        return static_cast<int>(
            std::ceil(measured(toPlainText(), font(), wordWrapMode(), width)->size().height()));
    }

protected:
    // The frame around the viewport is the view's own to paint.
    bool event(QEvent* event) override {
        const bool done = QTextBrowser::event(event);
        if (event->type() == QEvent::Paint && hasFocus()) {
            QPainter p(this);
            p.setPen(QPen(palette().color(QPalette::Highlight), focusFrame));
            p.drawRect(QRectF(rect()).adjusted(focusFrame / 2.0, focusFrame / 2.0, -focusFrame / 2.0,
                                               -focusFrame / 2.0));
        }
        return done;
    }
};

// The box measures its text as it will be wrapped at the box's width. A text taller than the room
// on the box's screen (a run's warning naming dozens of accounts) scrolls in a text view in place of
// its label: the box fills the room's height with its buttons on it, and the text is wrapped again
// at the width the view shows. A text of the box's size whose label would run past its right edge (a
// run without a break point, such as a long path) takes the same view without a scroll bar, so it
// breaks anywhere rather than being cut.
class MessageBox : public QMessageBox {
public:
    // The box measures itself on the screen it shows on, its parent's (its window would start on the
    // screen at the place it is created at). The widget is told that screen before its window exists:
    // making the window early (winId()) would make every widget of the parent a native window too.
    // Its room is taken before it is shown, while a window manager's frame is not known yet and the
    // style's is reserved.
    explicit MessageBox(QWidget* parent) : QMessageBox(parent) {
        // The boxes read like the screens that raise them, not in the desktop's smaller default.
        setFont(screens::Look::screenFont());
        if (parent) setScreen(parent->screen());
        room_ = screens::availableRoom(this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // sizes the box for its text and places it
        if (!replaceLabel()) return;
        adjustPosition(parentWidget()); // again, at the size it now has
        setAttribute(Qt::WA_Moved, false);
    }

private:
    // Whether a line of the label's text, wrapped between words as the label wraps it, is wider than
    // the label.
    static bool runsPastEdge(const QLabel* label, const QString& text) {
        const int width = label->contentsRect().width();
        return measured(text, label->font(), QTextOption::WordWrap, width)->idealWidth() > width + 0.5;
    }

    bool replaceLabel() {
        auto* grid = qobject_cast<QGridLayout*>(layout());
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!grid || !label || grid->indexOf(label) < 0 || room_.isEmpty()) return false;
        grid->setGeometry(contentsRect()); // the label where the box's own size puts it
        const bool tall = height() > room_.height();
        if (!tall && !runsPastEdge(label, text())) return false;
        const int around = height() - label->height(); // icon, buttons and margins
        auto* shown = new MessageText(text(), this);
        // The frame is added to the text's width, and the bar too when it scrolls, where the room
        // allows it, and taken from it where not.
        const int frame = 2 * MessageText::focusFrame;
        const auto fitted = [&](int extra) {
            const int boxWidth = std::min(width() + extra, room_.width());
            return std::pair{boxWidth, std::max(extra + 1, label->width() + boxWidth - width())};
        };
        auto [boxWidth, shownWidth] = fitted(frame);
        const int textHeight = shown->textHeight(shownWidth - frame) + frame;
        const bool scrolls = tall || around + textHeight > room_.height();
        if (scrolls)
            std::tie(boxWidth, shownWidth) = fitted(frame + shown->verticalScrollBar()->sizeHint().width());
        shown->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        shown->setFixedSize(shownWidth, scrolls ? std::max(1, room_.height() - around) : textHeight);
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
        grid->removeWidget(label);
        label->hide();
        // The box keeps its label among its accessible children: hidden, it holds no copy of the text.
        label->clear();
        grid->addWidget(shown, row, column, rowSpan, columnSpan);
        // Shown before the grid is laid out at the box's new size: the box showed its children before
        // this, and the grid leaves out a hidden one (the text would lie over the icon).
        shown->show();
        setFixedSize(boxWidth, around + shown->height());
        grid->setGeometry(contentsRect());
        // A text that does not scroll has nothing to do with the keys: the buttons keep the focus.
        if (scrolls)
            shown->setFocus();
        else
            shown->setFocusPolicy(Qt::NoFocus);
        return true;
    }

    QSize room_;
};
} // namespace

Answer WidgetPrompter::show(const platform::Message& m) {
    MessageBox box(activeParent());
    box.setWindowTitle(m.caption);
    box.setText(m.text);
    box.setIcon(boxIcon(m.icon));
    if (m.buttons == MessageButtons::YesNo) {
        QAbstractButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box.exec();
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return Answer::Ok;
}

QString WidgetPrompter::saveFileName(const platform::SaveFileRequest& r) {
    // The caller asks before an existing file is replaced, so the question can be answered by a script.
    return QFileDialog::getSaveFileName(activeParent(), r.caption, r.fileName, r.filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

platform::Prompter::PrinterChoice WidgetPrompter::choosePrinter() {
    QPrinter printer;
    QPrintDialog dialog(&printer, activeParent());
    PrinterChoice choice;
    if (dialog.exec() != QDialog::Accepted) return choice;
    choice.accepted = true;
    choice.printer = printer.printerName();
    choice.toFile = !printer.outputFileName().isEmpty();
    choice.fileName = printer.outputFileName();
    choice.copies = printer.copyCount();
    return choice;
}

WidgetPrompter::WidgetPrompter() = default;
WidgetPrompter::~WidgetPrompter() = default;

bool WidgetPrompter::progress(const QString& caption, const QString& text, qint64 done, qint64 total) {
    if (!progress_) {
        progress_ = std::make_unique<QProgressDialog>(activeParent());
        progress_->setWindowModality(Qt::ApplicationModal);
        progress_->setFont(screens::Look::screenFont());
        progress_->setCancelButtonText(QStringLiteral("中止"));
        progress_->setMinimumDuration(500);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        lastShown_.invalidate();
    }
    latest_ = {caption, text, done, total};
    // A run calls for every voucher: the window is brought up to date a few times a second.
    if (lastShown_.isValid() && lastShown_.elapsed() < 100) return !progress_->wasCanceled();
    lastShown_.start();
    showLatest();
    QApplication::processEvents();
    return !progress_->wasCanceled();
}

void WidgetPrompter::showLatest() {
    progress_->setWindowTitle(latest_.caption);
    progress_->setLabelText(latest_.text);
    const int maximum = static_cast<int>(std::min<qint64>(latest_.total, std::numeric_limits<int>::max()));
    progress_->setMaximum(maximum); // 0: a busy indicator
    if (maximum > 0) progress_->setValue(static_cast<int>(std::min<qint64>(latest_.done, maximum)));
}

void WidgetPrompter::progressEnd() {
    if (!progress_) return;
    // The window closes on the run's last count, not on one that was due a moment before it.
    showLatest();
    if (progress_->isVisible()) progress_->repaint();
    progress_->close();
    progress_.reset();
}

} // namespace zepu::app
