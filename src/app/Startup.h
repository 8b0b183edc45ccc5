#pragma once

#include "data/DataModule.h"

#include <memory>

class QApplication;
class QCoreApplication;
class QString;

namespace zepu::app {

// Opens the data module on the install root's database; on failure shows the error box with the
// error's text and returns nothing.
std::unique_ptr<data::DataModule> openDataModule();

// Installs Qt's own Japanese texts (qtbase_ja in `folder`), so the file, printer and button texts of
// Qt's dialogs are Japanese. False, and nothing installed, when the file is missing: the program
// then runs with Qt's English texts.
bool loadQtTranslation(QCoreApplication& app, const QString& folder);

// Start-up and message loop: data module, then the main menu. Returns the program's exit code.
int runProgram(QApplication& app);

} // namespace zepu::app
