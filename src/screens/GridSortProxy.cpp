/*
 * Keeps a row order over a GridSnapshot for the grid view, sorted by the title-click keys, and
 * gives the row colours in the order shown. setSnapshot connects the snapshot's reset and insert
 * signals here: a new search is re-sorted inside a reset, and a staged load's appended rows either
 * extend an unsorted order or re-sort every row inside a reset. order_ maps shown rows to snapshot
 * rows and inverse_ maps them back; sortRows rebuilds both, and every index mapping and colour
 * lookup goes through them. Keys are held by column and turned into field indexes only while
 * sorting.
 */
#include "screens/GridSortProxy.h"

#include "platform/WinColor.h"
#include "screens/GridSnapshot.h"

#include <QColor>
#include <algorithm>
#include <numeric>

namespace zepu::screens {

using platform::winColor;

GridSortProxy::GridSortProxy(QObject* parent) : QAbstractProxyModel(parent) {}

void GridSortProxy::setSnapshot(GridSnapshot* snapshot) {
    beginResetModel();
    // Drops every connection from the earlier snapshot to this proxy before the new ones are made,
    // so a snapshot passed twice does not deliver each signal twice.
    if (snapshot_) disconnect(snapshot_, nullptr, this, nullptr);
    snapshot_ = snapshot;
    QAbstractProxyModel::setSourceModel(snapshot);
    connect(snapshot, &QAbstractItemModel::modelAboutToBeReset, this, &GridSortProxy::aboutToReset);
    connect(snapshot, &QAbstractItemModel::modelReset, this, &GridSortProxy::reset);
    connect(snapshot, &QAbstractItemModel::rowsAboutToBeInserted, this, &GridSortProxy::aboutToAppend);
    connect(snapshot, &QAbstractItemModel::rowsInserted, this, &GridSortProxy::appended);
    // A new column set starts without sort keys.
    keys_.clear();
    sortRows();
    endResetModel();
}

void GridSortProxy::aboutToReset() {
    // Opened when the snapshot's reset starts and closed by reset() once order_ is rebuilt, so the
    // view never reads the old order against new rows.
    beginResetModel();
}

void GridSortProxy::reset() {
    // A new search keeps the sort the titles show.
    QList<Key> kept;
    // Keys past the new column count are dropped, so sortFields and fieldOfColumn only see
    // existing columns: keys on columns 2 and 5 over four columns keep only column 2.
    for (const Key& k : keys_)
        if (k.column < snapshot_->columnCount()) kept << k;
    keys_ = kept;
    sortRows();
    endResetModel();
}

// The rest of a staged load arrives below the rows shown: unsorted, they keep their places; sorted,
// the order is made again over every row.
void GridSortProxy::aboutToAppend(const QModelIndex&, int first, int last) {
    // Unsorted, the order is the identity, so the snapshot's first..last are also the proxy's
    // rows.
    if (keys_.isEmpty())
        beginInsertRows({}, first, last);
    else
        beginResetModel();
}

void GridSortProxy::appended() {
    // The flag picks the end call that matches the begin made in aboutToAppend.
    const bool sorted = !keys_.isEmpty();
    sortRows();
    if (sorted)
        endResetModel();
    else
        endInsertRows();
}

void GridSortProxy::sortRows() {
    const int n = snapshot_ ? snapshot_->rowCount() : 0;
    order_.resize(static_cast<size_t>(n));
    // Starts from the identity, so with no keys the rows stay in the query's order.
    std::iota(order_.begin(), order_.end(), 0);
    if (!keys_.isEmpty()) {
        struct FieldKey {
            int field;
            bool descending;
        };
        std::vector<FieldKey> fields;
        for (const Key& k : keys_) {
            const int f = snapshot_->fieldOfColumn(k.column);
            // A column with no field (-1) takes no part in the sort.
            if (f >= 0) fields.push_back({f, k.descending});
        }
        // Each key decides only where the keys before it tie, and the stable sort keeps the
        // query's order among rows tied on all of them.
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            for (const FieldKey& k : fields) {
                const int c = snapshot_->compare(a, b, k.field);
                if (c != 0) return k.descending ? c > 0 : c < 0;
            }
            return false;
        });
    }
    // The inverse permutation: order_ {2, 0, 1} gives inverse_ {1, 2, 0}.
    inverse_.assign(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        inverse_[static_cast<size_t>(order_[static_cast<size_t>(i)])] = i;
}

void GridSortProxy::cycle(int column) {
    if (!snapshot_ || column < 0 || column >= snapshot_->columnCount()) return;
    // A reset, since any row may move; the other keys keep their places when one is removed.
    beginResetModel();
    const auto at =
        std::find_if(keys_.begin(), keys_.end(), [column](const Key& k) { return k.column == column; });
    if (at == keys_.end())
        keys_.append({column, false});
    else if (!at->descending)
        at->descending = true;
    else
        keys_.erase(at); // the whole key, whatever other keys' names contain
    sortRows();
    endResetModel();
    // Every title is redrawn, since the arrows of the clicked column change.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

GridSortProxy::Mark GridSortProxy::mark(int column) const {
    for (const Key& k : keys_)
        if (k.column == column) return k.descending ? Mark::Descending : Mark::Ascending;
    return Mark::None;
}

QStringList GridSortProxy::sortFields() const {
    QStringList out;
    for (const Key& k : keys_)
        out << snapshot_->columns().at(k.column).field;
    return out;
}

QStringList GridSortProxy::descendingFields() const {
    QStringList out;
    for (const Key& k : keys_)
        if (k.descending) out << snapshot_->columns().at(k.column).field;
    return out;
}

int GridSortProxy::sourceRow(int proxyRow) const {
    // Out of range gives -1, which mapToSource turns into an invalid snapshot index.
    return proxyRow >= 0 && proxyRow < static_cast<int>(order_.size()) ? order_[static_cast<size_t>(proxyRow)]
                                                                       : -1;
}

int GridSortProxy::proxyRow(int sourceRow) const {
    return sourceRow >= 0 && sourceRow < static_cast<int>(inverse_.size())
               ? inverse_[static_cast<size_t>(sourceRow)]
               : -1;
}

QModelIndex GridSortProxy::index(int row, int column, const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return {};
    return createIndex(row, column);
}

QModelIndex GridSortProxy::parent(const QModelIndex&) const {
    return {};
}

int GridSortProxy::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(order_.size());
}

int GridSortProxy::columnCount(const QModelIndex& parent) const {
    return parent.isValid() || !snapshot_ ? 0 : snapshot_->columnCount();
}

QModelIndex GridSortProxy::mapToSource(const QModelIndex& proxyIndex) const {
    if (!proxyIndex.isValid() || !snapshot_) return {};
    return snapshot_->index(sourceRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex GridSortProxy::mapFromSource(const QModelIndex& sourceIndex) const {
    if (!sourceIndex.isValid()) return {};
    return index(proxyRow(sourceIndex.row()), sourceIndex.column());
}

QVariant GridSortProxy::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !snapshot_) return {};
    if (role != Qt::BackgroundRole && role != Qt::ForegroundRole && role != PaintedRole)
        return QAbstractProxyModel::data(index, role);

    const GridColumn& column = snapshot_->columns().at(index.column());
    // The record number counts from 1 in the order shown: even rows are white with window text,
    // whatever the cell's state.
    const bool even = (index.row() + 1) % 2 == 0;
    // Shown row 0 is record 1, odd, and takes the column's colour; shown row 1 is record 2 and is
    // white.
    unsigned background = even ? platform::WinColors::clWhite : column.colour;
    QVariant foreground; // window text
    int painted = even ? (PaintedBackground | PaintedText) : (textOnEveryRow_ ? PaintedText : 0);

    // The kind is read from the snapshot row behind the shown row, so colours move with their rows
    // when sorted.
    const int src = sourceRow(index.row());
    if (column.colouring == GridColouring::RecordKind) {
        const qint64 kind = snapshot_->value(src, column.field).toLongLong();
        if (kind == 1) foreground = winColor(16711680);
        if (kind == 2) foreground = winColor(255);
        // Only kinds 1 and 2 set a text colour; other kinds keep the window text and the stripe's
        // flags.
        if (kind == 1 || kind == 2) painted |= PaintedText;
    } else if (column.colouring == GridColouring::LogKind) {
        const qint64 kind = snapshot_->value(src, column.field).toLongLong();
        switch (kind) {
        case 10:
            background = 15780518;
            foreground = winColor(16777215);
            break;
        case 21:
            background = 15793151;
            foreground = winColor(0);
            break;
        case 22:
            background = 12639424;
            foreground = winColor(0);
            break;
        case 30:
            background = 255;
            foreground = winColor(16777215);
            break;
        default:
            break;
        }
        // Only these four kinds replace both colours and claim them over the selection.
        if (kind == 10 || kind == 21 || kind == 22 || kind == 30) painted |= PaintedBackground | PaintedText;
    }
    if (role == PaintedRole) return painted;
    if (role == Qt::BackgroundRole) return winColor(background);
    // An empty foreground leaves the view's own text colour.
    return foreground;
}

QVariant GridSortProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!snapshot_) return {};
    QVariant v = snapshot_->headerData(section, orientation, role);
    // Only the horizontal display title gets the arrow; other roles pass through unchanged.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (mark(section)) {
        case Mark::Ascending:
            return v.toString() + QStringLiteral("▲");
        case Mark::Descending:
            return v.toString() + QStringLiteral("▼");
        case Mark::None:
            break;
        }
    }
    return v;
}

} // namespace zepu::screens
