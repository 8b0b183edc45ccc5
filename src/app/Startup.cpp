/*
 * Start-up: opens the data module on the installed database, installs Qt's Japanese texts, then
 * shows the main menu and runs the event loop.
 */
#include "app/Startup.h"

#include "app/MainMenu.h"
#include "platform/AppError.h"
#include "platform/InstallPaths.h"
#include "platform/Prompter.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace zepu::app {

std::unique_ptr<data::DataModule> openDataModule() {
    try {
        return std::make_unique<data::DataModule>(platform::InstallPaths::database());
    } catch (const AppError& e) {
        platform::Prompter::error(e.text());
        return nullptr;
    }
}

bool loadQtTranslation(QCoreApplication& app, const QString& folder) {
    // Parented to the application, which then deletes it; after a failed load it is never
    // installed and is deleted here.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), folder)) {
        delete translator;
        return false;
    }
    app.installTranslator(translator);
    return true;
}

int runProgram(QApplication& app) {
    app.setApplicationDisplayName(MainMenu::systemTitle());
    // A false result is ignored: the program runs on with Qt's English texts.
    loadQtTranslation(app, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // Held until app.exec() returns, so the data module outlives the menu; without it the program
    // exits with 1 and shows no menu.
    std::unique_ptr<data::DataModule> dml = openDataModule();
    if (!dml) return 1;
    MainMenu menu(programScreens());
    menu.show();
    return app.exec();
}

} // namespace zepu::app
