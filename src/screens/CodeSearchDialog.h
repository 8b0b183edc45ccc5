#pragma once

#include "data/CodeSearchBlock.h"
#include "screens/GridDialog.h"

#include <optional>

namespace zepu::screens {

struct CodeSearchMode;

// The code search dialog AD1010FRM: the picker behind every F1 on a code field. It lists the rows of
// the block's mode under up to three conditions; a click on a row (or Enter on the grid's current row)
// writes the mode's fields and the name into a copy of the block and closes it. F12 and the close box pick
// nothing.
class CodeSearchDialog : public GridDialog {
    Q_OBJECT
public:
    CodeSearchDialog(const data::CodeSearchBlock& start, QWidget* owner);
    ~CodeSearchDialog() override;

    // The block with the picked row's fields, or nothing before a pick.
    const std::optional<data::CodeSearchBlock>& picked() const { return picked_; }

protected:
    void showFirstRows() override;
    void showSearchRows(const BoundSql& rows) override;
    void searchRefused() override;
    void searched() override;
    void refreshRows() override;
    void rowClicked(int sourceRow) override;

private:
    void open(const BoundSql& sql);

    const CodeSearchMode& mode_;
    data::CodeSearchBlock block_;
    BoundSql shownSql_; // the statement the grid shows: the first list or the last search
    std::optional<data::CodeSearchBlock> picked_;
};

// Runs the dialog modally over `owner`, starting from `start` (its mode and the mode's input fields).
// The block with the picked row's fields and name, or nothing when the dialog was closed without a pick.
// The screens call the typed picks of screens/CodePicks.h; the lists' condition searches call this.
std::optional<data::CodeSearchBlock> searchCode(QWidget* owner, const data::CodeSearchBlock& start);

} // namespace zepu::screens
