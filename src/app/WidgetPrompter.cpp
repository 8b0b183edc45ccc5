#include "app/WidgetPrompter.h"

#include "screens/Look.h"
#include "screens/WindowFit.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <limits>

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

// The scrolled text of a long message. It takes the box's first focus and shows it with a frame in
// the highlight colour; PageDown, PageUp, Down and Up scroll it as in any scroll area, Home and End
// to its start and its end. Enter, Escape and Tab go on to the box and its buttons.
class MessageScroll : public QScrollArea {
public:
    explicit MessageScroll(QWidget* parent) : QScrollArea(parent) {
        setObjectName(QStringLiteral("messageScroll"));
        setFrameShape(QFrame::NoFrame);
        setViewportMargins(focusFrame, focusFrame, focusFrame, focusFrame);
        setFocusPolicy(Qt::StrongFocus);
    }
    static constexpr int focusFrame = 2;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
            verticalScrollBar()->triggerAction(event->key() == Qt::Key_Home
                                                   ? QAbstractSlider::SliderToMinimum
                                                   : QAbstractSlider::SliderToMaximum);
            return;
        }
        QScrollArea::keyPressEvent(event);
    }
    // The frame around the viewport is the scroll area's own to paint.
    bool event(QEvent* event) override {
        const bool done = QScrollArea::event(event);
        if (event->type() == QEvent::Paint && hasFocus()) {
            QPainter p(this);
            p.setPen(QPen(palette().color(QPalette::Highlight), focusFrame));
            p.drawRect(QRectF(rect()).adjusted(focusFrame / 2.0, focusFrame / 2.0, -focusFrame / 2.0,
                                               -focusFrame / 2.0));
        }
        return done;
    }
};

// A message taller than the screen's available area (a run's warning naming dozens of accounts)
// scrolls in its box, so the box and its buttons stay on the screen.
void fitMessage(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label) return;
    const QSize room = screens::availableRoom(&box);
    const QSize text = label->sizeHint();
    const int around = grid->sizeHint().height() - text.height(); // icon, buttons and margins
    if (room.isEmpty() || grid->sizeHint().height() <= room.height()) return;
    int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    auto* scroll = new MessageScroll(&box);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(label);
    const int bar = scroll->verticalScrollBar()->sizeHint().width() + 2 * MessageScroll::focusFrame;
    const int aside = grid->sizeHint().width() - text.width();
    scroll->setFixedSize(std::min(text.width() + bar, std::max(1, room.width() - aside)),
                         std::max(1, room.height() - around));
    grid->addWidget(scroll, row, column, rowSpan, columnSpan);
    scroll->setFocus();
}
} // namespace

Answer WidgetPrompter::show(const platform::Message& m) {
    QMessageBox box(activeParent());
    // The boxes read like the screens that raise them, not in the desktop's smaller default.
    box.setFont(screens::Look::screenFont());
    box.setWindowTitle(m.caption);
    box.setText(m.text);
    box.setIcon(boxIcon(m.icon));
    if (m.buttons == MessageButtons::YesNo) {
        QAbstractButton* yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        fitMessage(box);
        box.exec();
        return box.clickedButton() == yes ? Answer::Yes : Answer::No;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    fitMessage(box);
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
