#include "app/Startup.h"

#include "app/MainMenu.h"
#include "platform/AppError.h"
#include "platform/InstallPaths.h"
#include "platform/Prompter.h"

#include <QApplication>

namespace zepu::app {

std::unique_ptr<data::DataModule> openDataModule() {
    try {
        return std::make_unique<data::DataModule>(platform::InstallPaths::database());
    } catch (const AppError& e) {
        platform::Prompter::error(e.text());
        return nullptr;
    }
}

int runProgram(QApplication& app) {
    app.setApplicationDisplayName(MainMenu::systemTitle());
    std::unique_ptr<data::DataModule> dml = openDataModule();
    if (!dml) return 1;
    MainMenu menu(programScreens());
    menu.show();
    return app.exec();
}

} // namespace zepu::app
