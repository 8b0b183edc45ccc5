#include "platform/Shell.h"

#include "platform/InstallPaths.h"
#include "platform/Prompter.h"

#include <QFileInfo>
#include <QProcess>

namespace zepu::platform {

namespace {
Shell* installed = nullptr;
}

Shell& Shell::current() {
    static DesktopShell desktop;
    return installed ? *installed : desktop;
}

void Shell::install(Shell* shell) { installed = shell; }

QString Shell::scriptFor(const QString& batchPath) {
    const QString local = InstallPaths::map(batchPath);
    const QFileInfo info(local);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".sh");
}

bool DesktopShell::open(const QString& path) {
    const QString local = InstallPaths::map(path);
    // Not owned by the application: a desktop without its own opener keeps xdg-open running until the
    // program for the file ends, and that must outlive us rather than be killed when the menu closes.
    auto* opener = new QProcess;
    QObject::connect(opener, &QProcess::finished, opener, [opener, local](int code, QProcess::ExitStatus status) {
        opener->deleteLater();
        if (status != QProcess::NormalExit || code != 0) Prompter::error(QStringLiteral("%1 を開けません").arg(local));
    });
    opener->start(QStringLiteral("xdg-open"), {local});
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    return true;
}

bool DesktopShell::runBatch(const QString& batchPath, const QStringList& arguments) {
    const QString script = scriptFor(batchPath);
    return QProcess::startDetached(QStringLiteral("/bin/sh"), QStringList{script} + arguments,
                                   QFileInfo(script).path());
}

int DesktopShell::run(const QString& program, const QStringList& arguments, int timeoutMs) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted(timeoutMs)) return -1;
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(1000);
        return -1;
    }
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace zepu::platform
