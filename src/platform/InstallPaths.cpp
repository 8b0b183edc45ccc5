/*
 * Maps Windows paths onto the local install root, which comes from ZEPU_ROOT or the home folder.
 * The three fixed file paths all go through map.
 */
#include "platform/InstallPaths.h"

#include <QDir>
#include <QtGlobal>

namespace zepu::platform {

QString InstallPaths::root() {
    QString r = qEnvironmentVariable("ZEPU_ROOT");
    if (r.isEmpty()) r = QDir::homePath();
    // Trailing slashes go, so ZEPU_ROOT=/srv/z/ gives /srv/z. A lone "/" is kept.
    while (r.size() > 1 && r.endsWith(QLatin1Char('/')))
        r.chop(1);
    return r;
}

QString InstallPaths::map(const QString& windowsPath) {
    QString p = windowsPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 3 && p.at(0).toUpper() == QLatin1Char('C') && p.at(1) == QLatin1Char(':') &&
        p.at(2) == QLatin1Char('/')) {
        // The drive letter matches in either case. mid(2) keeps the slash, so "C:\@ZEPU\ZEPU_DB"
        // under root /home/u becomes /home/u/@ZEPU/ZEPU_DB.
        return root() + p.mid(2);
    }
    return p;
}

QString InstallPaths::database() {
    return map(QStringLiteral("C:\\@ZEPU\\ZEPU_DB"));
}
QString InstallPaths::settingsFile() {
    return map(QStringLiteral("C:\\@ZEPU\\@OBJ\\USER.ini"));
}
QString InstallPaths::noticeFile() {
    return map(QStringLiteral("C:\\@ZEPU\\@OBJ\\おしらせ.txt"));
}

} // namespace zepu::platform
