/*
 * Fills the settings record from an INI file. Each read overwrites the workstation id and the
 * export setting with the file's value or the default, while set A leaves the template folder as
 * it was.
 */
#include "data/Settings.h"

#include "platform/IniFile.h"
#include "platform/InstallPaths.h"

namespace zepu::data {

using platform::IniFile;
using platform::InstallPaths;

namespace {
const QString kDefaultWsid = QStringLiteral("tulvo   ");
const QString kDefaultSecurity = QStringLiteral("5");
const QString kDefaultXls = QStringLiteral("C:\\@ZEPU\\@XLS");

QString valueOf(const IniFile& ini, const char* section, const char* key, const QString& fallback) {
    return ini.value(QLatin1String(section), QLatin1String(key)).value_or(fallback);
}
} // namespace

void Settings::read(SettingsSet set) {
    read(set, InstallPaths::settingsFile());
}

void Settings::read(SettingsSet set, const QString& path) {
    const IniFile ini = IniFile::load(path);
    workstationId = valueOf(ini, "WSID", "ID", kDefaultWsid);
    if (set == SettingsSet::B) templateFolderSetting = valueOf(ini, "Connect", "LIBXLS", kDefaultXls);
    exportSetting = valueOf(ini, "Connect", "SECURTY", kDefaultSecurity);
}

bool Settings::exportAllowed() const {
    bool ok = false;
    // The default "5" allows export; a text such as "abc" or "4" does not.
    const int level = exportSetting.trimmed().toInt(&ok, 10);
    return ok && level > 4;
}

QString Settings::templateFolder() const {
    return InstallPaths::map(templateFolderSetting);
}

Settings& Settings::shared() {
    // Created on the first call and kept for the rest of the program.
    static Settings record;
    return record;
}

} // namespace zepu::data
