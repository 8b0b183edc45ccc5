#pragma once

#include <QString>

namespace zepu::reports {

// Where the report templates live and who brings them up to date. scripts/run (through
// scripts/install-templates) replaces the outdated templates of the install root's @XLS and of the
// folder the settings name ([Connect] LIBXLS), but only in a folder that is there, lies inside the
// install root and may be written: a settings file may name a folder that other installs share.

// Why scripts/run leaves the templates in `folder` as they are, to go before "ため"
// ("インストール先 /home/u の外にある"); empty when it brings them up to date.
QString templateFolderRefusal(const QString& folder);

// The built template `fileName` ("AP6010XL.xlsx") as the user finds it: its path in the build that
// made this program, or its place in the program's folder when that build is gone.
QString builtTemplate(const QString& fileName);

// The folder the reports read their templates from, as absolute path, with the settings file read
// as the report screens read it; followed, on a line of its own, by templateFolderRefusal when that
// is not empty. `zepu --template-folder` prints it for scripts/run.
QString templateFolderAnswer();

} // namespace zepu::reports
