#pragma once

#include "screens/GridDeclaration.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>

namespace zepu::screens {

// A statement text with the values bound to its "?" in order.
struct BoundSql {
    QString text;
    QVariantList values;
    bool isEmpty() const { return text.isEmpty(); }
};

// What the user typed into the three condition rows of a list or of the code search dialog.
struct ConditionInput {
    QString column; // caption chosen in the row's column list, or empty
    QString op = QStringLiteral("=");
    QString value;
};
struct ConditionRows {
    std::array<ConditionInput, 3> rows;
    QString joiner1 = QStringLiteral("AND"); // before row 2
    QString joiner2 = QStringLiteral("AND"); // before row 3
};

// A row turned into its parts: SQL column, operator, the value to bind, and the column attribute.
struct CollectedCondition {
    bool collected = false;
    QString sqlColumn;
    QString op;
    QVariant value;
    ColumnAttribute attribute;
};
using CollectedConditions = std::array<CollectedCondition, 3>;

struct ConditionFailure {
    int row; // 0 to 2
    QString message;
};

// The condition rows as the lists and the code search dialog use them. Columns and operators come only
// from the declaration and the six fixed operators; values are always bound, never part of the text.
namespace GridConditions {

const QStringList& operators(); // "=", ">=", "<=", "<", ">", "<>"
QString nextOperator(const QString& op);
QString nextJoiner(const QString& joiner);

// A plain decimal integer with an optional sign: no blanks, no "$1F".
bool isPlainInteger(const QString& text);
// Number of characters as typed (a character outside the BMP counts once).
int characterCount(const QString& text);

// Rows that have both a column and a value become conditions; a caption that names no column gives none.
CollectedConditions collect(const GridColumns& columns, const ConditionRows& input);

// The checks of the three values; every row is checked, each failure in row order.
QList<ConditionFailure> check(const ConditionRows& input, const CollectedConditions& collected);

// "(col op ?) AND (col op ?) OR (col op ?)"; empty when no row was collected.
BoundSql rowsSql(const CollectedConditions& collected, const ConditionRows& input);

// select + " WHERE (fixed) AND (rows) " + order; either condition may be empty. The user's rows stay in
// their own parentheses, so an OR among them never reaches past the fixed condition.
BoundSql compose(const QString& select, const BoundSql& fixed, const BoundSql& rows, const QString& order);

} // namespace GridConditions
} // namespace zepu::screens
