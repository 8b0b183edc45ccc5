/*
 * Looks up the display names of codes, each with one parameterised SELECT on the current
 * DataModule's connection that reads the first column of the first row. The lookups with a fixed
 * width pass that text through fitColumn, while nameOf and its two users return it as stored. A
 * missing row gives nothing at every level, and a failing statement throws AppError from
 * DataModule.
 */
#include "data/CodeNames.h"

#include "data/DataModule.h"
#include "platform/AppError.h"
#include "platform/TextCodec.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace zepu::data::CodeNames {

namespace {

// Only the first row is read, so duplicate keys yield whichever row SQLite returns first.
std::optional<QString> firstText(const QString& sql, const QVariantList& values) {
    QSqlQuery q = DataModule::instance().execForward(sql, values);
    if (!q.next()) return std::nullopt;
    return q.value(0).toString();
}

// Nothing stays nothing, so a missing row is never shown as an empty name.
std::optional<QString> fitted(const std::optional<QString>& text, int width) {
    if (!text) return std::nullopt;
    return platform::TextCodec::fitColumn(*text, width);
}

} // namespace

std::optional<QString> unitName(int unit) {
    return fitted(firstText(QStringLiteral("SELECT AATNM FROM AKTNA WHERE AATAN=?"), {unit}), 60);
}

// Name and class come from a single query, so both always describe the same row.
std::optional<Account> account(int account, int subAccount) {
    QSqlQuery q = DataModule::instance().execForward(
        QStringLiteral("SELECT ABKNM,ABKBN FROM AKMKA WHERE ABKMC=? AND ABHKC=?"), {account, subAccount});
    if (!q.next()) return std::nullopt;
    return Account{platform::TextCodec::fitColumn(q.value(0).toString(), 30), q.value(1).toInt()};
}

// Goes through account() so that the name is fitted exactly as there, and the class is dropped.
std::optional<QString> accountName(int account, int subAccount) {
    const auto row = CodeNames::account(account, subAccount);
    if (!row) return std::nullopt;
    return row->name;
}

std::optional<QString> description(int unit, int code) {
    return fitted(
        firstText(QStringLiteral("SELECT ADTKY FROM ATKJA WHERE ADTAN=? AND ADTKC=?"), {unit, code}), 50);
}

std::optional<QString> taxShortName(int taxCode) {
    return fitted(firstText(QStringLiteral("SELECT AHZRN FROM AZEIA WHERE AHZRC=?"), {taxCode}), 4);
}

// ACRKB=0 and ACGYO=0 select only the entry's header row, never its lines.
std::optional<QString> dictionaryEntryName(int unit, int code, int subCode) {
    return fitted(
        firstText(
            QStringLiteral(
                "SELECT ACTKY FROM ASWJA WHERE ACTAN=? AND ACSWC=? AND ACSHC=? AND ACRKB=0 AND ACGYO=0"),
            {unit, code, subCode}),
        50);
}

std::optional<QString> nameOf(int kind, qint64 code, const QString& column) {
    // The column comes from the program's own declarations; anything else never reaches SQL.
    static const QRegularExpression nameColumn(QStringLiteral("^AIJ(0[1-9]|1[0-9]|20|27|38)$"));
    // The column is spliced into the SQL text by arg, since a column name cannot be bound. This
    // pattern is the only thing keeping other text out: it admits AIJ01 to AIJ20, AIJ27 and AIJ38.
    if (!nameColumn.match(column).hasMatch())
        throw AppError(QStringLiteral("名称の項目 %1 はありません").arg(column));
    return firstText(QStringLiteral("SELECT %1 FROM ANAMA WHERE (AIKBN=?) AND (AICOD=?)").arg(column),
                     {kind, code});
}

// Any existing row counts, because firstText returns a value whenever a row is found, whatever
// AIJ01 holds.
bool hasName(int kind, qint64 code) {
    return nameOf(kind, code, QStringLiteral("AIJ01")).has_value();
}

std::optional<QString> statementName(int code) {
    return nameOf(3, code, QStringLiteral("AIJ05"));
}

} // namespace zepu::data::CodeNames
