#!/bin/sh
# データベースのバックアップ。
# ZEPU_DB の一貫した複製を @OBJ/@DB_Backup/ZEPU_DB_<年月日時分秒>/ZEPU_DB に作り、検査します。
# 引数 "1" は検査が通ってから今までのバックアップを削除し、"2" はそのまま残します。
# The database is copied in one read transaction, so it may be open and written in the program
# meanwhile. The program waits for this script and reads the line "バックアップ先: <folder>"
# before the end line.
set -u
failure="データベースのバックアップに失敗しました"

case "${1:-}" in
1 | 2) mode=$1 ;;
*)
    echo "引数には 1 (今までのバックアップを全削除) か 2 (今までのバックアップをそのまま) を指定してください"
    exit 2
    ;;
esac

# The steps both backups share; from here on a failure goes through fail().
common="$(dirname "$0")/backup-common.sh"
[ -r "$common" ] || { echo "$common がありません"; echo "$failure"; exit 1; }
# shellcheck source-path=SCRIPTDIR source=backup-common.sh
. "$common"

store="$obj/@DB_Backup"
mkdir -p "$store" || fail "フォルダー $store を作成できません"

echo "データベースのバックアップを開始します"
start_work "$store" ZEPU_DB_
copy_database "$work/copy"
name_backup "$store" ZEPU_DB_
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
