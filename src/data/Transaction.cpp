#include "data/Transaction.h"

#include "platform/AppError.h"

#include <QSqlError>

namespace zepu::data {

namespace {
int depth = 0;
bool doomed = false;
} // namespace

Transaction::Transaction(DataModule& dml) : dml_(dml) {
    if (depth == 0) {
        QSqlDatabase db = dml_.database();
        if (!db.transaction()) throw AppError(db.lastError().text());
        outermost_ = true;
        doomed = false;
    }
    ++depth;
}

Transaction::~Transaction() {
    if (!done_) {
        --depth;
        if (outermost_) {
            dml_.database().rollback();
            doomed = false;
        } else {
            doomed = true;
        }
    }
}

void Transaction::commit() {
    if (done_) return;
    done_ = true;
    --depth;
    if (!outermost_) return;
    QSqlDatabase db = dml_.database();
    if (doomed) {
        db.rollback();
        doomed = false;
        throw AppError(QStringLiteral("更新を取り消しました"));
    }
    if (!db.commit()) {
        const QString text = db.lastError().text();
        db.rollback();
        throw AppError(text);
    }
}

} // namespace zepu::data
