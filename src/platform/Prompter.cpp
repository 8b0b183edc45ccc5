#include "platform/Prompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace zepu::platform {

namespace {
Prompter* installed = nullptr;

QWidget* activeParent() { return QApplication::activeWindow(); }
} // namespace

Prompter& Prompter::current() {
    static WidgetPrompter widgets;
    return installed ? *installed : widgets;
}

void Prompter::install(Prompter* prompter) { installed = prompter; }

void Prompter::inform(const QString& caption, const QString& text, MessageIcon icon) {
    current().show({caption, text, icon, MessageButtons::Ok});
}

bool Prompter::confirm(const QString& caption, const QString& text, MessageIcon icon) {
    return current().show({caption, text, icon, MessageButtons::YesNo}) == Answer::Yes;
}

void Prompter::error(const QString& text) {
    QString shown = text;
    // The platform's error box ends its sentence with a full stop.
    if (!shown.isEmpty() && !shown.endsWith(QLatin1Char('.')) && !shown.endsWith(QStringLiteral("。")))
        shown += QLatin1Char('.');
    current().show({QApplication::applicationDisplayName(), shown, MessageIcon::Error, MessageButtons::Ok});
}

void Prompter::failure(const AppError& error) {
    for (const QString& m : error.messages()) inform(QApplication::applicationDisplayName(), m);
    Prompter::error(error.text());
}

Answer WidgetPrompter::show(const Message& m) {
    QMessageBox box(activeParent());
    box.setWindowTitle(m.caption);
    box.setText(m.text);
    switch (m.icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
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

QString WidgetPrompter::saveFileName(const SaveFileRequest& r) {
    // The caller asks before an existing file is replaced, so the question can be answered by a script.
    return QFileDialog::getSaveFileName(activeParent(), r.caption, r.fileName, r.filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

Prompter::PrinterChoice WidgetPrompter::choosePrinter() {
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

} // namespace zepu::platform
