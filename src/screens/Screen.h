#pragma once

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;
class QHBoxLayout;
class QVBoxLayout;

namespace zepu::screens {

// A function button the screen carries: its key number (13 is Shift+F1 "次へ", 14 Shift+F2,
// 15 Shift+F3) and its caption. A number of 0 leaves a gap in the row.
struct FunctionKey {
    int number;
    const char* caption;
};
using FunctionKeyRow = QList<FunctionKey>;

// A screen driven by the step machine srMAIN: named steps run one after another until one waits for
// the user; keys, buttons and fields left with Enter store a code and run the machine again.
// Only F3 closes the screen: it has no close box, Esc and the window's close do nothing.
class Screen : public QDialog {
    Q_OBJECT
public:
    ~Screen() override;

    // Runs the machine until a step waits. Re-entrant: a step may run it again from inside a list.
    void srMAIN();
    // A nested run from the named step.
    void runFrom(const QString& step);

    // The machine's state, by the names the screens' routines use.
    QString sCTL; // the step to run next; while waiting, the check step that reads the next key
    QString sFKY; // the last key code ("F01".."F15", "MOD", "END") or the column of a field left with Enter
    bool bEND = false;
    int iMOD = 2; // 1 new, 2 modify, 3 delete, 4 display
    bool bCKERR = false;
    int iCKTYP = 0;
    bool bCHK = false;
    const QColor cCOLOR1;
    const QColor cCOLOR2;

    QString messageLine() const;
    QPushButton* functionButton(int number) const;

    // Error marks.
    void srERRSET(const QString& message, QWidget* field);
    void srERRCLR(QWidget* field);
    void srCLRZ();
    // Status texts shown while the work runs ("ただいまファイルを更新中です").
    void showStatus(const QString& text);

    // Runs the machine to its first wait; called by the creator once the screen is built, so an error
    // there is shown and the screen still opens.
    void start(const QString& firstStep);

    // Runs `work` from a key handler: a failure shows its numbered messages and the error box, and
    // the screen stays in its step.
    void guarded(const std::function<void()>& work);

protected:
    Screen(const QString& formName, const QString& caption, QWidget* owner);

    void addStep(const QString& name, std::function<void()> step);

    // Layout: the top bar PNL010, the input panels in order, the function-key panel PNL090.
    QWidget* topBar() const { return topBar_; }
    QHBoxLayout* topBarLayout() const { return topBarLayout_; }
    QWidget* addInputPanel(const QString& name, int height = 0);
    void buildFunctionKeys(const QList<FunctionKeyRow>& rows);
    QList<QWidget*> inputPanels() const { return inputPanels_; }

    // Field registration: the fields whose marks srCLRZ clears, and the fields whose exit with
    // Enter runs the waiting check step, storing the column name.
    void registerField(QLineEdit* field);
    void addExitField(QLineEdit* field, const QString& column);
    // Buttons that take the focus without running a field's exit (mode button, small F1 button).
    void addCommandButton(QPushButton* button);

    // Entry step: the panel becomes active and takes the focus; the machine waits in `checkStep`.
    void enterStep(QWidget* panel, QWidget* focus, const QString& checkStep);
    // "CTL9": panels idle, F2, F8 and F9 on, then straight into "DSP9".
    void confirmStep();
    // Check step: F3 ends, F12 goes to `backStep`, otherwise `checks` run and on success `work`
    // names the next step; on a marked error the screen waits in this step.
    void checkStep(const QString& backStep, const std::function<void()>& checks,
                   const std::function<QString()>& work);
    // A check run of a panel: errors found set bCKERR; marked fields take the focus.
    void checkRun(const std::function<void()>& checks);

    void setButtonEnabled(int number, bool enabled);

    // What the keys do beyond storing their code; the defaults are those of the maintenance screens.
    virtual void onF01() {}
    virtual QString f02Step() const { return QStringLiteral("DSP2"); }
    virtual void onF14() {}
    virtual void onF15() {}
    virtual void onMode() {}

    void reject() override;
    void closeEvent(QCloseEvent* event) override;

    QLineEdit* fmoDATEe = nullptr;
    QLineEdit* fmoERRe = nullptr;

private:
    void pressKey(int number);
    void onFocusChanged(QWidget* old, QWidget* now);
    bool isCommandWidget(QWidget* w) const;
    void paintPanel(QWidget* panel, const QColor& colour);

    QHash<QString, std::function<void()>> steps_;
    QHash<int, QPushButton*> buttons_;
    QList<QWidget*> inputPanels_;
    QList<QLineEdit*> fields_;
    QHash<QLineEdit*, QString> exitFields_;
    QList<QPushButton*> commandButtons_;
    QWidget* topBar_ = nullptr;
    QHBoxLayout* topBarLayout_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    bool closing_ = false;
    QMetaObject::Connection focusConnection_;
};

} // namespace zepu::screens
