/*
 * Turns the three condition rows into bound SQL. collect maps each row's caption to its declared
 * column and prepares the value to bind. check tests the typed values against the attributes that
 * collect found for the same input. rowsSql joins the collected rows, and compose places them
 * after any fixed condition.
 */
#include "screens/GridConditions.h"

#include "platform/TextCodec.h"

#include <QRegularExpression>

namespace zepu::screens::GridConditions {

namespace {
// The half-width conversion works on at most this many characters; longer values fail the length
// check anyway, since no column is that long.
constexpr int kConversionLimit = 256;

const QString kRowNumbers[3] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};

bool isZero(const QString& v) {
    return isPlainInteger(v) && v.toLongLong() == 0;
}
} // namespace

const QStringList& operators() {
    static const QStringList ops = {QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<="),
                                    QStringLiteral("<"), QStringLiteral(">"),  QStringLiteral("<>")};
    return ops;
}

// An operator not in the list, even an empty one, starts again at "="; the last one wraps, so "<>"
// at index 5 gives (5 + 1) % 6 = 0, "=".
QString nextOperator(const QString& op) {
    const auto i = operators().indexOf(op);
    return operators().at(i < 0 ? 0 : (i + 1) % operators().size());
}

QString nextJoiner(const QString& joiner) {
    return joiner == QLatin1String("AND") ? QStringLiteral("OR") : QStringLiteral("AND");
}

bool isPlainInteger(const QString& text) {
    // At most 18 digits, so every match fits in a qint64 and toLongLong cannot overflow.
    static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]{1,18}$"));
    return re.match(text).hasMatch();
}

int characterCount(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair counts once, so "a" followed by one character outside the BMP has size
        // 3 but counts 2; a lone surrogate counts on its own.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        ++n;
    }
    return n;
}

CollectedConditions collect(const GridColumns& columns, const ConditionRows& input) {
    CollectedConditions out;
    for (int r = 0; r < 3; ++r) {
        const ConditionInput& row = input.rows[static_cast<size_t>(r)];
        // The first column with a matching caption is used; a row whose caption matches none stays
        // uncollected, adds no SQL, and gets a length limit of 0 in check.
        if (row.column.isEmpty() || row.value.isEmpty()) continue;
        const GridColumn* column = nullptr;
        for (const GridColumn& c : columns) {
            if (c.caption == row.column) {
                column = &c;
                break;
            }
        }
        if (!column) continue;
        CollectedCondition& part = out[static_cast<size_t>(r)];
        part.collected = true;
        part.sqlColumn = column->sqlColumn();
        part.attribute = column->columnAttribute();
        QString v = row.value;
        if (part.attribute.isDoubleByteText()) v = platform::TextCodec::toHalfWidth(v.left(kConversionLimit));
        // A Like column ignores the row's operator and matches the value as a prefix; the "%" is
        // added after the half-width conversion.
        if (column->match == MatchKind::Like) {
            v += QLatin1Char('%');
            part.op = QStringLiteral("LIKE");
        } else {
            part.op = operators().contains(row.op) ? row.op : QStringLiteral("=");
        }
        if (part.attribute.isInteger() && isPlainInteger(v))
            part.value = v.toLongLong();
        else if (part.attribute.isText())
            part.value = platform::TextCodec::toCp932Repertoire(v); // as the stored texts are
        else
            part.value = v;
    }
    return out;
}

QList<ConditionFailure> check(const ConditionRows& input, const CollectedConditions& collected) {
    QList<ConditionFailure> failures;
    for (int r = 0; r < 3; ++r) {
        const QString& v = input.rows[static_cast<size_t>(r)].value;
        const ColumnAttribute& a = collected[static_cast<size_t>(r)].attribute; // empty when not collected
        const int length = collected[static_cast<size_t>(r)].collected ? a.length : 0;
        const QString prefix = QStringLiteral("条件") + kRowNumbers[r];
        // An empty or zero value in row 1 or 2 fails only when the row below has a value, and it
        // skips the length and integer checks; row 3's empty value passes as 0 characters.
        if (r < 2 && (v.isEmpty() || isZero(v))) {
            if (!input.rows[static_cast<size_t>(r + 1)].value.isEmpty())
                failures.append({r, QStringLiteral("上から順番に入力下さい")});
            continue;
        }
        // An uncollected row has length 0, so any value typed there fails here with a limit of 0;
        // the integer test runs only on a value within the length.
        if (characterCount(v) > length)
            failures.append({r, prefix + QStringLiteral("が") + QString::number(length) +
                                    QStringLiteral("文字超えです")});
        else if (collected[static_cast<size_t>(r)].collected && a.isInteger() && !isPlainInteger(v))
            failures.append({r, prefix + QStringLiteral("は数値で入力下さい")});
    }
    return failures;
}

BoundSql rowsSql(const CollectedConditions& collected, const ConditionRows& input) {
    BoundSql out;
    // joiners[r] stands before row r but is written only after an earlier row, so a skipped row
    // hands over to the next row's joiner: rows 1 and 3 with joiner2 "OR" give "(a = ?) OR (c =
    // ?)". Anything but "OR" joins with AND.
    const QString joiners[3] = {QString(), input.joiner1, input.joiner2};
    for (int r = 0; r < 3; ++r) {
        const CollectedCondition& c = collected[static_cast<size_t>(r)];
        if (!c.collected) continue;
        if (!out.text.isEmpty())
            out.text += QLatin1Char(' ') +
                        (joiners[r] == QLatin1String("OR") ? QStringLiteral("OR") : QStringLiteral("AND")) +
                        QLatin1Char(' ');
        out.text += QLatin1Char('(') + c.sqlColumn + QLatin1Char(' ') + c.op + QStringLiteral(" ?)");
        out.values << c.value;
    }
    return out;
}

BoundSql compose(const QString& select, const BoundSql& fixed, const BoundSql& rows, const QString& order) {
    BoundSql out;
    out.text = select;
    // With both parts the values of the fixed condition are bound before the rows' values,
    // matching the text order; emptiness is judged on the text alone.
    if (!fixed.isEmpty()) {
        out.text += QStringLiteral(" WHERE (") + fixed.text + QLatin1Char(')');
        out.values << fixed.values;
    }
    if (!rows.isEmpty()) {
        out.text += (fixed.isEmpty() ? QStringLiteral(" WHERE (") : QStringLiteral(" AND (")) + rows.text +
                    QLatin1Char(')');
        out.values << rows.values;
    }
    if (!order.isEmpty()) out.text += QLatin1Char(' ') + order;
    return out;
}

} // namespace zepu::screens::GridConditions
