/*
 * Clears the working tables through a fixed list of steps inside one transaction, each step with
 * its own status text and numbered failure message. clearWorkingData walks the list in order, runs
 * each step's DELETE statements in turn, and commits only after every step has run.
 */
#include "maintenance/DataInitialiser.h"

#include "data/DataModule.h"
#include "data/Transaction.h"
#include "platform/AppError.h"

namespace zepu::maintenance {

namespace {

struct ClearStep {
    const char* status;         // shown on the message line while the step runs
    QList<const char*> deletes; // in this order
    const char* failure;        // its numbered message
};

// Built once on first use; the list order is both the order of the clear and the order of its
// status texts.
const QList<ClearStep>& clearSteps() {
    static const QList<ClearStep> steps = {
        {"会計単位マスター初期化中です",
         {"DELETE FROM AKTNA"},
         "[201]会計単位マスター初期化時にエラーが発生しました"},
        {"仕訳辞書マスター初期化中です",
         {"DELETE FROM ASWJA"},
         "[202]仕訳辞書マスター初期化時にエラーが発生しました"},
        {"摘要辞書マスター初期化中です",
         {"DELETE FROM ATKJA"},
         "[203]摘要辞書マスター初期化時にエラーが発生しました"},
        {"科目残高ファイル初期化中です",
         {"DELETE FROM AKMZA"},
         "[204]科目残高ファイル初期化時にエラーが発生しました"},
        {"会計データ初期化中です", {"DELETE FROM AKAIA"}, "[205]会計データ初期化時にエラーが発生しました"},
        // Only the voucher counters: the processing year (type 1) and the basic information (type 3) stay.
        {"コントロールファイル初期化中です",
         {"DELETE FROM ACN1A\nWHERE AGTYP=2"},
         "[206]コントロールファイル初期化時にエラーが発生しました"},
        {"ログ(履歴)ファイル初期化中です",
         {"DELETE FROM CKTNA", "DELETE FROM CSWJA", "DELETE FROM CTKJA", "DELETE FROM CKMZA",
          "DELETE FROM CCN1A", "DELETE FROM CKAIA"},
         "[207]ログ(履歴)ファイル初期化時にエラーが発生しました"},
    };
    return steps;
}

} // namespace

bool DataInitialiser::clearWorkingData(data::DataModule& dml,
                                       const std::function<void(const QString&)>& stepStarts,
                                       const std::function<bool()>& first) {
    return withMessage(QStringLiteral("[101]データの初期化時にエラーが発生しました"), [&] {
        data::Transaction transaction(dml);
        // The transaction already exists here, so first runs under it; answering false leaves
        // before commit, so nothing is cleared.
        if (first && !first()) return false;
        for (const ClearStep& step : clearSteps()) {
            if (stepStarts) stepStarts(QString::fromUtf8(step.status));
            // The message is set per step, so a failing statement reports its own step's number
            // inside the outer [101] message.
            withMessage(QString::fromUtf8(step.failure), [&] {
                for (const char* statement : step.deletes)
                    dml.exec(QString::fromUtf8(statement));
            });
        }
        transaction.commit();
        return true;
    });
}

} // namespace zepu::maintenance
