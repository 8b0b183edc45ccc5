#pragma once

#include "screens/GridDialog.h"
#include "screens/ListDeclaration.h"

#include <optional>

namespace zepu::screens {

// The inquiry and history list: lists the rows of the declaration's query under up to three condition
// rows, sorts by title clicks, exports, and hands the key of a clicked row back. The first search runs
// when the list is shown.
class ListDialog : public GridDialog {
    Q_OBJECT
public:
    ListDialog(ListDeclaration declaration, QWidget* owner);
    ~ListDialog() override;

    const ListDeclaration& declaration() const { return declaration_; }
    // The declaration's return fields of the clicked row, or nothing before a row click.
    const std::optional<QVariantList>& returned() const { return returned_; }

    // The handler of a condition row's "F1".
    void conditionF1(int row);

    // Shows the list modally over `owner`: the clicked row's return fields, or nothing after F12.
    static std::optional<QVariantList> run(ListDeclaration declaration, QWidget* owner);

protected:
    void showFirstRows() override;
    void showSearchRows(const BoundSql& rows) override;
    void rowClicked(int sourceRow) override;

private:
    ListDeclaration declaration_;
    std::optional<QVariantList> returned_;
};

} // namespace zepu::screens
