#include "app/Startup.h"
#include "app/WidgetPrompter.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zepu::app::WidgetPrompter dialogs;
    zepu::platform::Prompter::install(&dialogs);
    return zepu::app::runProgram(app);
}
