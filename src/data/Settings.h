#pragma once

#include <QString>

namespace zepu::data {

// The two default sets of the settings reading: A for the data module, the code search dialog, the
// masters and journal entry; B for the report, year-end, initialisation and backup screens.
enum class SettingsSet { A, B };

// The settings record filled from C:\@ZEPU\@OBJ\USER.ini. Only the keys that change what the program
// does are kept; the others in the file are tolerated and ignored.
class Settings {
public:
    // sINIWSID, [WSID] ID: workstation id written into every history row.
    QString workstationId;
    // sINISECURY, [Connect] SECURTY: export permission, above 4 enables the export buttons.
    QString exportSetting;
    // sINIXLS, [Connect] LIBXLS: template folder, set B only.
    QString templateFolderSetting = QStringLiteral("C:\\@ZEPU\\@XLS");

    // srINIFILE: reads the settings file into this record with the defaults of the set. A missing file,
    // section or key gives the default; a key present with an empty value gives an empty text.
    void read(SettingsSet set);
    void read(SettingsSet set, const QString& path);

    // SECURTY as an integer (0 for a text that is no integer) greater than 4.
    bool exportAllowed() const;
    // The template folder as a local path.
    QString templateFolder() const;

    // The one record of the program; every reading updates it, so the screens created after a
    // change of the file see the new values.
    static Settings& shared();
};

} // namespace zepu::data
