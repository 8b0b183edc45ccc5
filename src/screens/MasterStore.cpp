#include "screens/MasterStore.h"

#include "data/Settings.h"
#include "platform/AppError.h"

#include <QSqlRecord>
#include <QStringList>

namespace zepu::screens {

using data::MasterDML;
using Q = data::MasterDML::Query;

namespace {
QString placeholders(qsizetype n) {
    QStringList p;
    for (qsizetype i = 0; i < n; ++i) p << QStringLiteral("?");
    return p.join(QLatin1Char(','));
}
} // namespace

MasterStore::MasterStore(TableSpec table) : spec_(std::move(table)) {}

QString MasterStore::keyCondition() const {
    QStringList parts;
    for (int i = 0; i < spec_.keyCount; ++i) parts << spec_.columns.at(i).name + QStringLiteral("=?");
    return parts.join(QStringLiteral(" AND "));
}

std::optional<QVariantList> MasterStore::read(const QVariantList& key, Q query) const {
    QStringList cols;
    for (const ColumnSpec& c : spec_.columns) cols << c.name;
    QSqlQuery& q = MasterDML::instance().run(
        query, QStringLiteral("SELECT %1 FROM %2 WHERE (%3)").arg(cols.join(QLatin1Char(',')), spec_.sFILE1, keyCondition()),
        key.mid(0, spec_.keyCount));
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    QVariantList row;
    for (qsizetype i = 0; i < spec_.columns.size(); ++i) {
        const QVariant v = q.value(static_cast<int>(i));
        row << (spec_.columns.at(i).text ? QVariant(v.toString()) : QVariant(v.toLongLong()));
    }
    q.finish();
    return row;
}

void MasterStore::insert(const QVariantList& row) const {
    MasterDML::instance().run(Q::SQLQRY1,
                              QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(spec_.sFILE1, placeholders(row.size())), row);
}

void MasterStore::update(const QVariantList& row) const {
    QStringList sets;
    for (const ColumnSpec& c : spec_.columns) sets << c.name + QStringLiteral("=?");
    QVariantList values = row;
    values += row.mid(0, spec_.keyCount);
    MasterDML::instance().run(
        Q::SQLQRY1, QStringLiteral("UPDATE %1 SET %2 WHERE (%3)").arg(spec_.sFILE1, sets.join(QLatin1Char(',')), keyCondition()),
        values);
}

void MasterStore::remove(const QVariantList& key) const {
    MasterDML::instance().run(Q::SQLQRY1, QStringLiteral("DELETE FROM %1 WHERE (%2)").arg(spec_.sFILE1, keyCondition()),
                              key.mid(0, spec_.keyCount));
}

void MasterStore::srLOGFIL(const QVariantList& key, int logKind, const QDateTime& now) const {
    withMessage(QStringLiteral("[014]ログファイルの追加に失敗しました(%1)").arg(logKind), [&] {
        const auto row = read(key, Q::SQLQRY1);
        if (!row) return;
        QVariantList values = *row;
        values << logKind << data::Settings::shared().sINIWSID << now.date().toString(QStringLiteral("yyyyMMdd")).toInt()
               << now.time().toString(QStringLiteral("HHmmss")).toInt();
        MasterDML::instance().run(
            Q::SQLQRY2, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(spec_.sFILE8, placeholders(values.size())), values);
    });
}

std::optional<QVariantList> MasterStore::neighbour(const QVariantList& key, bool forward) const {
    // Row values compare column by column, which is the order of the zero-padded key texts.
    QStringList keyCols;
    for (int i = 0; i < spec_.keyCount; ++i) keyCols << spec_.columns.at(i).name;
    const QString tuple = QLatin1Char('(') + keyCols.join(QLatin1Char(',')) + QLatin1Char(')');
    QStringList order;
    for (const QString& c : keyCols) order << c + (forward ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 %4 (%5) ORDER BY %6 LIMIT 2")
                            .arg(keyCols.join(QLatin1Char(',')), spec_.sFILE1, tuple,
                                 forward ? QStringLiteral(">") : QStringLiteral("<"), placeholders(spec_.keyCount),
                                 order.join(QLatin1Char(',')));
    QSqlQuery& q = MasterDML::instance().run(Q::SQLQRY1, sql, key.mid(0, spec_.keyCount));
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    QVariantList found;
    for (int i = 0; i < spec_.keyCount; ++i) found << q.value(i).toLongLong();
    q.finish();
    return found;
}

} // namespace zepu::screens
