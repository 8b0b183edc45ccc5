#pragma once

#include "maintenance/BackupRunner.h"
#include "platform/Prompter.h"
#include "screens/Screen.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class QButtonGroup;

namespace zepu::maintenance {

class BatchScreen;

// The Windows colours the batch screens' labels use.
namespace BatchColours {
constexpr unsigned int red = 0x0000FF;
constexpr unsigned int green = 0x008000;
constexpr unsigned int blue = 0xFF0000;
constexpr unsigned int maroon = 0x000080;
} // namespace BatchColours

// A label of the screen: its text and Windows colour.
struct BatchText {
    QString text;
    unsigned int colour = 0;
    int indent = 0; // pixels
};

// The radio group rgbSND: its title and items; the first item is chosen when the screen is made.
struct BatchChoice {
    QString title;
    QStringList items;
};

// A batch screen (initialisation, backups): a heading, an optional choice, lines of explanation, the
// confirmations asked in order before the work, and the work itself.
struct BatchDeclaration {
    QString formName;
    QString caption;
    BatchText heading;
    std::optional<BatchChoice> choice;
    QList<BatchText> lines;
    QList<platform::Message> confirmations;
    std::function<void(BatchScreen&)> work;
};

// The batch frame: steps CLR, CTL1, DSP1, CTL9, DSP9 and END without fields or checks. F3 ends,
// F12 goes back from the confirmation, F13 runs the waiting step again, F1 only stores its code.
class BatchScreen : public screens::Screen {
    Q_OBJECT
public:
    static BatchScreen* open(BatchDeclaration declared, QWidget* owner);

    // The chosen item of rgbSND; -1 on a screen without a choice.
    int choice() const;
    // The message line in a colour (the idle colour by default).
    void status(const QString& text);
    void status(const QString& text, unsigned int colour);
    // The work under a running text, which gives way to `failed` when the work fails.
    using screens::Screen::runUnderStatus;

    // Runs a backup script to its end behind a modal progress window showing its lines.
    BackupResult runBackup(BackupKind kind, const QStringList& arguments, const QString& startText);
    // The error box of a failed backup: `heading`, why, and the script's last lines.
    static void showBackupFailure(const QString& heading, const BackupResult& result);

private:
    BatchScreen(BatchDeclaration declared, QWidget* owner);
    void confirmation();

    BatchDeclaration declared_;
    QWidget* panel_ = nullptr; // PNL020
    QButtonGroup* choice_ = nullptr;
};

} // namespace zepu::maintenance
