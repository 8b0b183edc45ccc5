#pragma once

#include "platform/Prompter.h"
#include "platform/Shell.h"

#include <QList>
#include <QQueue>
#include <functional>

namespace zepu::test {

// Answers the program's questions from a script and keeps what was shown. Installed for its life.
class ScriptedPrompter : public platform::Prompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;

    platform::Answer show(const platform::Message& message) override;
    QString saveFileName(const platform::SaveFileRequest& request) override;
    PrinterChoice choosePrinter() override;
    bool progress(const QString& caption, const QString& text, qint64 done, qint64 total) override;
    void progressEnd() override {
        ++progressEnds;
        progressShowing = false;
    }

    // Answers used in order; when the script runs out, Yes/OK.
    QQueue<platform::Answer> answers;
    QQueue<QString> fileNames;
    QQueue<PrinterChoice> printers;

    QList<platform::Message> shown;
    // Called with each message while it is up, before it is answered: what the screen shows beside it.
    std::function<void(const platform::Message&)> whileShown;
    // Called as each save or printer dialog comes up, before it is answered.
    std::function<void()> atDialog;
    QList<platform::SaveFileRequest> saveRequests;
    QStringList progressTexts; // every progress report's text
    int cancelAtProgress = 0;  // the n-th progress report (from 1) is answered with cancel; 0 never
    int progressEnds = 0;
    bool progressShowing = false;  // a progress report came and its end has not yet
    QList<bool> progressAtDialogs; // per save or printer dialog asked: whether progress was showing
    QStringList texts() const;
};

// Records what the program asks the desktop to start, and starts nothing.
class RecordingShell : public platform::Shell {
public:
    RecordingShell();
    ~RecordingShell() override;

    bool open(const QString& path) override;
    bool runBatch(const QString& batchPath, const QStringList& arguments) override;
    int run(const QString& program, const QStringList& arguments, int timeoutMs) override;
    // Records the script with its arguments in `batches`, calls `whileBatchRuns`, writes
    // `batchOutput` line by line and ends with `batchExitCode`.
    int runBatchToEnd(const QString& batchPath, const QStringList& arguments,
                      const std::function<void(const QString&)>& line) override;

    QStringList opened;
    bool opens = true;           // what open() answers: false as when no program can be started
    QList<QStringList> batches;  // script followed by its arguments
    QList<QStringList> commands; // program followed by its arguments
    int exitCode = 0;
    QStringList batchOutput;
    int batchExitCode = 0;
    std::function<void()> whileBatchRuns;
};

} // namespace zepu::test
