#pragma once

#include "data/DataModule.h"

#include <memory>

class QApplication;

namespace zepu::app {

// Opens the data module on the install root's database; on failure shows the error box with the
// error's text and returns nothing.
std::unique_ptr<data::DataModule> openDataModule();

// Start-up and message loop: data module, then the main menu. Returns the program's exit code.
int runProgram(QApplication& app);

} // namespace zepu::app
