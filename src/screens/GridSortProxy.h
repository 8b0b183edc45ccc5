#pragma once

#include <QAbstractProxyModel>
#include <QList>
#include <QStringList>
#include <vector>

namespace zepu::screens {

class GridSnapshot;

// The grid's order over a snapshot: the title-click sort with several keys, and the row colours,
// which follow the order shown (alternate rows, record kinds, log kinds).
class GridSortProxy : public QAbstractProxyModel {
    Q_OBJECT
public:
    enum class Mark { None, Ascending, Descending };
    // Which of a cell's colours the row painting sets itself (PaintedRole, an int of these flags):
    // those hold on the selected cell too; the others give way to the selection's colours.
    enum Painted { PaintedBackground = 1, PaintedText = 2 };
    static constexpr int PaintedRole = Qt::UserRole + 1;

    explicit GridSortProxy(QObject* parent = nullptr);

    void setSnapshot(GridSnapshot* snapshot);
    // The code search dialog's variant of the stripes: window-text letters on every row.
    void setTextPaintedOnEveryRow(bool on) { textOnEveryRow_ = on; }
    GridSnapshot* snapshot() const { return snapshot_; }

    // A title click on the column: unsorted becomes the last key ascending, ascending turns
    // descending, descending leaves the keys. The first column clicked is the major key.
    void cycle(int column);
    Mark mark(int column) const;
    // The sort keys by field, in key order, and those of them that sort descending.
    QStringList sortFields() const;
    QStringList descendingFields() const;

    int sourceRow(int proxyRow) const;
    int proxyRow(int sourceRow) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Key {
        int column;
        bool descending;
    };
    void sortRows();
    void aboutToReset();
    void reset();
    void aboutToAppend(const QModelIndex& parent, int first, int last);
    void appended();

    GridSnapshot* snapshot_ = nullptr;
    QList<Key> keys_;
    std::vector<int> order_;   // proxy row -> source row
    std::vector<int> inverse_; // source row -> proxy row
    bool textOnEveryRow_ = false;
};

} // namespace zepu::screens
