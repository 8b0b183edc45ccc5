#pragma once

#include "data/CodeRange.h"
#include "data/MemoRange.h"
#include "screens/CodePicks.h"
#include "screens/CriteriaChecks.h"
#include "screens/Screen.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <optional>

class QAbstractButton;
class QButtonGroup;
class QLineEdit;

namespace zepu::screens {

class CriteriaScreen;

// An option group at the top of the criteria panel: a radio group with item `initial` chosen at
// creation, or, with `checkBoxes`, a group box of check boxes named so, all ticked at creation.
// No clear touches them, so they keep the user's choice while the screen is open.
struct OptionGroup {
    const char* name = "";    // "rgbPRT", "gbxSND1"
    const char* caption = ""; // "出力選択"
    QStringList items;
    bool tabStop = false; // a radio group is one stop; every check box is a stop of its own
    int initial = 0;
    QStringList checkBoxes{}; // "chbSND11", …: the items are check boxes, two to a column
};

// What the message line and the confirmation say around a run.
struct RunTexts {
    QString hint =
        QStringLiteral("無指定は全件対象となります"); // while waiting for criteria; empty: left alone
    QString confirmCaption = QStringLiteral("印刷の確認");
    QString question = QStringLiteral("印刷してもよいですか？");
    QString running = QStringLiteral("ただいま帳票の印刷中です");
    QString done = QStringLiteral("帳票の印刷が終了しました");
    QString cancelled{}; // after the user stopped a run of `work`
};

// Shows a run's progress on the message line and in the progress window; false when the user stopped it.
using RunProgress = std::function<bool(const QString& text)>;

// How a confirmed run ended.
enum class RunOutcome {
    Done,      // printed, saved or written
    Nothing,   // nothing selected: "該当するデータがありません"
    Cancelled, // the user stopped it: nothing said
};

// What a run shows while it goes.
struct RunDisplay {
    std::function<void(const QString&)> status; // the message line, in the working colour
    QString progressCaption;                    // of the progress window: the screen's caption
};

// The output run of a confirmed report: reads the criteria from the screen, shows its progress
// through `display` and prints or saves.
using CriteriaRun = std::function<RunOutcome(const CriteriaScreen&, const RunDisplay& display)>;

// A criteria screen declared as data: its fields and checks, its option groups, what the voucher
// list fills, and the report or the work its confirmation runs.
struct CriteriaDeclaration {
    QString formName; // "AP1010FRM"
    QString caption;  // "仕訳帳"
    const char* yearCaption = "年度";
    CriteriaFields fields;
    // The year and the code and number bounds take no more characters than their checks allow.
    bool editsTakeCheckedLengths = false;
    QList<OptionGroup> groups;
    bool readsTaxSetting = false; // iAGZFG of the basic information record, for the output
    // The voucher list fills year and unit range, and these ranges (FROM = TO) with the voucher number.
    QStringList voucherFills;
    // After the voucher list the focus goes to the first of these that reads as 0, else to the last.
    QStringList voucherFocus;
    // The voucher list behind F1 off the code fields: the row picked, or nothing when it was left
    // without one. Unset: the code search's voucher mode.
    std::function<std::optional<PickedVoucher>(QWidget* owner, const PickedVoucher& start)> voucherPicker;
    // A check of the criteria together with the options, after the fields' own checks passed.
    std::function<std::optional<CriteriaFault>(const CriteriaScreen&)> afterChecks;
    // The report of a confirmed run, from the criteria as the checks left them.
    CriteriaRun report;
    // In place of a report: work that writes data (a batch screen). False when the user stopped it.
    std::function<bool(const CriteriaScreen&, const RunProgress&)> work;
    RunTexts texts{};
    // The confirmation's question as the criteria stand; unset or empty: texts.question.
    std::function<QString(const CriteriaScreen&)> question;
    int proposedYearAfterProcessing = 0; // the year proposed at creation: the processing year plus this
};

// The criteria screen: year and FROM / TO ranges with their name boxes, option groups, F1 searches,
// the check run, the confirmation and the output run (or the declared work). Steps CLR, CTL1, DSP1,
// CTL9, DSP9, END; only F3 closes it.
class CriteriaScreen : public Screen {
    Q_OBJECT
public:
    CriteriaScreen(CriteriaDeclaration declared, QWidget* owner);

    // Creates the screen waiting in the criteria step.
    static CriteriaScreen* open(CriteriaDeclaration declared, QWidget* owner);

    QString text(const QString& field) const;
    // The typed criteria a run takes, read once from the fields by objectName: 0 for an empty or
    // unreadable number.
    int year() const { return Criteria::valueOf(text(Criteria::yearField)); }
    data::CodeRange range(const char* from, const char* to) const {
        return {Criteria::valueOf(text(QString::fromLatin1(from))),
                Criteria::valueOf(text(QString::fromLatin1(to)))};
    }
    data::MemoRange memoRange(const char* from, const char* to) const {
        return data::MemoRange::between(text(QString::fromLatin1(from)), text(QString::fromLatin1(to)));
    }
    int choice(const QString& group) const; // the chosen item of a radio group
    bool ticked(const QString& checkBox) const;
    int taxSetting() const { return taxSetting_; } // iAGZFG
    QLineEdit* edit(const QString& objectName) const { return edits_.value(objectName); }

private:
    void buildLayout();
    QLineEdit* makeEdit(const char* name, RangeKind kind, int width, QWidget* parent, bool nameBox = false);
    CriteriaAccess access();
    void readSettings();    // srINIFILE, the tax calculation flag
    void showDefaultYear(); // srDEFDSP
    void clearCriteria();   // srCLR1
    void confirmation();    // srDSP9
    bool runWork();
    void search(); // srCOD
    void searchCode(int range, bool to);
    void searchVoucher(); // srCODFIL
    QLineEdit* nextEdit(QLineEdit* e) const;

    CriteriaDeclaration declared_;
    QWidget* panel_ = nullptr; // PNL020
    QHash<QString, QLineEdit*> edits_;
    QList<QLineEdit*> order_; // the criteria edits in tab order
    QHash<QString, QButtonGroup*> groups_;
    QHash<QString, QAbstractButton*> checkBoxes_;
    int taxSetting_ = 0;
};

} // namespace zepu::screens
