#include "platform/Shell.h"

#include "platform/InstallPaths.h"
#include "platform/Prompter.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace zepu::platform {

namespace {
Shell* installed = nullptr;

// A script starts with what it needs rather than the program's whole environment: a variable the
// program happens to hold (a "dest" a script would remove, a CDPATH) must not steer it.
QProcessEnvironment scriptEnvironment() {
    const QProcessEnvironment program = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment env;
    for (const char* name : {"PATH", "HOME", "LANG", "LC_ALL", "LC_CTYPE", "TZ", "TMPDIR", "ZEPU_ROOT"}) {
        const QString key = QString::fromLatin1(name);
        if (program.contains(key)) env.insert(key, program.value(key));
    }
    return env;
}

// The batch file's script on /bin/sh in the script's folder, with its arguments and that environment.
void prepareScript(QProcess& p, const QString& batchPath, const QStringList& arguments) {
    const QString script = Shell::scriptFor(batchPath);
    p.setProgram(QStringLiteral("/bin/sh"));
    p.setArguments(QStringList{script} + arguments);
    p.setWorkingDirectory(QFileInfo(script).path());
    p.setProcessEnvironment(scriptEnvironment());
}
} // namespace

Shell& Shell::current() {
    static DesktopShell desktop;
    return installed ? *installed : desktop;
}

void Shell::install(Shell* shell) {
    installed = shell;
}

QString Shell::scriptFor(const QString& batchPath) {
    const QString local = InstallPaths::map(batchPath);
    const QFileInfo info(local);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".sh");
}

int Shell::runBatchToEnd(const QString&, const QStringList&, const std::function<void(const QString&)>&) {
    return -1;
}

bool DesktopShell::open(const QString& path) {
    const QString local = InstallPaths::map(path);
    // Not owned by the application: a desktop without its own opener keeps xdg-open running until the
    // program for the file ends, and that must outlive us rather than be killed when the menu closes.
    auto* opener = new QProcess;
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, local](int code, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if (status != QProcess::NormalExit || code != 0)
                             Prompter::error(QStringLiteral("%1 を開けません").arg(local));
                     });
    opener->start(QStringLiteral("xdg-open"), {local});
    if (!opener->waitForStarted()) {
        delete opener;
        return false;
    }
    return true;
}

bool DesktopShell::runBatch(const QString& batchPath, const QStringList& arguments) {
    QProcess p;
    prepareScript(p, batchPath, arguments);
    return p.startDetached();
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

int DesktopShell::runBatchToEnd(const QString& batchPath, const QStringList& arguments,
                                const std::function<void(const QString&)>& line) {
    QProcess p;
    prepareScript(p, batchPath, arguments);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QByteArray pending;
    auto deliver = [&](bool all) {
        pending += p.readAll();
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            if (line) line(QString::fromUtf8(pending.left(end)).remove(QLatin1Char('\r')));
            pending.remove(0, end + 1);
        }
        if (all && !pending.isEmpty()) {
            if (line) line(QString::fromUtf8(pending).remove(QLatin1Char('\r')));
            pending.clear();
        }
    };
    QEventLoop loop;
    QObject::connect(&p, &QProcess::readyRead, &loop, [&] { deliver(false); });
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    p.start();
    if (!p.waitForStarted()) return -1;
    // Not ExcludeUserInputEvents: that would queue the keys typed meanwhile and run them afterwards;
    // the caller's modal window drops them instead.
    if (p.state() != QProcess::NotRunning) loop.exec();
    deliver(true);
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace zepu::platform
