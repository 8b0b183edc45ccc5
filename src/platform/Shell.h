#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zepu::platform {

// Starting other programs: opening a file with the desktop's program for it, and running a
// batch file (here the shell script beside it). Neither waits for the program to end. A script gets
// only the environment it needs (search path, home, locale, time zone, temporary folder, ZEPU_ROOT),
// not the program's whole one.
class Shell {
public:
    virtual ~Shell() = default;
    // Opens the file with its desktop program and does not wait for it. False when the opener could
    // not be started; a failure the opener reports later (no such file, no program for it) is shown
    // by the shell itself, naming the file, as the Windows shell did.
    virtual bool open(const QString& path) = 0;
    // Starts the batch file `X.BAT` as the script `X.sh` beside it, detached.
    virtual bool runBatch(const QString& batchPath, const QStringList& arguments) = 0;
    // Runs a program to its end (the print pipeline); returns its exit code, -1 when it did not run
    // or ran past the timeout.
    virtual int run(const QString& program, const QStringList& arguments, int timeoutMs) = 0;
    // Runs the batch file `X.BAT` as the script `X.sh` to its end and returns its exit code, -1 when
    // it did not start or crashed. The event loop keeps running meanwhile, so windows repaint; the
    // caller blocks the input with a modal window. Each line the script writes (output and errors
    // alike) goes to `line` as it comes. A shell that cannot wait answers -1.
    virtual int runBatchToEnd(const QString& batchPath, const QStringList& arguments,
                              const std::function<void(const QString&)>& line);

    static Shell& current();
    static void install(Shell* shell); // not owned; nullptr restores the desktop shell

    // The script that stands for a batch file: "AS1010.BAT" -> "AS1010.sh".
    static QString scriptFor(const QString& batchPath);
};

class DesktopShell : public Shell {
public:
    bool open(const QString& path) override;
    bool runBatch(const QString& batchPath, const QStringList& arguments) override;
    int run(const QString& program, const QStringList& arguments, int timeoutMs) override;
    int runBatchToEnd(const QString& batchPath, const QStringList& arguments,
                      const std::function<void(const QString&)>& line) override;
};

} // namespace zepu::platform
