/*
 * Looks up the names shown beside unit, account and statement codes, one parameterized query each
 * through DataModule. firstText reads the first column of the first row, or returns nothing when
 * no row matches; the unit and account names are then trimmed and fitted by TextCodec, while the
 * statement name is returned as read.
 */
#include "masters/CodeNames.h"

#include "data/DataModule.h"
#include "platform/TextCodec.h"

#include <QSqlQuery>
#include <QVariant>

namespace zepu::masters {

namespace {
std::optional<QString> firstText(const QString& sql, const QVariantList& values) {
    QSqlQuery q = data::DataModule::instance().exec(sql, values);
    // Only the first row is read. A NULL column still gives a row, and so an empty string rather
    // than nothing.
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}
} // namespace

std::optional<QString> accountingUnitName(int unit) {
    const auto name = firstText(QStringLiteral("SELECT AATNM FROM AKTNA WHERE AATAN = ?"), {unit});
    if (!name) return std::nullopt;
    return platform::TextCodec::fitColumn(name->trimmed(), 60);
}

std::optional<QString> accountName(int account, int subAccount) {
    const auto name =
        firstText(QStringLiteral("SELECT ABKNM FROM AKMKA WHERE ABKMC = ? AND ABHKC = ?"), {account, subAccount});
    if (!name) return std::nullopt;
    return platform::TextCodec::fitColumn(name->trimmed(), 30);
}

std::optional<QString> statementName(int code) {
    return firstText(QStringLiteral("SELECT AIJ05 FROM ANAMA WHERE AIKBN = 3 AND AICOD = ?"), {code});
}

} // namespace zepu::masters
