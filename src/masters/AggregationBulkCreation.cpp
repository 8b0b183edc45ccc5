#include "masters/AggregationBulkCreation.h"

#include "data/AccountClass.h"
#include "data/DataModule.h"
#include "data/StatementPlaces.h"
#include "data/TableStore.h"
#include "data/Tables.h"
#include "data/Transaction.h"
#include "platform/AppError.h"

#include <QSqlQuery>

namespace zepu::masters {

using data::DataModule;
using data::TableStore;

namespace {
QList<QVariantList> settingKeys() {
    QSqlQuery q = DataModule::instance().exec(
        QStringLiteral("SELECT AFSKC,AFKMC,AFHKC FROM ASTSA ORDER BY AFSKC,AFKMC,AFHKC"));
    QList<QVariantList> keys;
    while (q.next())
        keys << QVariantList{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
    return keys;
}

// srLOGCRT: a history row of `logKind` for every setting now stored.
int writeHistoryOfAll(const TableStore& store, int logKind, const QDateTime& now) {
    const QList<QVariantList> keys = settingKeys();
    for (const QVariantList& key : keys)
        store.writeHistory(key, logKind, now);
    return static_cast<int>(keys.size());
}
} // namespace

BulkCreationCount createAggregationSettings(const QDateTime& now) {
    return withMessage(QStringLiteral("[035]一括レコードのファイル追加に失敗しました"), [&] {
        DataModule& dml = DataModule::instance();
        data::Transaction transaction(dml);
        // Every account is mapped before anything is deleted, so a class without a statement code
        // leaves the settings as they were.
        QList<QVariantList> rows;
        QSqlQuery accounts =
            dml.exec(QStringLiteral("SELECT ABKMC,ABHKC,ABKBN FROM AKMKA ORDER BY ABKMC,ABHKC"));
        while (accounts.next()) {
            const qint64 account = accounts.value(0).toLongLong();
            const qint64 subAccount = accounts.value(1).toLongLong();
            const int accountClass = accounts.value(2).toInt();
            const int code = data::AccountClass::statementCode(accountClass);
            if (code == 0)
                throw AppError(
                    QStringLiteral(
                        "科目 %1-%2 の科目区分 %3 には集計コードがありません。科目マスターの科目区分を1～6にして下さい")
                        .arg(account, 4, 10, QLatin1Char('0'))
                        .arg(subAccount, 3, 10, QLatin1Char('0'))
                        .arg(accountClass));
            // A household account has one place on the statements, 事業主貸, and gets it; a setting
            // of its class's statement would only be ignored by the run.
            if (data::AccountClass::isDrawings(static_cast<int>(account), accountClass))
                rows << QVariantList{data::statementPlaces::balanceSheetCode,
                                     account,
                                     subAccount,
                                     QStringLiteral("A"),
                                     data::statementPlaces::drawings.row,
                                     data::statementPlaces::drawings.column};
            else
                rows << QVariantList{code, account, subAccount, QStringLiteral("A"), 0, 0};
        }
        data::TableSpec table = data::tables::aggregationSettings();
        table.messages.historyCode = QStringLiteral("[016]"); // the bulk creation's own number
        const TableStore store(table);
        BulkCreationCount count;
        count.removed = writeHistoryOfAll(store, data::Deleted, now);
        dml.exec(QStringLiteral("DELETE FROM ASTSA"));
        for (const QVariantList& row : std::as_const(rows))
            store.insert(row);
        count.created = writeHistoryOfAll(store, data::Added, now);
        transaction.commit();
        return count;
    });
}

} // namespace zepu::masters
