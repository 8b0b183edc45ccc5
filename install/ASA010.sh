#!/bin/sh
# システム全体のバックアップ。
# インストール先のフォルダー (@ZEPU) を、その横の @ZEPU<年月日時分秒> に複製します。
# The database is copied with SQLite's online backup, so it may be open in the program meanwhile;
# every other file is copied as it is. The program waits for this script and reads the line
# "バックアップ先: <folder>" before the end line.
set -u

fail() {
    echo "$1"
    # Only the folder this run made goes; earlier backups are never touched on a failure.
    [ -n "${dest:-}" ] && rm -rf -- "$dest"
    echo "システム全体のバックアップに失敗しました"
    exit 1
}

obj=$(cd "$(dirname "$0")" && pwd -P) || fail "フォルダー $(dirname "$0") がありません"
zepu=$(dirname "$obj")
db="$zepu/ZEPU_DB"
command -v sqlite3 >/dev/null 2>&1 || fail "sqlite3 がありません"
[ -f "$db" ] || fail "データベース $db がありません"

echo "システム全体のバックアップを開始します"
# mkdir fails on an existing name: a second backup within the same second waits for the next one.
dest=
while :; do
    candidate="$zepu$(date +%Y%m%d%H%M%S)"
    if mkdir "$candidate" 2>/dev/null; then
        dest=$candidate
        break
    fi
    [ -e "$candidate" ] || fail "フォルダー $candidate を作成できません"
    sleep 1
done

# The database and its journal are left out of the plain copy: a file copy of a database in use can
# be torn, and a copied journal would be rolled into the copy when it is opened.
for entry in "$zepu"/* "$zepu"/.[!.]* "$zepu"/..?*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    case ${entry##*/} in
    ZEPU_DB | ZEPU_DB-journal | ZEPU_DB-wal | ZEPU_DB-shm) continue ;;
    esac
    cp -Rp "$entry" "$dest/" || fail "$entry を複製できません"
done

# The target is named relative to its folder: a path inside a dot-command would be parsed by the client.
(cd "$dest" && sqlite3 -readonly -bail "$db" ".timeout 10000" ".backup ZEPU_DB") ||
    fail "データベースを複製できません"
check=$(sqlite3 -readonly "$dest/ZEPU_DB" "PRAGMA integrity_check;" 2>&1) ||
    fail "複製を検査できません: $check"
[ "$check" = ok ] || fail "複製の検査で誤りが見つかりました: $check"
tables="SELECT count(*) FROM sqlite_master WHERE type='table';"
[ "$(sqlite3 -readonly "$dest/ZEPU_DB" "$tables")" = "$(sqlite3 -readonly "$db" "$tables")" ] ||
    fail "複製の表の数が元と合いません"

echo "バックアップ先: $dest"
echo "システム全体のバックアップが終了しました"
