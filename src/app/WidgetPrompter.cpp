#include "app/WidgetPrompter.h"

#include "platform/WinColor.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace zepu::app {

using platform::Answer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {
QWidget* activeParent() { return QApplication::activeWindow(); }

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

Answer WidgetPrompter::show(const platform::Message& m) {
    QMessageBox box(activeParent());
    // The boxes read like the screens that raise them, not in the desktop's smaller default.
    box.setFont(platform::screenFont(QStringLiteral("Meiryo UI"), 16));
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

} // namespace zepu::app
