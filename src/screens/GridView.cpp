#include "screens/GridView.h"

#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "platform/WinColor.h"
#include "screens/GridSnapshot.h"
#include "screens/GridSortProxy.h"
#include "screens/Look.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <utility>

namespace zepu::screens {

namespace {
// Draws a cell with the colours its row painting set, also when the cell is selected: an even row
// stays white, a log kind keeps its colours, a record kind its letters. Colours the painting leaves
// to the grid give way to the selection.
class PaintedCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected)) return;
        const int painted = index.data(GridSortProxy::PaintedRole).toInt();
        if (painted & GridSortProxy::PaintedBackground)
            option->state &= ~QStyle::State_Selected;
        else if (painted & GridSortProxy::PaintedText)
            option->palette.setBrush(QPalette::HighlightedText, option->palette.brush(QPalette::Text));
    }

    // The current row of painted colours still shows: a frame in the selection colour runs along it,
    // so the keyboard's row can be seen on every row.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (!(option.state & QStyle::State_Selected)) return;
        if (!(index.data(GridSortProxy::PaintedRole).toInt() & GridSortProxy::PaintedBackground)) return;
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1));
        const QRect r = option.rect.adjusted(0, 0, -1, -1);
        for (const int y : {r.top(), r.top() + 1, r.bottom() - 1, r.bottom()})
            painter->drawLine(r.left(), y, r.right(), y);
        if (index.column() == 0) painter->drawLine(r.topLeft(), r.bottomLeft());
        if (index.column() == index.model()->columnCount() - 1)
            painter->drawLine(r.topRight(), r.bottomRight());
        painter->restore();
    }
};
} // namespace

GridView::GridView(const QString& name, QWidget* parent)
    : QTableView(parent), snapshot_(new GridSnapshot(this)), proxy_(new GridSortProxy(this)) {
    setObjectName(name);
    proxy_->setSnapshot(snapshot_);
    setModel(proxy_);
    setItemDelegate(new PaintedCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFocusPolicy(Qt::ClickFocus); // out of the tab order, but takes the focus when shown or clicked
    setTabKeyNavigation(false);     // Tab leaves the grid; the arrow keys move through its cells
    setWordWrap(false);
    setFont(Look::screenFont());
    QPalette p = palette();
    p.setColor(QPalette::Base, platform::winColor(Look::idlePanel));
    setPalette(p);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(24);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setFont(Look::screenFont());
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GridView::titleClicked);
    connect(snapshot_, &QAbstractItemModel::modelReset, this, [this] { locateLater_.reset(); });
    connect(snapshot_, &GridSnapshot::completed, this, [this] {
        const auto later = std::exchange(locateLater_, std::nullopt);
        // Only while the first row the list started on is still current: a row the user went to stays.
        if (later && currentIndex().row() <= 0) locate(later->first, later->second);
    });
    connect(this, &QAbstractItemView::clicked, this, &GridView::pick);
    // Ctrl+Down takes the keyboard to a grid whose rows can be picked, wherever the focus is in its
    // window; a grid that only shows rows is left alone.
    auto* toGrid = new QAction(this);
    toGrid->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    toGrid->setShortcutContext(Qt::WindowShortcut);
    connect(toGrid, &QAction::triggered, this, [this] {
        if (isSignalConnected(QMetaMethod::fromSignal(&GridView::rowClicked)))
            setFocus(Qt::ShortcutFocusReason);
    });
    addAction(toGrid);
}

void GridView::pick(const QModelIndex& index) {
    if (index.isValid()) emit rowClicked(proxy_->sourceRow(index.row()));
}

// Enter (also the keypad's) on the grid picks the current row as a click on it does. Home and End go
// to the first and the last row, as the grid moves by rows.
void GridView::keyPressEvent(QKeyEvent* event) {
    const bool alone = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (alone && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        pick(currentIndex());
        event->accept();
        return;
    }
    if (alone && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        // In the column it is in: the table's own Ctrl+End would also go to the last column.
        moveToRow(event->key() == Qt::Key_Home ? 0 : proxy_->rowCount() - 1);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::setColumns(const GridColumns& columns) {
    snapshot_->setColumns(columns);
    for (int i = 0; i < columns.size(); ++i)
        setColumnWidth(i, columns.at(i).width);
}

void GridView::titleClicked(int column) {
    if (!titleSort_ || !snapshot_->isLoaded()) return;
    try {
        withMessage(QStringLiteral("[9041]グリッドの並び替えででエラーが発生しました"), [&] {
            snapshot_->complete(); // the sort is over every row
            proxy_->cycle(column);
        });
        moveToRow(0);
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
}

void GridView::moveToRow(int proxyRow) {
    if (proxyRow < 0 || proxyRow >= proxy_->rowCount()) return;
    const QModelIndex index = proxy_->index(proxyRow, qMax(0, currentIndex().column()));
    setCurrentIndex(index);
    scrollTo(index, QAbstractItemView::PositionAtTop);
}

void GridView::locate(const QStringList& fields, const QVariantList& values) {
    const int found = snapshot_->find(fields, values);
    moveToRow(found >= 0 ? proxy_->proxyRow(found) : 0);
    // The row may be among those still being read: it is looked for again when they are in.
    if (found < 0 && !snapshot_->isComplete()) locateLater_ = {fields, values};
}

int GridView::currentSourceRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? proxy_->sourceRow(index.row()) : -1;
}

GridNavigator::GridNavigator(GridView* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto current = [this] { return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : 0; };
    auto* first = button(QStringLiteral("first"), QStringLiteral("|◀"));
    auto* prior = button(QStringLiteral("prior"), QStringLiteral("◀"));
    auto* next = button(QStringLiteral("next"), QStringLiteral("▶"));
    auto* last = button(QStringLiteral("last"), QStringLiteral("▶|"));
    auto* refresh = button(QStringLiteral("refresh"), QStringLiteral("↻"));
    connect(first, &QToolButton::clicked, this, [this] { grid_->moveToRow(0); });
    connect(prior, &QToolButton::clicked, this,
            [this, current] { grid_->moveToRow(qMax(0, current() - 1)); });
    connect(next, &QToolButton::clicked, this,
            [this, current] { grid_->moveToRow(qMin(grid_->model()->rowCount() - 1, current() + 1)); });
    connect(last, &QToolButton::clicked, this, [this] { grid_->moveToRow(grid_->model()->rowCount() - 1); });
    connect(refresh, &QToolButton::clicked, this, &GridNavigator::refreshRequested);
    for (auto* b : {first, prior, next, last, refresh})
        layout->addWidget(b);
}

QToolButton* GridNavigator::button(const QString& name, const QString& text) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(39, 35);
    return b;
}

} // namespace zepu::screens
