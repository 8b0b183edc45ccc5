#pragma once

#include "platform/AppError.h"

#include <QString>
#include <QStringList>

namespace zepu::platform {

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, YesNo };
enum class Answer { Ok, Yes, No, Cancel };

struct Message {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

struct SaveFileRequest {
    QString caption;
    QString fileName; // default name, possibly with its folder
    QString filter;   // "Excel ファイル (*.xlsx)"
};

// `name` as a save dialog of `filter` leaves it: a file name typed without an extension gets the
// extension of the filter's first pattern that names one ("EXCELファイル(*.xlsx)" gives ".xlsx"),
// as desktop programs add it; a name with one, or a filter of "*.*" alone, stays as typed.
QString withFilterExtension(const QString& name, const QString& filter);

// Every message box, confirmation and file or printer dialog of the program goes through the
// current prompter, so that what the user is asked is one place and can be answered by a script.
// The dialogs themselves belong to the layer that shows windows, which installs them at start.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual Answer show(const Message& message) = 0;
    // The chosen file name, or an empty text when the user cancels. It does not ask about replacing an
    // existing file: the caller does, through show().
    virtual QString saveFileName(const SaveFileRequest& request) = 0;
    // The chosen printer name, or nothing when the user cancels. `toFile` is set when the user
    // chooses to print into a file, whose name is then returned in `fileName`.
    struct PrinterChoice {
        bool accepted = false;
        QString printer;
        bool toFile = false;
        QString fileName;
        int copies = 1;
    };
    virtual PrinterChoice choosePrinter() = 0;
    // A long run shows how far it has come (`done` of `total`, 0 when not known) and asks whether to
    // go on: false when the user cancelled. Without a progress display the run goes on.
    virtual bool progress(const QString& caption, const QString& text, qint64 done, qint64 total) {
        Q_UNUSED(caption)
        Q_UNUSED(text)
        Q_UNUSED(done)
        Q_UNUSED(total)
        return true;
    }
    // The run has ended: its progress display goes.
    virtual void progressEnd() {}

    // The installed prompter; without one (no windows yet, a build tool) messages go to the log and
    // every question is declined.
    static Prompter& current();
    // Replaces the current prompter (not owned); nullptr restores the log.
    static void install(Prompter* prompter);

    // Shorthands for the usual boxes.
    static void inform(const QString& caption, const QString& text, MessageIcon icon = MessageIcon::None);
    // The save dialog: the chosen name with the filter's extension added where it has none (what is
    // then written, asked about and refused), or an empty text when the user cancels.
    static QString saveFile(const SaveFileRequest& request);
    static bool confirm(const QString& caption, const QString& text,
                        MessageIcon icon = MessageIcon::Information);
    static void error(const QString& text); // the final error box of a failed action
    // A failed action: each numbered message of the chain in a plain box, then the error box.
    static void failure(const AppError& error);
};

} // namespace zepu::platform
