#pragma once

#include "screens/GridConditions.h"

#include <QDialog>
#include <QSqlQuery>
#include <memory>

namespace zepu::screens {

class GridConditionPanel;
class GridView;
struct CodeSearchMode;

// The code search dialog AD1010FRM: the picker behind every F1 on a code field. It lists the rows of
// the mode in AD1010CM.mode under up to three conditions; a mouse click on a row writes the mode's
// fields and the name into AD1010CM and closes it. F12 and the close box leave the block as it was,
// with the name emptied.
class CodeSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit CodeSearchDialog(QWidget* owner);
    ~CodeSearchDialog() override;

    bool picked() const { return picked_; }
    GridConditionPanel* conditions() const { return panel_; }
    GridView* grid() const { return grid_; }

    // The handlers of "検索(F5)", "EXCEL(F10)" and "戻る(F12)".
    void search();
    void exportRows();
    void back();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void srFORMCLR();
    void srDEFDBG();
    void srPOTDBG();
    void pick(int sourceRow);
    void open(const BoundSql& sql);

    GridConditionPanel* panel_;
    GridView* grid_;
    const CodeSearchMode* mode_ = nullptr;
    std::unique_ptr<QSqlQuery> FILQRY; // the dialog's own query on the one connection
    BoundSql shownSql_; // the statement the grid shows: the first list or the last search
    bool started_ = false;
    bool picked_ = false;
};

// Runs the dialog modally over `owner` on the block AD1010CM (the caller has set iSMODKBN and the
// mode's input fields) and releases it. True when the user picked a row.
bool runCodeSearch(QWidget* owner);

} // namespace zepu::screens
