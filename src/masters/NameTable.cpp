/*
 * Reads one name column of an ANAMA row by kind and code. The column is checked against a pattern
 * before it is built into the SQL text. exists tests for a row by asking for its AIJ01 column.
 */
#include "masters/NameTable.h"

#include "data/DataModule.h"
#include "platform/AppError.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace zepu::masters::NameTable {

std::optional<QString> name(int kind, qint64 code, const QString& column) {
    // The column comes from the program's own declarations; anything else never reaches SQL.
    static const QRegularExpression nameColumn(QStringLiteral("^AIJ(0[1-9]|1[0-9]|20|27|38)$"));
    // The pattern admits AIJ01 to AIJ20, AIJ27 and AIJ38 in upper case only, so "AIJ5" or "aij05"
    // throws.
    if (!nameColumn.match(column).hasMatch()) throw AppError(QStringLiteral("名称の項目 %1 はありません").arg(column));
    QSqlQuery q = data::DataModule::instance().exec(
        QStringLiteral("SELECT %1 FROM ANAMA WHERE (AIKBN=?) AND (AICOD=?)").arg(column), {kind, code});
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

bool exists(int kind, qint64 code) { return name(kind, code, QStringLiteral("AIJ01")).has_value(); }

} // namespace zepu::masters::NameTable
