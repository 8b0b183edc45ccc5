#include "data/DatabaseError.h"

#include <QSqlError>

namespace zepu::data {

namespace {
// SQLite's result codes; an extended code keeps its primary code in the low byte.
constexpr int Busy = 5;          // SQLITE_BUSY: another connection holds the lock
constexpr int Locked = 6;        // SQLITE_LOCKED
constexpr int Constraint = 19;   // SQLITE_CONSTRAINT
constexpr int PrimaryKey = 1555; // SQLITE_CONSTRAINT_PRIMARYKEY
constexpr int Unique = 2067;     // SQLITE_CONSTRAINT_UNIQUE
} // namespace

QString databaseErrorText(const QSqlError& error, bool holdingWriteLock) {
    QString own = error.databaseText();
    if (own.isEmpty()) own = error.text();
    bool isCode = false;
    const int code = error.nativeErrorCode().toInt(&isCode);
    if (!isCode) return own;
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
