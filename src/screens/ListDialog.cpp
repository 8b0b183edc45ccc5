/*
 * Runs one declared inquiry or history list as a modal dialog on GridDialog's condition panel and
 * grid. The constructor hands the declaration's start to GridDialog and wires the panel's F1 to
 * conditionF1. Each search composes the declared select, key condition, typed condition rows and
 * order into one statement, which the grid's snapshot reads in stages. A row click stores that
 * row's return fields and accepts; run hands them back, or nothing when the dialog closed without
 * one.
 */
#include "screens/ListDialog.h"

#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "screens/CodeSearchDialog.h"
#include "screens/CodeSearchModes.h"
#include "screens/GridSnapshot.h"
#include "screens/GridSortProxy.h"
#include "screens/GridView.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace zepu::screens {

using data::CodeSearchBlock;
using data::SearchMode;

namespace {

// An empty caption, as on an unused condition row, never matches a column.
const GridColumn* columnByCaption(const GridColumns& columns, const QString& caption) {
    if (caption.isEmpty()) return nullptr;
    for (const GridColumn& c : columns)
        if (c.caption == caption) return &c;
    return nullptr;
}

// A column's own f1Field wins over the field its search mode returns, as with subAccountColumn's
// subAccount.
int CodeSearchBlock::*f1FieldOf(const GridColumn& c) {
    return c.f1Field ? c.f1Field : codeSearchResultField(c.f1Mode);
}

// Rows shown before the rest of a list is read in the background: more than the tallest list
// window shows at once.
constexpr int FirstRows = 100;

int integerOrZero(const QString& text) {
    return GridConditions::isPlainInteger(text) ? text.toInt() : 0;
}

} // namespace

ListDialog::ListDialog(ListDeclaration declaration, QWidget* owner)
    : GridDialog(GridConditionPanel::Kind::List, declaration.formName, declaration.clientSize, owner),
      declaration_(std::move(declaration)) {
    setWindowTitle(declaration_.caption);
    setStart({declaration_.columns, declaration_.startColumn, declaration_.preset, declaration_.locateFields,
              declaration_.locateValues});
    connect(conditions(), &GridConditionPanel::f1Clicked, this, &ListDialog::conditionF1);
}

ListDialog::~ListDialog() = default;

void ListDialog::showFirstRows() {
    searchRows();
}

void ListDialog::showSearchRows(const BoundSql& rows) {
    // The names the columns show load first, under the [1011] error text; the rows are then read
    // under the [1000] and [1010] texts, nested inside each other.
    GridNames names;
    withMessage(QStringLiteral("[1011]") + declaration_.subject +
                    QStringLiteral("より編集中にエラーが発生しました"),
                [&] { names.load(declaration_.columns); });
    withMessage(QStringLiteral("[1000]ファイルからの表示時にエラーが発生しました"), [&] {
        withMessage(QStringLiteral("[1010]") + declaration_.subject +
                        QStringLiteral("を表示時にエラーが発生しました"),
                    [&] {
                        GridSnapshot* snapshot = grid()->snapshot();
                        // Only the first FirstRows (100) rows are read before the list shows; the
                        // rest follow in stages.
                        snapshot->loadStatementInStages(
                            GridConditions::compose(declaration_.select, {declaration_.keyCondition, {}},
                                                    rows, declaration_.order),
                            names, FirstRows);
                        // A sort kept from the last search orders every row before the first are shown.
                        if (!grid()->proxy()->sortFields().isEmpty()) snapshot->complete();
                    });
    });
    grid()->moveToRow(0);
    showIdle();
}

// The values come from the snapshot row, so the sort shown on screen does not change which row is
// returned.
void ListDialog::rowClicked(int sourceRow) {
    QVariantList key;
    for (const QString& field : declaration_.returnFields)
        key << grid()->snapshot()->value(sourceRow, field);
    returned_ = key;
    accept();
}

void ListDialog::conditionF1(int row) {
    GridConditionPanel* panel = conditions();
    // F1 does nothing while the back button holds the focus.
    if (panel->backButton()->hasFocus()) return;
    const ConditionRows in = panel->input();
    const GridColumn* column =
        columnByCaption(declaration_.columns, in.rows[static_cast<size_t>(row)].column);
    // No column, or one without a search, leaves the mode at None, so past the next check the
    // column is never null.
    SearchMode mode = column ? column->f1Mode : SearchMode::None;
    // A column that names a kind column searches names of the kind typed as a plain integer in
    // that row (the last such row wins), else of the start's kind.
    if (mode != SearchMode::None && !column->f1KindColumn.isEmpty()) {
        int kind = declaration_.searchStart.nameKind;
        for (const ConditionInput& other : in.rows)
            if (other.column == column->f1KindColumn && GridConditions::isPlainInteger(other.value))
                kind = other.value.toInt();
        mode = data::nameSearch(kind);
    }
    if (mode == SearchMode::None) {
        // The message number carries the 1-based row: F1 on the first row gives "[9061]".
        platform::Prompter::inform(QApplication::applicationDisplayName(),
                                   QStringLiteral("[906") + QString::number(row + 1) +
                                       QStringLiteral("]この条件項目では検索がありません"));
        return;
    }
    // The search starts from the list's own key, with the codes typed in the other rows that have a
    // search of their own, so a voucher search looks in the list's year and unit.
    CodeSearchBlock b = declaration_.searchStart;
    // Each of the first three condition rows other than the F1's row passes its plain integer code
    // into the field its column searches.
    for (int r = 0; r < 3; ++r) {
        const ConditionInput& other = in.rows[static_cast<size_t>(r)];
        const GridColumn* c = columnByCaption(declaration_.columns, other.column);
        if (r != row && c && c->f1Mode != SearchMode::None && GridConditions::isPlainInteger(other.value))
            b.*f1FieldOf(*c) = other.value.toInt();
    }
    const int value = integerOrZero(in.rows[static_cast<size_t>(row)].value);
    int CodeSearchBlock::*field = f1FieldOf(*column);
    b.*field = value;
    b.mode = mode;
    // The account scope is 2 when the F1 searches a sub-account, 1 otherwise.
    b.accountScope = field == &CodeSearchBlock::subAccount ? 2 : 1;
    b.nameKind = data::nameKindOf(mode);
    // A pick replaces the whole block; without a pick, b keeps the start built above.
    if (const auto picked = searchCode(this, b)) b = *picked;
    // The field's decimal text goes back whether or not a row was picked: a value typed stays, an
    // empty one becomes "0".
    panel->setValue(row, QString::number(b.*field));
    panel->valueField(row)->setFocus(Qt::OtherFocusReason);
}

std::optional<QVariantList> ListDialog::run(ListDeclaration declaration, QWidget* owner) {
    ListDialog list(std::move(declaration), owner);
    list.exec();
    return list.returned();
}

} // namespace zepu::screens
