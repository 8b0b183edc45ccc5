/*
 * Installs test doubles as the program's prompter and shell for as long as each object lives,
 * putting null back on destruction. Each call is recorded in public lists and answered from queues
 * the test fills, with fixed defaults once a queue is empty. Optional callbacks let the test look
 * at the screen while a message, dialog or batch is in progress.
 */
#include "support/ScriptedPrompter.h"

namespace zepu::test {

using platform::Answer;

ScriptedPrompter::ScriptedPrompter() {
    platform::Prompter::install(this);
}
ScriptedPrompter::~ScriptedPrompter() {
    platform::Prompter::install(nullptr);
}

Answer ScriptedPrompter::show(const platform::Message& message) {
    shown << message;
    // The callback runs before an answer is taken, while the message still counts as shown.
    if (whileShown) whileShown(message);
    if (!answers.isEmpty()) return answers.dequeue();
    // With the script empty, a Yes/No question gets Yes and anything else gets Ok.
    return message.buttons == platform::MessageButtons::YesNo ? Answer::Yes : Answer::Ok;
}

QString ScriptedPrompter::saveFileName(const platform::SaveFileRequest& request) {
    saveRequests << request;
    // Recorded before atDialog runs, so a callback that ends progress does not change this entry.
    progressAtDialogs << progressShowing;
    if (atDialog) atDialog();
    // With no name scripted, the result is an empty string.
    return fileNames.isEmpty() ? QString() : fileNames.dequeue();
}

platform::Prompter::PrinterChoice ScriptedPrompter::choosePrinter() {
    progressAtDialogs << progressShowing;
    if (atDialog) atDialog();
    return printers.isEmpty() ? PrinterChoice{} : printers.dequeue();
}

bool ScriptedPrompter::progress(const QString&, const QString& text, qint64, qint64) {
    progressTexts << text;
    progressShowing = true;
    // Counts reports from 1. With cancelAtProgress 3, reports 1 and 2 return true, and the third
    // and every later one return false.
    return cancelAtProgress == 0 || progressTexts.size() < cancelAtProgress;
}

QStringList ScriptedPrompter::texts() const {
    QStringList out;
    for (const auto& m : shown)
        out << m.text;
    return out;
}

RecordingShell::RecordingShell() {
    platform::Shell::install(this);
}
RecordingShell::~RecordingShell() {
    platform::Shell::install(nullptr);
}

bool RecordingShell::open(const QString& path) {
    opened << path;
    return opens;
}

bool RecordingShell::runBatch(const QString& batchPath, const QStringList& arguments) {
    // Records the shell's script for the path, then the arguments, and always reports the batch as
    // started.
    batches << (QStringList{platform::Shell::scriptFor(batchPath)} + arguments);
    return true;
}

int RecordingShell::run(const QString& program, const QStringList& arguments, int) {
    commands << (QStringList{program} + arguments);
    return exitCode;
}

int RecordingShell::runBatchToEnd(const QString& batchPath, const QStringList& arguments,
                                  const std::function<void(const QString&)>& line) {
    batches << (QStringList{platform::Shell::scriptFor(batchPath)} + arguments);
    if (whileBatchRuns) whileBatchRuns();
    // Output lines are fed only when a line callback is given, and only after whileBatchRuns has
    // run.
    if (line)
        for (const QString& l : std::as_const(batchOutput))
            line(l);
    return batchExitCode;
}

} // namespace zepu::test
