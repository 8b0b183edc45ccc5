#pragma once

// Reading and driving the grid and the condition rows of a list or of the code search dialog.
// Header-only, so the support library needs no screens: the tests of the screens, the journal and the
// masters include it.

#include "screens/GridConditionPanel.h"
#include "screens/GridDialog.h"
#include "screens/GridSnapshot.h"
#include "screens/GridSortProxy.h"
#include "screens/GridView.h"
#include "support/Keys.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

namespace zepu::test {

// The row's fields joined by "/".
inline QString rowKey(const screens::GridView* g, int sourceRow, const QStringList& fields) {
    QStringList parts;
    for (const QString& f : fields)
        parts << g->snapshot()->text(sourceRow, f);
    return parts.join(QLatin1Char('/'));
}

// The keys of the rows in the order shown, joined by ";".
inline QString listedKeys(const screens::GridView* g, const QStringList& fields) {
    QStringList keys;
    for (int r = 0; r < g->proxy()->rowCount(); ++r)
        keys << rowKey(g, g->proxy()->sourceRow(r), fields);
    return keys.join(QLatin1Char(';'));
}

inline QString currentKey(const screens::GridView* g, const QStringList& fields) {
    return g->currentSourceRow() < 0 ? QString() : rowKey(g, g->currentSourceRow(), fields);
}

inline int rowOf(const screens::GridView* g, const QString& key, const QStringList& fields) {
    for (int r = 0; r < g->proxy()->rowCount(); ++r)
        if (rowKey(g, g->proxy()->sourceRow(r), fields) == key) return r;
    return -1;
}

inline void clickRow(screens::GridView* g, int proxyRow) {
    const QModelIndex index = g->model()->index(proxyRow, 0);
    g->scrollTo(index);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(index).center());
}

// The cell as the grid shows it.
inline QString cellText(const screens::GridView* g, int proxyRow, const QString& caption) {
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->snapshot()->columns().at(c).caption == caption)
            return g->model()->index(proxyRow, c).data().toString();
    return QStringLiteral("<no column>");
}

inline QVariant cellRole(const screens::GridView* g, int proxyRow, const QString& caption, int role) {
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->snapshot()->columns().at(c).caption == caption)
            return g->model()->index(proxyRow, c).data(role);
    return {};
}

// "column=value|column=value|column=value" of the three condition rows.
inline QString conditionRows(const screens::GridConditionPanel* p) {
    QStringList out;
    for (int r = 0; r < 3; ++r)
        out << p->columnList(r)->currentText() + QLatin1Char('=') + p->valueField(r)->text();
    return out.join(QLatin1Char('|'));
}

// Chooses the row's column, clicks its operator button round to `op` and types the value.
inline void setCondition(screens::GridConditionPanel* p, int row, const QString& column, const QString& op,
                         const QString& value) {
    p->setRow(row, column, QString());
    while (p->operatorButton(row)->text() != op)
        QTest::mouseClick(p->operatorButton(row), Qt::LeftButton);
    retype(p->valueField(row), value);
}

// Runs `act` on the modal window that the next call opens (a list's code search dialog, a list or a
// search shown by its typed call), once it is up.
inline void onModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        activate(w);
        act(w);
    });
}

// In the code search that opens next, clicks the row whose cell under `column` reads `value`, or
// leaves it with F12 when none does.
inline void pickInSearch(const QString& column, const QString& value) {
    onModal([column, value](QWidget* dialog) {
        auto* grid = dialog->findChild<screens::GridView*>();
        for (int r = 0; r < grid->proxy()->rowCount(); ++r)
            if (cellText(grid, r, column).trimmed() == value) return clickRow(grid, r);
        QTest::keyClick(dialog, Qt::Key_F12);
    });
}

// Presses the condition row's F1 and, in the code search that opens, notes the current row, types
// the rows given (column, operator and value for each, from row 1 on), searches and goes back with
// F12: "current@listed", each row's fields joined by "/".
inline QString searchFromCondition(screens::GridConditionPanel* panel, int row, const QStringList& typed,
                                   const QStringList& fields) {
    QString seen = QStringLiteral("<no search>");
    onModal([&](QWidget* w) {
        auto* search = static_cast<screens::GridDialog*>(w);
        seen = currentKey(search->grid(), fields) + QLatin1Char('@');
        for (int r = 0; r * 3 + 2 < typed.size(); ++r)
            setCondition(search->conditions(), r, typed[r * 3], typed[r * 3 + 1], typed[r * 3 + 2]);
        press(w, Qt::Key_F5);
        seen += listedKeys(search->grid(), fields);
        press(w, Qt::Key_F12);
    });
    QTest::mouseClick(panel->f1Button(row), Qt::LeftButton);
    return seen;
}

} // namespace zepu::test
