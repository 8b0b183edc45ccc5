#pragma once

#include "platform/Prompter.h"

#include <QElapsedTimer>
#include <memory>

class QProgressDialog;

namespace zepu::app {

// The real dialogs: message boxes in the screens' font, the file dialog and the printer dialog,
// each over the active window. The program installs it at start.
class WidgetPrompter : public platform::Prompter {
public:
    platform::Answer show(const platform::Message& message) override;
    QString saveFileName(const platform::SaveFileRequest& request) override;
    PrinterChoice choosePrinter() override;
    bool progress(const QString& caption, const QString& text, qint64 done, qint64 total) override;
    void progressEnd() override;

    WidgetPrompter();
    ~WidgetPrompter() override;

private:
    void showLatest();

    std::unique_ptr<QProgressDialog> progress_;
    QElapsedTimer lastShown_;
    struct {
        QString caption, text;
        qint64 done = 0, total = 0;
    } latest_; // the last report, shown or not
};

} // namespace zepu::app
