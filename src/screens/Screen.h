#pragma once

#include "screens/FunctionKey.h"
#include "screens/Step.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <map>

class QLineEdit;
class QPushButton;
class QScrollArea;
class QHBoxLayout;
class QVBoxLayout;

namespace zepu::screens {

class MessageLine;
class ModeSwitch;

// How an input panel is coloured by the entry steps.
enum class PanelColouring {
    Steps, // active colour while its step waits, idle colour otherwise
    Fixed, // keeps its designed colour
};

// An entry step (CTLn): which input panels it enables and colours active, the field that takes the
// focus, the keys it turns on and off, and the check step it waits in. A step that does not wait
// goes straight on into its check step.
struct EntryStep {
    QList<QWidget*> enabled{}; // input panels enabled; every other input panel is disabled
    QList<QWidget*> active{};  // coloured active; every other panel that follows the steps idle
    QWidget* focus = nullptr;
    QList<int> keysOn{};
    QList<int> keysOff{};
    Step check = Step::DSP1;
    bool waits = true;
};

// The confirmation's entry step (CTL9): every input panel disabled and idle, the declared keys on
// and off (some panels may stay enabled), then on into `next` without waiting.
struct ConfirmStep {
    QList<QWidget*> enabled{}; // input panels that stay enabled, idle-coloured
    QList<int> keysOn{2, 8, 9};
    QList<int> keysOff{};
    Step next = Step::DSP9;
};

// What leaving a field runs. By default only a leave with Enter runs the exit, which stores the
// field's column as the last key and runs the waiting check step (a field that ends a panel).
struct FieldExit {
    enum class On { Enter, AnyLeave };
    QString column{}; // stored as the last key when the exit runs the machine
    On on = On::Enter;
    std::function<void()> work{}; // runs first, e.g. a name look-up into a read-only box
    bool runsMachine = true;
    std::function<bool()> when{};    // the modes or steps it runs in; empty: always
    bool duringConfirmation = false; // also while the screen is in its confirmation step
};

// A screen driven by the step machine: named steps run one after another until one waits for the
// user; keys, buttons and fields left with Enter store a code and run the machine again.
// Only F3 closes the screen: it has no close box, Esc and the window's close do nothing.
class Screen : public QDialog {
    Q_OBJECT
public:
    ~Screen() override;

    // The step to run next; while the screen waits, the check step that reads the next key. // sCTL
    Step step() const { return step_; }
    // The last key: a function key, "MOD", "END" … or the column of the field left. // sFKY
    const KeyCode& lastKey() const { return lastKey_; }
    // 1 new, 2 modify, 3 delete, 4 display; 0 on a screen without modes. // iMOD
    int mode() const;

    QString messageLine() const;
    QPushButton* functionButton(int number) const;

    // Runs the machine to its first wait; called by the creator once the screen is built, so an error
    // there is shown and the screen still opens.
    void start(Step first);

    // Runs `work` from a key handler: a failure shows its numbered messages and the error box, and
    // the screen stays in its step.
    void guarded(const std::function<void()>& work);

protected:
    Screen(const QString& formName, const QString& caption, QWidget* owner);

    // srMAIN: runs steps until one waits. Re-entrant: a step may run it again from inside a list.
    void run();
    void runFrom(Step step);
    void addStep(Step step, std::function<void()> work);
    // A step that does not wait names the step that follows it.
    void goTo(Step next);
    // A step that waits, with the step that reads the next key.
    void waitIn(Step step);
    void setLastKey(const KeyCode& code) { lastKey_ = code; }

    // Layout: the top bar PNL010, the input panels in order, the function-key panel PNL090.
    QWidget* topBar() const { return topBar_; }
    QHBoxLayout* topBarLayout() const { return topBarLayout_; }
    // An input panel; `within` places it inside another input panel (stacked top to bottom there).
    QWidget* addInputPanel(const QString& name, int height = 0,
                           PanelColouring colouring = PanelColouring::Steps, QWidget* within = nullptr);
    // A panel the steps never disable nor recolour (a grid of lines).
    QWidget* addPanel(const QString& name, int height = 0);
    void buildFunctionKeys(const QList<FunctionKeyRow>& rows);
    // The mode button at the top bar's left; a click stores "MOD" and runs `modeStep`.
    ModeSwitch* addModeSwitch(Step modeStep);
    ModeSwitch* modes() const { return modes_; }

    // The fields whose marks a clear of all marks clears.
    void registerField(QWidget* field);
    // What leaving `field` runs; a field may have several exits, run in the order added.
    void addFieldExit(QWidget* field, FieldExit exit);
    // Buttons that take the focus without running a field's exit (mode button, small F1 button).
    void addCommandButton(QPushButton* button);

    // Entry step: panels, colours and keys as declared; the focus and the wait.
    void enter(const EntryStep& entry);
    // CTL9: panels idle, the confirmation keys, straight on.
    void confirm(const ConfirmStep& confirmation = {});
    // Check step: F3 ends, F12 goes to `back`, otherwise `checks` run and on success `work` names the
    // next step; on a marked error the screen waits in this step.
    void checkStep(Step back, const std::function<void()>& checks, const std::function<Step()>& work);
    // Runs `load`, which brings a stored record onto the screen (by key, next, previous, a pick from
    // a list). A failed load leaves nothing to save: abandonLoad() runs, then the failure goes on to
    // the key handler's box. (A copy into the record shown is no such load: one that fails changes
    // nothing.)
    void loadOrAbandon(const std::function<void()>& load);
    // What a failed load leaves: the key step waiting with F2 off and nothing of a record shown, so no
    // save can write what was shown before under the key now shown.
    virtual void abandonLoad() {}
    // The "警告" box of next (F10) or previous (F11) when no record lies that way.
    static void tellNoNeighbour(bool forward);
    // What a check or confirmation step does first: after F3 it goes on to END, after F12 to `back`.
    // False when the last key was neither, and the step does its own work.
    bool endOrGoBack(Step back);
    // A check run of a panel: marks found set the failure flag; marked fields take the focus.
    void checkRun(const std::function<void()>& checks);
    bool checkFailed() const { return checkFailed_; }
    // While suspended, key checks check nothing (next and previous record). // bCHK
    bool checksSuspended() const { return checksSuspended_; }
    void suspendChecks(bool suspended) { checksSuspended_ = suspended; }

    // Error marks. // srERRSET, srERRCLR, srCLRZ
    // A mark in a check run moves the focus to the field unless `takesFocus` is false.
    void markError(const QString& message, QWidget* field, bool takesFocus = true);
    void clearMark(QWidget* field);
    void clearMarks();
    // Status texts shown while the work runs ("ただいまファイルを更新中です").
    void showStatus(const QString& text);
    void showStatus(const QString& text, unsigned int colour); // in a colour of its own
    // Runs `work` under the status `running`. When it fails the line gives way to `failed` in the
    // error colour (emptied when `failed` is empty) as the failure goes on to the key handler's box,
    // so no failed run leaves its running text behind; what a run that ends shows is the caller's.
    void runUnderStatus(const QString& running, const QString& failed, const std::function<void()>& work);
    // A save: "ただいまファイルを更新中です", and "ファイルの更新に失敗しました" when it fails.
    void saveUnderStatus(const std::function<void()>& save);

    void setKeyEnabled(int number, bool enabled);

    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void setVisible(bool visible) override;

    QLineEdit* todayField() const { return today_; } // fmoDATEe

private:
    void pressKey(int number);
    void onFocusChanged(QWidget* old, QWidget* now);
    bool isCommandWidget(QWidget* w) const;
    void paintPanel(QWidget* panel, unsigned int colour);
    QWidget* stackPanel(const QString& name, int height, QWidget* parent, QVBoxLayout* stack);

    std::map<Step, std::function<void()>> steps_;
    QHash<int, QPushButton*> buttons_;
    QHash<int, KeyAction> actions_;
    QList<QWidget*> inputPanels_;
    QList<QWidget*> fixedPanels_;
    QList<QWidget*> fields_;
    QHash<QWidget*, QList<FieldExit>> exits_;
    QList<QPushButton*> commandButtons_;
    // The form at its designed size, in a scroll area: a screen larger than the room its screen has
    // opens smaller and scrolls.
    QScrollArea* scroll_ = nullptr;
    QWidget* form_ = nullptr;
    QVBoxLayout* formLayout_ = nullptr;
    bool fitted_ = false;
    QWidget* topBar_ = nullptr;
    QHBoxLayout* topBarLayout_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    MessageLine* message_ = nullptr; // fmoERRe
    QLineEdit* today_ = nullptr;
    ModeSwitch* modes_ = nullptr;
    Step step_ = Step::CLR;
    KeyCode lastKey_;
    bool stop_ = false;            // bEND
    bool checkFailed_ = false;     // bCKERR
    bool inCheckRun_ = false;      // iCKTYP
    bool checksSuspended_ = false; // bCHK
    bool closing_ = false;
    QMetaObject::Connection focusConnection_;
};

} // namespace zepu::screens
