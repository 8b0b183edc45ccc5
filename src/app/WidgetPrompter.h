#pragma once

#include "platform/Prompter.h"

namespace zepu::app {

// The real dialogs: message boxes in the screens' font, the file dialog and the printer dialog,
// each over the active window. The program installs it at start.
class WidgetPrompter : public platform::Prompter {
public:
    platform::Answer show(const platform::Message& message) override;
    QString saveFileName(const platform::SaveFileRequest& request) override;
    PrinterChoice choosePrinter() override;
};

} // namespace zepu::app
