#!/bin/sh
# システム全体のバックアップ。
# インストール先のフォルダー (@ZEPU) を、その横の @ZEPU<年月日時分秒> に複製します。
# The database is copied in one read transaction, so it may be open and written in the program
# meanwhile; every other file is copied as it is. The program waits for this script and reads the
# line "バックアップ先: <folder>" before the end line.
set -u
failure="システム全体のバックアップに失敗しました"

# The steps both backups share; from here on a failure goes through fail().
common="$(dirname "$0")/backup-common.sh"
[ -r "$common" ] || { echo "$common がありません"; echo "$failure"; exit 1; }
# shellcheck source-path=SCRIPTDIR source=backup-common.sh
. "$common"

parent=$(dirname "$zepu")
base=${zepu##*/}

echo "システム全体のバックアップを開始します"
start_work "$parent" "$base"
# The database and its journal are left out of the plain copy: a file copy of a database in use can
# be torn, and a copied journal would be rolled into the copy when it is opened.
for entry in "$zepu"/* "$zepu"/.[!.]* "$zepu"/..?*; do
    [ -e "$entry" ] || [ -L "$entry" ] || continue
    case ${entry##*/} in
    ZEPU_DB | ZEPU_DB-journal | ZEPU_DB-wal | ZEPU_DB-shm) continue ;;
    esac
    cp -Rp "$entry" "$work/copy/" || fail "$entry を複製できません"
done
copy_database "$work/copy"
name_backup "$parent" "$base"

echo "バックアップ先: $dest"
echo "システム全体のバックアップが終了しました"
