/*
 * Runs one of two backup batch scripts through the platform shell, then checks what it produced.
 * run keeps every output line and takes the backup folder from the script's own announcement line.
 * It accepts that folder only when it is an existing directory directly under the kind's backup
 * parent, named with the kind's prefix plus 14 digits. checkCopy then opens the ZEPU_DB file in
 * that folder on a separate read-only SQLite connection and compares it with the application's
 * open database. The first failure stops the chain and leaves its text in BackupResult::failure,
 * with succeeded still false.
 */
#include "maintenance/BackupRunner.h"

#include "data/DataModule.h"
#include "platform/InstallPaths.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

namespace zepu::maintenance {

using platform::InstallPaths;

namespace {

// The scripts name their folder on this line, just before their end line.
const QString kFolderLine = QStringLiteral("バックアップ先: ");

// canonicalFilePath gives an empty string for a path that does not exist, so that case falls back
// to the cleaned text; two spellings of one existing folder then compare equal.
QString canonical(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(path) : c;
}

QStringList tableNames(QSqlQuery& q) {
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

// Sorted by name, so QStringList's ordered comparison finds two lists equal only when they hold
// the same names.
const QString kTables = QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");

} // namespace

QString BackupRunner::batchFile(BackupKind kind) {
    return kind == BackupKind::Database ? QStringLiteral("C:\\@ZEPU\\@OBJ\\AS1010.BAT")
                                        : QStringLiteral("C:\\@ZEPU\\@OBJ\\ASA010.BAT");
}

// Whole-system backups are made beside the mapped install root, so their parent is the folder that
// holds the root.
QString BackupRunner::backupParent(BackupKind kind) {
    if (kind == BackupKind::Database) return InstallPaths::map(QStringLiteral("C:\\@ZEPU\\@OBJ\\@DB_Backup"));
    return QFileInfo(InstallPaths::map(QStringLiteral("C:\\@ZEPU"))).path();
}

// For the whole-system kind the prefix is the root's own folder name, so a backup's name is that
// name followed directly by the stamp.
QString BackupRunner::backupPrefix(BackupKind kind) {
    return kind == BackupKind::Database
               ? QStringLiteral("ZEPU_DB_")
               : QFileInfo(InstallPaths::map(QStringLiteral("C:\\@ZEPU"))).fileName();
}

BackupResult BackupRunner::run(BackupKind kind, const QStringList& arguments,
                               const std::function<void(const QString&)>& line) {
    BackupResult result;
    const int exitCode =
        platform::Shell::current().runBatchToEnd(batchFile(kind), arguments, [&](const QString& l) {
            // Each line is kept, checked for the announcement, then passed on; a later
            // announcement overwrites an earlier one, so the last one wins.
            result.output << l;
            if (l.startsWith(kFolderLine)) result.folder = l.mid(kFolderLine.size());
            if (line) line(l);
        });
    // A negative code is read as the script not having run at all, and a positive one as the
    // script ending with that code.
    if (exitCode != 0) {
        result.failure =
            exitCode < 0 ? QStringLiteral("バックアップの処理を実行できませんでした")
                         : QStringLiteral("バックアップの処理が終了コード %1 で終わりました").arg(exitCode);
        return result;
    }
    if (result.folder.isEmpty()) {
        result.failure = QStringLiteral("バックアップの処理がバックアップ先を知らせませんでした");
        return result;
    }
    // Only a folder of this kind's backups is checked: the line is the script's, not ours.
    const QFileInfo folder(result.folder);
    // Anchored at both ends: with prefix ZEPU_DB_, that prefix plus exactly 14 digits matches,
    // while 13 digits or any trailing text does not.
    const QRegularExpression name(
        QStringLiteral("^%1\\d{14}$").arg(QRegularExpression::escape(backupPrefix(kind))));
    // Both sides go through canonical, so a reported path spelled with other separators or through
    // a link still matches the parent.
    if (!folder.isDir() || canonical(folder.path()) != canonical(backupParent(kind)) ||
        !name.match(folder.fileName()).hasMatch()) {
        result.failure = QStringLiteral("%1 はバックアップのフォルダーではありません").arg(result.folder);
        return result;
    }
    // Both kinds are checked through the database file ZEPU_DB at the top of the reported folder.
    const QString problem = checkCopy(result.folder + QStringLiteral("/ZEPU_DB"));
    if (!problem.isEmpty()) {
        result.failure = problem;
        return result;
    }
    result.succeeded = true;
    return result;
}

QString BackupRunner::checkCopy(const QString& copyPath) {
    if (!QFileInfo(copyPath).isFile()) return QStringLiteral("%1 がありません").arg(copyPath);
    QStringList expected;
    {
        // The expected list comes from the application's own connection, and the block ends that
        // query before the check's connection is made.
        QSqlQuery q = data::DataModule::instance().execForward(kTables);
        expected = tableNames(q);
    }
    // A connection of its own, read only, that lives for the check alone.
    const QString connection =
        QStringLiteral("zepu-check-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QString problem;
    {
        // A fresh UUID in the name means no other registered connection is replaced. The handle
        // lives only in this block, so nothing still refers to the connection when removeDatabase
        // runs.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        QUrl url = QUrl::fromLocalFile(QFileInfo(copyPath).absoluteFilePath());
        url.setQuery(QStringLiteral("mode=ro"));
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            QSqlQuery check(db);
            QStringList answer;
            // A sound file answers with the single row ok; otherwise each row names a problem, and
            // a failed exec leaves its error text as the only answer.
            if (check.exec(QStringLiteral("PRAGMA integrity_check")))
                while (check.next())
                    answer << check.value(0).toString();
            else
                answer << check.lastError().text();
            check.finish();
            if (answer != QStringList{QStringLiteral("ok")}) {
                problem = answer.join(QLatin1Char('\n'));
            } else {
                QSqlQuery tables(db);
                tables.exec(kTables);
                const QStringList found = tableNames(tables);
                // A table that is extra or missing in either database makes the lists differ.
                if (found != expected) problem = QStringLiteral("表がそろっていません");
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (problem.isEmpty()) return {};
    return QStringLiteral("%1 の検査で誤りが見つかりました: %2").arg(copyPath, problem);
}

} // namespace zepu::maintenance
