#pragma once

#include <QString>

namespace zepu::platform {

// The program names its files with Windows paths ("C:\@ZEPU\ZEPU_DB"). Here every path that starts
// with a drive "C:\" lives under the install root: $ZEPU_ROOT when set, else $HOME.
class InstallPaths {
public:
    static QString root();
    // Maps a Windows path to the local one; other paths only get their backslashes turned into slashes.
    static QString map(const QString& windowsPath);

    static QString database();     // C:\@ZEPU\ZEPU_DB
    static QString settingsFile(); // C:\@ZEPU\@OBJ\USER.ini
    static QString noticeFile();   // C:\@ZEPU\@OBJ\おしらせ.txt
};

} // namespace zepu::platform
