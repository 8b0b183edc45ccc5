#include "screens/CodeSearchDialog.h"

#include "platform/AppError.h"
#include "screens/CodeSearchModes.h"
#include "screens/GridSnapshot.h"
#include "screens/GridView.h"

namespace zepu::screens {

using data::CodeSearchBlock;

CodeSearchDialog::CodeSearchDialog(const CodeSearchBlock& start, QWidget* owner)
    : GridDialog(GridConditionPanel::Kind::CodeSearch, QStringLiteral("AD1010FRM"), QSize(757, 478), owner),
      mode_(codeSearchMode(start.mode)), block_(start) {
    block_.name.clear(); // a pick names its row; nothing else does
    setWindowTitle(mode_.caption);
    setStart({mode_.columns, mode_.startColumn, mode_.preset(block_), mode_.locateFields,
              mode_.locateValues(block_)});
}

CodeSearchDialog::~CodeSearchDialog() = default;

void CodeSearchDialog::showFirstRows() {
    const BoundSql first = withMessage(mode_.firstListMessage, [&] {
        return GridConditions::compose(mode_.select, mode_.firstCondition(block_), {}, mode_.firstOrder);
    });
    open(first); // a database error passes on without a message of the dialog's own
}

void CodeSearchDialog::showSearchRows(const BoundSql& rows) {
    const BoundSql sql = withMessage(QStringLiteral("[1000]ファイルからの表示時にエラーが発生しました"), [&] {
        return withMessage(mode_.searchMessage, [&] {
            return GridConditions::compose(mode_.select, mode_.searchCondition(block_), rows,
                                           mode_.searchOrder);
        });
    });
    showIdle();
    // Unlike the lists, the dialog adds no message of its own to a database error: the error box shows
    // it and the grid stays empty.
    open(sql);
}

void CodeSearchDialog::searchRefused() {
    open(shownSql_);
} // a failed check shows the previous list again

void CodeSearchDialog::searched() {
    grid()->setFocus(Qt::OtherFocusReason);
}

void CodeSearchDialog::refreshRows() {
    open(shownSql_);
}

void CodeSearchDialog::open(const BoundSql& sql) {
    if (sql.isEmpty()) return;
    shownSql_ = sql;
    try {
        grid()->snapshot()->loadStatement(sql);
    } catch (const AppError&) {
        grid()->snapshot()->clear();
        throw;
    }
    grid()->moveToRow(0);
}

void CodeSearchDialog::rowClicked(int sourceRow) {
    CodeSearchBlock b = block_;
    mode_.pick(b, *grid()->snapshot(), sourceRow);
    picked_ = b;
    accept();
}

std::optional<CodeSearchBlock> searchCode(QWidget* owner, const CodeSearchBlock& start) {
    CodeSearchDialog dialog(start, owner);
    dialog.exec();
    return dialog.picked();
}

} // namespace zepu::screens
