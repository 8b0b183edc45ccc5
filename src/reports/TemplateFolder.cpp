/*
 * Decides whether a template folder lies inside the install root and may be written, locates the
 * templates of the build, and answers which folder the settings name. The answer carries the
 * reason for a refusal when there is one.
 */
#include "reports/TemplateFolder.h"

#include "data/Settings.h"
#include "platform/InstallPaths.h"

#include <QDir>
#include <QFileInfo>

namespace zepu::reports {

// Canonical paths resolve symbolic links and "..". The prefix ends in a slash so that "/opt/app2"
// does not count as inside the root "/opt/app". An empty canonical root, as for a root that does
// not exist, refuses every folder.
QString templateFolderRefusal(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.isDir()) return QStringLiteral("存在しない");
    const QString root = QDir(platform::InstallPaths::root()).canonicalPath();
    const QString path = info.canonicalFilePath();
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (root.isEmpty() || (path != root && !path.startsWith(prefix)))
        return QStringLiteral("インストール先 %1 の外にある").arg(platform::InstallPaths::root());
    if (!info.isWritable()) return QStringLiteral("書き込みできない");
    return {};
}

QString builtTemplate(const QString& fileName) {
    const QString folder = QStringLiteral(ZEPU_BUILT_TEMPLATES);
    // When the build folder is gone, the answer is a readable hint rather than a path that exists.
    if (QFileInfo(folder).isDir()) return folder + QLatin1Char('/') + fileName;
    return QStringLiteral("プログラムのフォルダの build/release/templates/") + fileName;
}

QString templateFolderAnswer() {
    data::Settings settings;
    settings.read(data::SettingsSet::B);
    // The folder as a report opens its templates: the setting's folder, a slash and the file's name.
    const QString folder = QFileInfo(settings.templateFolder() + QLatin1Char('/')).absolutePath();
    const QString refusal = templateFolderRefusal(folder);
    return refusal.isEmpty() ? folder : folder + QLatin1Char('\n') + refusal;
}

} // namespace zepu::reports
