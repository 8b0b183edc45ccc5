#include "reports/ReportRange.h"

#include "data/DataModule.h"
#include "data/Transaction.h"
#include "platform/AppError.h"

namespace zepu::reports {

void rebuildReportRange(const ReportRangeRequest& r) {
    data::DataModule& dml = data::DataModule::instance();
    withMessage(QStringLiteral("[101]印刷ＫＥＹファイル作成時にエラーが発生しました"), [&] {
        // One statement per rebuild in one transaction: a failure leaves the last complete table.
        data::Transaction transaction(dml, data::Transaction::Writes::ProgramTablesOnly);
        withMessage(QStringLiteral("[201]会計データを取得時にエラーが発生しました"),
                    [&] { dml.exec(QStringLiteral("DELETE FROM WAZ1010A")); });
        QString sql = QStringLiteral("INSERT INTO WAZ1010A (WANEN,WATAN,WAKMC,WAHKC,WAJTC) "
                                     "SELECT ?,AATAN,ABKMC,ABHKC,'A' FROM AKTNA CROSS JOIN AKMKA WHERE 1=1");
        QVariantList values{r.year};
        if (r.unit.applies()) {
            sql += QStringLiteral(" AND AATAN>=? AND AATAN<=?");
            values << r.unit.from << r.unit.to;
        }
        if (r.account.applies()) {
            sql += QStringLiteral(" AND ABKMC>=? AND ABKMC<=?");
            values << r.account.from << r.account.to;
            if (r.sub.applies()) {
                sql += QStringLiteral(" AND ABHKC>=? AND ABHKC<=?");
                values << r.sub.from << r.sub.to;
            }
        }
        sql += QStringLiteral(" ORDER BY AATAN,ABKMC,ABHKC");
        dml.exec(sql, values);
        transaction.commit();
    });
}

void ensureReportIndexes() {
    withMessage(QStringLiteral("[201]会計データを取得時にエラーが発生しました"), [] {
        data::DataModule& dml = data::DataModule::instance();
        dml.exec(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS AKAIA_LEDGER ON AKAIA (AKNEN,AKTAN,AKKMC,AKHKC,AKYMD,AKTNO,AKRKB,AKGYO)"));
        // On the connection's own copy of the work table, which the statements read; the file's
        // table is left as it is.
        dml.exec(QStringLiteral(
            "CREATE UNIQUE INDEX IF NOT EXISTS temp.WAZ1010A_KEY ON WAZ1010A (WANEN,WATAN,WAKMC,WAHKC)"));
        dml.exec(QStringLiteral(
            "CREATE INDEX IF NOT EXISTS AKAIA_SUM ON AKAIA (AKNEN,AKTAN,AKKMC,AKHKC,AKRKB,AKKIN,AKYMD)"));
        // The account index of earlier databases, without the date: AKAIA_SUM serves its statements.
        dml.exec(QStringLiteral("DROP INDEX IF EXISTS AKAIA_KMC"));
    });
}

} // namespace zepu::reports
