#!/bin/sh
# データベースのバックアップ。
# ZEPU_DB の一貫した複製を @OBJ/@DB_Backup/ZEPU_DB_<年月日時分秒>/ZEPU_DB に作り、検査します。
# 引数 "1" は検査が通ってから今までのバックアップを削除し、"2" はそのまま残します。
# The database is copied with SQLite's online backup, so it may be open in the program meanwhile.
# The program waits for this script and reads the line "バックアップ先: <folder>" before the end line.
set -u

fail() {
    echo "$1"
    # Only the folder this run made goes; earlier backups are never touched on a failure.
    [ -n "${dest:-}" ] && rm -rf -- "$dest"
    echo "データベースのバックアップに失敗しました"
    exit 1
}

case "${1:-}" in
1 | 2) mode=$1 ;;
*)
    echo "引数には 1 (今までのバックアップを全削除) か 2 (今までのバックアップをそのまま) を指定してください"
    exit 2
    ;;
esac

obj=$(cd "$(dirname "$0")" && pwd -P) || fail "フォルダー $(dirname "$0") がありません"
zepu=$(dirname "$obj")
db="$zepu/ZEPU_DB"
store="$obj/@DB_Backup"
command -v sqlite3 >/dev/null 2>&1 || fail "sqlite3 がありません"
[ -f "$db" ] || fail "データベース $db がありません"
mkdir -p "$store" || fail "フォルダー $store を作成できません"

echo "データベースのバックアップを開始します"
# mkdir fails on an existing name: a second backup within the same second waits for the next one.
dest=
while :; do
    candidate="$store/ZEPU_DB_$(date +%Y%m%d%H%M%S)"
    if mkdir "$candidate" 2>/dev/null; then
        dest=$candidate
        break
    fi
    [ -e "$candidate" ] || fail "フォルダー $candidate を作成できません"
    sleep 1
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
echo "$dest/ZEPU_DB を作成しました"

if [ "$mode" = 1 ]; then
    for old in "$store"/ZEPU_DB_*; do
        [ -d "$old" ] || continue
        [ "$old" = "$dest" ] && continue
        rm -rf -- "$old" || {
            echo "$old を削除できません"
            exit 1
        }
        echo "$old を削除しました"
    done
fi

echo "バックアップ先: $dest"
echo "データベースのバックアップが終了しました"
