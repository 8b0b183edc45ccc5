#include "data/DatabaseError.h"

#include <QFileInfo>
#include <QSqlError>

namespace zepu::data {

namespace {
// SQLite's result codes; an extended code keeps its primary code in the low byte.
constexpr int Busy = 5;          // SQLITE_BUSY: another connection holds the lock
constexpr int Locked = 6;        // SQLITE_LOCKED
constexpr int ReadOnly = 8;      // SQLITE_READONLY
constexpr int IoError = 10;      // SQLITE_IOERR
constexpr int CantOpen = 14;     // SQLITE_CANTOPEN
constexpr int Constraint = 19;   // SQLITE_CONSTRAINT
constexpr int DbMoved = 1032;    // SQLITE_READONLY_DBMOVED
constexpr int PrimaryKey = 1555; // SQLITE_CONSTRAINT_PRIMARYKEY
constexpr int Unique = 2067;     // SQLITE_CONSTRAINT_UNIQUE

int codeOf(const QSqlError& error) {
    bool isCode = false;
    const int code = error.nativeErrorCode().toInt(&isCode);
    return isCode ? code : -1;
}
} // namespace

bool fileGoneUnder(const QSqlError& error, const QString& databasePath) {
    const int code = codeOf(error);
    if (code == DbMoved) return true;
    const int primary = code & 0xff;
    return (primary == ReadOnly || primary == IoError || primary == CantOpen) && !databasePath.isEmpty() &&
           !QFileInfo::exists(databasePath);
}

QString fileGoneText() {
    return QStringLiteral("データベースのファイルが置き換えられたか削除されました。"
                          "このプログラムを終了して、もう一度起動して下さい。");
}

QString databaseErrorText(const QSqlError& error, bool holdingWriteLock, const QString& databasePath) {
    QString own = error.databaseText();
    if (own.isEmpty()) own = error.text();
    const int code = codeOf(error);
    if (code < 0) return own;
    if (fileGoneUnder(error, databasePath)) return fileGoneText();
    const int primary = code & 0xff;
    if (primary == Busy && holdingWriteLock)
        return QStringLiteral(
            "他のプログラムがファイルを使用中です。しばらくしてからもう一度実行して下さい。");
    if (primary == Busy || primary == Locked)
        return QStringLiteral("他のプログラムがデータを更新中です。しばらくしてからもう一度実行して下さい。");
    // Without extended codes a key conflict is the plain constraint code; its text tells which.
    if (code == Unique || code == PrimaryKey ||
        (code == Constraint &&
         (own.contains(QStringLiteral("UNIQUE")) || own.contains(QStringLiteral("PRIMARY KEY")))))
        return keyTakenText();
    return own;
}

QString keyTakenText() {
    return QStringLiteral(
        "同じコードのデータが既に登録されています。他のプログラムが先に登録した可能性があります。");
}

QString changedSinceShownText() {
    return QStringLiteral("表示した後に他のプログラムがデータを変更しました。データを表示し直して下さい。");
}

} // namespace zepu::data
