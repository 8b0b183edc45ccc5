#pragma once

// Reading and driving the grid and the condition rows of a list or of the code search dialog.
// Header-only: the tests of the journal and of the masters include it.

#include "screens/GridConditionPanel.h"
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
    for (const QString& f : fields) parts << g->snapshot()->text(sourceRow, f);
    return parts.join(QLatin1Char('/'));
}

// The keys of the rows in the order shown, joined by ";".
inline QString listedKeys(const screens::GridView* g, const QStringList& fields) {
    QStringList keys;
    for (int r = 0; r < g->proxy()->rowCount(); ++r) keys << rowKey(g, g->proxy()->sourceRow(r), fields);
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
        if (g->snapshot()->columns().at(c).caption == caption) return g->model()->index(proxyRow, c).data().toString();
    return QStringLiteral("<no column>");
}

inline QVariant cellRole(const screens::GridView* g, int proxyRow, const QString& caption, int role) {
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->snapshot()->columns().at(c).caption == caption) return g->model()->index(proxyRow, c).data(role);
    return {};
}

// "column=value|column=value|column=value" of the three condition rows.
inline QString conditionRows(const screens::GridConditionPanel* p) {
    QStringList out;
    for (int r = 0; r < 3; ++r) out << p->columnList(r)->currentText() + QLatin1Char('=') + p->valueField(r)->text();
    return out.join(QLatin1Char('|'));
}

// Chooses the row's column, clicks its operator button round to `op` and types the value.
inline void setCondition(screens::GridConditionPanel* p, int row, const QString& column, const QString& op,
                         const QString& value) {
    p->setRow(row, column, QString());
    while (p->operatorButton(row)->text() != op) QTest::mouseClick(p->operatorButton(row), Qt::LeftButton);
    retype(p->valueField(row), value);
}

// Runs `act` on the modal window that the next call opens (a list's code search dialog, a list shown
// with exec), once it is up.
inline void onModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) return;
        activate(w);
        act(w);
    });
}

} // namespace zepu::test
