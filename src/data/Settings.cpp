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

QString read(const IniFile& ini, const char* section, const char* key, const QString& fallback) {
    return ini.value(QLatin1String(section), QLatin1String(key)).value_or(fallback);
}
} // namespace

void Settings::srINIFILE(SettingsSet set) { srINIFILE(set, InstallPaths::settingsFile()); }

void Settings::srINIFILE(SettingsSet set, const QString& path) {
    const IniFile ini = IniFile::load(path);
    sINIWSID = read(ini, "WSID", "ID", kDefaultWsid);
    if (set == SettingsSet::B) sINIXLS = read(ini, "Connect", "LIBXLS", kDefaultXls);
    sINISECURY = read(ini, "Connect", "SECURTY", kDefaultSecurity);
}

bool Settings::exportAllowed() const {
    bool ok = false;
    const int level = sINISECURY.trimmed().toInt(&ok, 10);
    return ok && level > 4;
}

QString Settings::templateFolder() const {
    return InstallPaths::map(sINIXLS);
}

Settings& Settings::shared() {
    static Settings record;
    return record;
}

} // namespace zepu::data
