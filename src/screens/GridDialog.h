#pragma once

#include "screens/GridConditionPanel.h"
#include "screens/GridConditions.h"
#include "screens/GridDeclaration.h"

#include <QDialog>
#include <QSize>
#include <QStringList>
#include <QVariantList>
#include <utility>

namespace zepu::screens {

class GridView;

// The window the code search dialog and the lists share: the condition panel beside the grid, the
// function keys F5 search, F10 export and F12 back, Enter moving on as Tab, pressing a focused button
// and picking the focused grid's current row, and the first rows when the window is first shown. A
// subclass says where its rows come from and what a click on one does.
class GridDialog : public QDialog {
    Q_OBJECT
public:
    ~GridDialog() override;

    GridConditionPanel* conditions() const { return panel_; }
    GridView* grid() const { return grid_; }

    // The handlers of "検索(F5)", "EXCEL(F10)" and "戻る(F12)".
    void search();
    void exportRows();
    void back();

protected:
    // What the window starts on: its rows' columns, row 1's column, the preset rows and the row the
    // grid locates after the first rows.
    struct Start {
        GridColumns columns;
        int startColumn = 0;
        QList<ConditionPreset> preset;
        QStringList locateFields;
        QVariantList locateValues;
    };

    GridDialog(GridConditionPanel::Kind kind, const QString& formName, QSize size, QWidget* owner);
    void setStart(Start start) { start_ = std::move(start); }
    const GridColumns& columns() const { return start_.columns; }

    // The first rows, when the window is first shown.
    virtual void showFirstRows() = 0;
    // The rows of a search whose checks passed: `rows` holds the condition rows' part of the statement.
    virtual void showSearchRows(const BoundSql& rows) = 0;
    // A search whose checks failed.
    virtual void searchRefused() {}
    // After every search, also a failed one.
    virtual void searched() {}
    // The navigator's refresh (the code search dialog's only).
    virtual void refreshRows() {}
    // A click on a data row or Enter on the grid's current row (not while "戻る(F12)" holds the focus).
    virtual void rowClicked(int sourceRow) = 0;

    // The checks, then the rows; what the first rows of a list and every search run.
    void searchRows();
    void showBusy();
    void showIdle();

    void setVisible(bool visible) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startRows();
    void addKey(Qt::Key key, void (GridDialog::*handler)());

    GridConditionPanel* panel_;
    GridView* grid_;
    Start start_;
    bool started_ = false;
};

} // namespace zepu::screens
