#pragma once

#include "reports/CriteriaChecks.h"
#include "reports/ReportFrame.h"
#include "screens/Screen.h"

#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class QButtonGroup;
class QLineEdit;

namespace zepu::reports {

class ReportCriteriaScreen;

// A radio group at the top of the criteria panel; item 0 is chosen at creation and no clear
// touches it.
struct RadioGroup {
    const char* name = "";    // "rgbPRT"
    const char* caption = ""; // "出力選択"
    QStringList items;
    bool tabStop = false;
};

// What the message line and the confirmation say around a run.
struct RunTexts {
    QString hint = QStringLiteral("無指定は全件対象となります"); // while waiting for criteria; empty: left alone
    QString confirmCaption = QStringLiteral("印刷の確認");
    QString question = QStringLiteral("印刷してもよいですか？");
    QString running = QStringLiteral("ただいま帳票の印刷中です");
    QString done = QStringLiteral("帳票の印刷が終了しました");
    QString cancelled{}; // after the user stopped a run of `work`
};

// Shows a run's progress on the message line and in the progress window; false when the user stopped it.
using RunProgress = std::function<bool(const QString& text)>;

// A report criteria screen declared as data: its fields and checks, its radio groups, what the
// voucher list fills, and the book or the work its confirmation runs.
struct ReportCriteriaDeclaration {
    QString formName;  // "AP1010FRM"
    QString caption;   // "仕訳帳"
    CriteriaFields fields;
    QList<RadioGroup> groups;
    bool readsTaxSetting = false; // iAGZFG of the basic information record, for the output
    // The voucher list fills year and unit range, and these ranges (FROM = TO) with the voucher number.
    QStringList voucherFills;
    // After the voucher list the focus goes to the first of these that reads as 0, else to the last.
    QStringList voucherFocus;
    // The book of a confirmed run, from the criteria as the checks left them.
    std::function<std::unique_ptr<ReportBook>(const ReportCriteriaScreen&)> book;
    // In place of a book: work that writes data (a batch screen). False when the user stopped it.
    std::function<bool(const ReportCriteriaScreen&, const RunProgress&)> work;
    RunTexts texts{};
    int proposedYearAfterProcessing = 0; // the year proposed at creation: the processing year plus this
};

// The report criteria screen: year and FROM / TO ranges with their name boxes, radio groups, F1
// searches, the check run, the confirmation and the output run (or the declared work). Steps CLR,
// CTL1, DSP1, CTL9, DSP9, END; only F3 closes it.
class ReportCriteriaScreen : public screens::Screen {
    Q_OBJECT
public:
    ReportCriteriaScreen(ReportCriteriaDeclaration declared, QWidget* owner);

    // Creates the screen waiting in the criteria step.
    static ReportCriteriaScreen* open(ReportCriteriaDeclaration declared, QWidget* owner);

    QString text(const QString& field) const;
    int choice(const QString& group) const; // the chosen item of a radio group
    int taxSetting() const { return taxSetting_; } // iAGZFG
    QLineEdit* edit(const QString& objectName) const { return edits_.value(objectName); }

private:
    void buildLayout();
    QLineEdit* makeEdit(const char* name, RangeKind kind, int width, QWidget* parent, bool nameBox = false);
    CriteriaAccess access();
    void readSettings();     // srINIFILE, the tax calculation flag
    void showDefaultYear();  // srDEFDSP
    void clearCriteria();    // srCLR1
    void confirmation();     // srDSP9
    bool runWork();
    void search();           // srCOD
    void searchCode(int range, bool to);
    void searchVoucher();    // srCODFIL
    QLineEdit* nextEdit(QLineEdit* e) const;

    ReportCriteriaDeclaration declared_;
    QWidget* panel_ = nullptr; // PNL020
    QHash<QString, QLineEdit*> edits_;
    QList<QLineEdit*> order_; // the criteria edits in tab order
    QHash<QString, QButtonGroup*> groups_;
    int taxSetting_ = 0;
};

} // namespace zepu::reports
