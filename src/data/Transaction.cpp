#include "data/Transaction.h"

#include "data/DatabaseError.h"
#include "platform/AppError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zepu::data {

namespace {
// The statement on a query of its own; false with the error's text in `failure` when it failed.
bool run(DataModule& dml, const QString& sql, QString* failure = nullptr, bool holdingWriteLock = false) {
    QSqlQuery q(dml.database());
    if (q.exec(sql)) return true;
    if (failure) *failure = databaseErrorText(q.lastError(), holdingWriteLock, dml.databasePath());
    return false;
}
} // namespace

Transaction::Transaction(DataModule& dml, Writes writes) : dml_(dml) {
    const bool writesFile = writes == Writes::File;
    if (dml_.transactionDepth_ == 0) {
        // IMMEDIATE takes the file's write lock now, waiting out the busy timeout while another
        // program writes. A deferred start would read under a shared lock and then be refused the
        // write lock at once, without any wait, since waiting there could deadlock. Temporary
        // tables need no lock on the file, so their actions begin deferred.
        QString failure;
        if (!run(dml_, writesFile ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN DEFERRED"),
                 &failure))
            throw AppError(failure);
        outermost_ = true;
        dml_.transactionDoomed_ = false;
        dml_.transactionWritesFile_ = writesFile;
    } else if (writesFile && !dml_.transactionWritesFile_) {
        throw AppError(QStringLiteral("作業ファイルだけの更新の中でデータファイルは更新できません"));
    }
    ++dml_.transactionDepth_;
}

Transaction::~Transaction() {
    if (!done_) {
        --dml_.transactionDepth_;
        if (outermost_) {
            run(dml_, QStringLiteral("ROLLBACK"));
            dml_.transactionDoomed_ = false;
        } else {
            dml_.transactionDoomed_ = true;
        }
    }
}

void Transaction::commit() {
    if (done_) return;
    done_ = true;
    --dml_.transactionDepth_;
    if (!outermost_) return;
    if (dml_.transactionDoomed_) {
        run(dml_, QStringLiteral("ROLLBACK"));
        dml_.transactionDoomed_ = false;
        throw AppError(QStringLiteral("更新を取り消しました"));
    }
    // A commit that writes the file waits for other programs' reads to end; past the busy timeout
    // it fails, and its text says the file is in use.
    QString failure;
    if (!run(dml_, QStringLiteral("COMMIT"), &failure, dml_.transactionWritesFile_)) {
        run(dml_, QStringLiteral("ROLLBACK"));
        throw AppError(failure);
    }
}

} // namespace zepu::data
