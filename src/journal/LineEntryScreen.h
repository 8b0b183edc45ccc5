#pragma once

#include "journal/LineChecks.h"
#include "journal/WorkLines.h"
#include "screens/Screen.h"

#include <QHash>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace zepu::screens {
class GridView;
} // namespace zepu::screens

namespace zepu::journal {

// How a field of a line-entry screen is typed.
enum class Input {
    Digits, // digits only, right-aligned
    Signed, // right-aligned, any text (a minus may be typed; the checks read it)
    Text,
    Name, // read-only, out of the tab order
    End,  // the invisible edit that closes a panel in tab order
};

// One control of the form, in tab order, placed as designed; "%1" in the name stands for the prefix.
struct FieldLayout {
    const char* objectName = "";
    int left = 0;
    int top = 0;
    int width = 0;
    Input input = Input::Digits;
    const char* caption = ""; // label
    int captionLeft = 0;
    int captionTop = 0;
};

// Where the line steps of a screen go their own way; all false is journal entry's way.
struct LineStepRules {
    bool sideSearchChecksLineKey = false;        // F1 on the side runs the line-key check at once
    bool subAccountSearchNeedsCode = false;      // F1 on the sub-account moves on only with a sub-account
    bool unpickedSearchKeepsDescription = false; // a description search left without a pick changes no text
    bool saveWhileConfirmingLine = false;        // F2 stays on through the line question
};

// What a line-entry screen declares of its lines: the prefix of its field names ("AK" in
// fmiAKKMCe), its work table and its line rules.
struct LineDeclaration {
    QString prefix;
    WorkTableDeclaration table;
    const LineCheckRules* rules = nullptr;
    LineStepRules steps{};
    QList<int> lineKeysOff{}; // function keys disabled while a line is entered
    // Line fields the screen places otherwise than journal entry, by their names.
    QList<FieldLayout> placedOtherwise{};
};

// The shared part of journal entry and the journal dictionary: the line key and line panels, the
// line grid and the work lines, the line checks, exits and searches, and the line steps (CTL3 to
// DSP5). A screen adds its key and header panels, the steps around the lines and its commit.
class LineEntryScreen : public screens::Screen {
    Q_OBJECT
public:
    LineEntryScreen(const QString& formId, const QString& caption, QWidget* owner,
                    const LineDeclaration& declaration);

    // srCLR0 and the first run: the screen waits on its key in mode 2, nothing of an earlier entry kept.
    void startInModify();

    QLineEdit* field(const QString& objectName) const { return fields_.value(objectName); }
    screens::GridView* lineGrid() const { return grid_; }
    const WorkLineTable& lines() const { return lines_; }

protected:
    // One field of the line panels by its short name ("KMC"): fmi<prefix>KMCe, or fmo… for a name box.
    QLineEdit* lineField(const QString& name) const;
    QLineEdit* nameBox(const QString& name) const;
    QString prefix() const { return declaration_.prefix; }

    QLineEdit* addField(QWidget* panel, const FieldLayout& layout);
    // The line key and line panels inside the entry panel, below what the screen put there.
    void buildLinePanels(QWidget* entryPanel);
    void buildGrid(); // PNL040 with the line grid; srDEFDBG
    void addLineExits();
    void addLineSearches();
    void addLineSteps(); // CTL3 … DSP5; F02 in a line step leads to the save step
    void refreshGrid();  // srFILDSPMD1
    void clearLine();    // srCLRM
    // The grid, then the work lines: what a clear or a failed load leaves of the entry's lines.
    void clearLines();
    void showWorkLine(); // srFILINPMD1
    // Enters a step; a waiting step shows the outcome kept for it.
    void enterStep(const screens::EntryStep& entry);
    // A failed load empties the entry shown (the screen's own fields, the line, the grid and the
    // work lines) after the key step was entered, waiting with F2 off.
    void abandonLoad() override;
    // The screen's own fields of the entry shown (header, name).
    virtual void discardShownEntry() = 0;
    // The key step waits once even where a complete key would go straight on to the load.
    virtual void holdKeyStep() {}
    void search(); // srCOD: the focused field's search, else searchOther()
    virtual void searchOther() {}

    int value(QLineEdit* e) const;
    data::Money amount(QLineEdit* e) const;
    // The key's accounting unit, for the description dictionary.
    int unit() const;

    // Marks `field` with the rule's message; false when it failed. A failure of the rule itself
    // carries the check's numbered message.
    bool check(QLineEdit* field, const QString& failure, const std::function<std::optional<QString>()>& rule);
    void checkLineKey(); // srCHK3
    void checkLine();    // srCHK4

    QHash<QString, QLineEdit*> fields_;
    // F1 on a code field: picks, writes the pick back and names the field that takes the focus.
    QHash<QWidget*, std::function<QWidget*()>> searches_;
    WorkLineTable lines_;
    int taxSetting_ = 0;              // iAGZFG
    int accountClass_ = 0;            // iABKBN
    QString taxShortName_;            // sAHZRCNM
    QLineEdit* lastMarked_ = nullptr; // the field the last failed check marked
    QWidget* entryPanel_ = nullptr;   // PNL030
    QWidget* lineKeyPanel_ = nullptr; // PNL032
    QWidget* linePanel_ = nullptr;    // PNL033
    QLabel* taxLabel_ = nullptr;      // Label338
    screens::GridView* grid_ = nullptr;
    QString pendingStatus_; // shown once the screen next waits

private:
    void confirmLine();   // srDSP5
    void askDeleteLine(); // srDSP4 with no account
    void showAccountName();
    void showSubAccountName();
    void showDescription();
    void multiplyQuantity();

    LineDeclaration declaration_;
};

} // namespace zepu::journal
