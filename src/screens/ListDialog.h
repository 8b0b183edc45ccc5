#pragma once

#include "screens/ListDeclaration.h"

#include <QDialog>

#include <utility>

namespace zepu::screens {

class GridConditionPanel;
class GridView;

// The inquiry and history list template: lists the rows of the declaration's query under up to three
// condition rows, sorts by title clicks, exports, and hands the key of a clicked row back through the
// declaration's parameter block. Creation empties the block's fields; the caller then fills them and
// shows the list modally. The first search runs when the list is shown.
class ListDialog : public QDialog {
    Q_OBJECT
public:
    ListDialog(ListDeclaration declaration, QWidget* owner);
    ~ListDialog() override;

    const ListDeclaration& declaration() const { return declaration_; }
    GridConditionPanel* conditions() const { return panel_; }
    GridView* grid() const { return grid_; }
    // True after a row click returned its key.
    bool rowReturned() const { return returned_; }

    // The handlers of "検索(F5)", "EXCEL(F10)", "戻る(F12)" and of a row's "F1".
    void search();
    void exportRows();
    void back();
    void conditionF1(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void runSearch();
    void rowClicked(int sourceRow);
    void closeChain();

    ListDeclaration declaration_;
    GridConditionPanel* panel_;
    GridView* grid_;
    bool started_ = false;
    bool returned_ = false;
};

// The calling protocol of every list: create it over `owner` (which empties its block), let the caller
// fill the block, show it modally and release it. True when a row was clicked.
template <class List, class FillBlock>
bool showList(QWidget* owner, FillBlock&& fillBlock) {
    List list(owner);
    std::forward<FillBlock>(fillBlock)();
    list.exec();
    return list.rowReturned();
}

} // namespace zepu::screens
