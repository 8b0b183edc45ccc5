#include "platform/Prompter.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QtDebug>

namespace zepu::platform {

namespace {

// Stands in while no prompter is installed: nothing can be asked, so the message goes to the log
// and a question is answered with no.
class LogPrompter : public Prompter {
public:
    Answer show(const Message& m) override {
        qWarning().noquote() << m.caption << m.text;
        return m.buttons == MessageButtons::YesNo ? Answer::No : Answer::Ok;
    }
    QString saveFileName(const SaveFileRequest&) override { return {}; }
    PrinterChoice choosePrinter() override { return {}; }
};

Prompter* installed = nullptr;

// The error box ends an English text (a driver's) with a full stop as the platform's box does; a
// Japanese sentence keeps its own ending, "。" or none.
QString errorBoxText(const QString& text) {
    if (text.isEmpty()) return text;
    const QChar last = text.back();
    if (last.unicode() < 0x80 && last > QLatin1Char('.')) return text + QLatin1Char('.');
    return text;
}

} // namespace

QString withFilterExtension(const QString& name, const QString& filter) {
    if (name.isEmpty() || QFileInfo(name).fileName().contains(QLatin1Char('.'))) return name;
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([^\s;|()*?]+))"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? name + QLatin1Char('.') + m.captured(1) : name;
}

Prompter& Prompter::current() {
    static LogPrompter log;
    return installed ? *installed : log;
}

void Prompter::install(Prompter* prompter) {
    installed = prompter;
}

void Prompter::inform(const QString& caption, const QString& text, MessageIcon icon) {
    current().show({caption, text, icon, MessageButtons::Ok});
}

QString Prompter::saveFile(const SaveFileRequest& request) {
    return withFilterExtension(current().saveFileName(request), request.filter);
}

bool Prompter::confirm(const QString& caption, const QString& text, MessageIcon icon) {
    return current().show({caption, text, icon, MessageButtons::YesNo}) == Answer::Yes;
}

void Prompter::error(const QString& text) {
    current().show({QGuiApplication::applicationDisplayName(), errorBoxText(text), MessageIcon::Error,
                    MessageButtons::Ok});
}

void Prompter::failure(const AppError& error) {
    for (const QString& m : error.messages())
        inform(QGuiApplication::applicationDisplayName(), m);
    Prompter::error(error.text());
}

} // namespace zepu::platform
