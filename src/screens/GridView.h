#pragma once

#include "screens/GridDeclaration.h"

#include <QTableView>
#include <QVariantList>
#include <QWidget>
#include <optional>
#include <utility>

class QToolButton;

namespace zepu::screens {

class GridSnapshot;
class GridSortProxy;

// The read-only grid of a list, of the code search dialog or of a screen: a snapshot of the query's
// result behind the sort proxy. A title click sorts; a click on a data cell, or Enter on the focused
// grid, reports the row (the current one for Enter). Out of the tab order, the grid is reached with
// Ctrl+Down when its rows can be picked; the arrow keys, PageUp, PageDown, Home and End move the
// current row, Tab leaves the grid.
class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(const QString& name, QWidget* parent);

    // Builds the columns: title, width, colour.
    void setColumns(const GridColumns& columns);
    GridSnapshot* snapshot() const { return snapshot_; }
    GridSortProxy* proxy() const { return proxy_; }

    // Makes the first row with these field values current and visible at the top; without such a
    // row the first row stays current. A row among those a staged load still reads becomes current
    // when they are in, unless another row was made current meanwhile.
    void locate(const QStringList& fields, const QVariantList& values);
    // The snapshot row of the current grid row, or -1.
    int currentSourceRow() const;
    void moveToRow(int proxyRow);

    // A title click (the sort of the column); public so that the keyboard-less tests and the
    // navigator use the same path as the mouse.
    void titleClicked(int column);
    // Whether a title click sorts; grids of work lines keep their lines in line order.
    void setTitleSortEnabled(bool enabled) { titleSort_ = enabled; }

signals:
    void rowClicked(int sourceRow);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void pick(const QModelIndex& index);

    GridSnapshot* snapshot_;
    GridSortProxy* proxy_;
    bool titleSort_ = true;
    std::optional<std::pair<QStringList, QVariantList>> locateLater_;
};

// The navigator under the code search dialog's condition panel: first, prior, next, last, refresh.
class GridNavigator : public QWidget {
    Q_OBJECT
public:
    GridNavigator(GridView* grid, QWidget* parent);
signals:
    void refreshRequested();

private:
    QToolButton* button(const QString& name, const QString& text);
    GridView* grid_;
};

} // namespace zepu::screens
