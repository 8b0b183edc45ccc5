# shellcheck shell=sh
# Steps the backup scripts AS1010.sh and ASA010.sh share. They source this file after setting
# `failure`, their failure line; it is no batch file of its own.
#
# A backup is made in a working folder ".<name>.<process id>.tmp" beside the backups, hidden and
# named unlike them, and moved to its name <name><yyyymmddhhmmss> only when its database copy has
# passed the check and is on disk: a run killed midway leaves no folder that looks like a backup, and
# a later run removes the working folders of runs that have gone.

# fail() removes the working folder: whatever the caller's environment holds under these names is
# not ours. A CDPATH would make cd write the folder it found.
work=
dest=
unset CDPATH

fail() {
    echo "$1"
    # Only this run's working folder goes; earlier backups are never touched on a failure.
    [ -n "$work" ] && rm -rf -- "$work"
    echo "$failure"
    exit 1
}

# The install root as the program names it: the script's path taken logically, so a root reached
# through a symbolic link keeps the link's name and the backups land beside the link.
obj=$(cd -L "$(dirname "$0")" && pwd -L) || fail "フォルダー $(dirname "$0") がありません"
zepu=$(dirname "$obj")
db="$zepu/ZEPU_DB"
command -v sqlite3 >/dev/null 2>&1 || fail "sqlite3 がありません"
[ -f "$db" ] || fail "データベース $db がありません"

# Makes the working folder in $1 for backups named $2<yyyymmddhhmmss>, with an empty folder "copy"
# in it, after removing the working folders there whose runs no longer run.
start_work() {
    for old in "$1/.$2".*.tmp; do
        [ -d "$old" ] || continue
        pid=${old##*/."$2".}
        pid=${pid%.tmp}
        case $pid in '' | *[!0-9]*) continue ;; esac
        [ "$pid" != $$ ] && kill -0 "$pid" 2>/dev/null && continue
        rm -rf -- "$old"
    done
    mkdir "$1/.$2.$$.tmp" || fail "フォルダー $1/.$2.$$.tmp を作成できません"
    work="$1/.$2.$$.tmp"
    mkdir "$work/copy" || fail "フォルダー $work/copy を作成できません"
}

# Copies the database into the folder $1 as ZEPU_DB and checks the copy. Every connection waits for
# a writer's lock rather than failing at once.
copy_database() {
    # One read transaction: commits of other connections meanwhile wait for it instead of restarting
    # the copy. The target is named relative to its folder, so no path is spelt inside the SQL.
    (cd "$1" && sqlite3 -readonly -bail "$db" ".timeout 10000" "VACUUM INTO 'ZEPU_DB';") ||
        fail "データベースを複製できません"
    check=$(sqlite3 -readonly "$1/ZEPU_DB" ".timeout 10000" "PRAGMA integrity_check;" 2>&1) ||
        fail "複製を検査できません: $check"
    [ "$check" = ok ] || fail "複製の検査で誤りが見つかりました: $check"
    tables="SELECT count(*) FROM sqlite_master WHERE type='table';"
    [ "$(sqlite3 -readonly "$1/ZEPU_DB" ".timeout 10000" "$tables")" = \
        "$(sqlite3 -readonly "$db" ".timeout 10000" "$tables")" ] || fail "複製の表の数が元と合いません"
}

# Moves the finished copy into $1 as $2<yyyymmddhhmmss> and sets dest. mv into a folder does not
# replace a folder of that name that holds anything, so an existing backup is never written into:
# a second backup within the same second takes the next one.
name_backup() {
    # What was written reaches the disk before it carries a backup's name.
    sync
    copy="$work/copy"
    while :; do
        name="$2$(date +%Y%m%d%H%M%S)"
        if [ "$copy" != "$work/$name" ]; then
            mv "$copy" "$work/$name" || fail "フォルダー $work/$name を作成できません"
            copy="$work/$name"
        fi
        if mv "$copy" "$1/" 2>/dev/null; then
            dest="$1/$name"
            break
        fi
        [ -e "$1/$name" ] || fail "フォルダー $1/$name を作成できません"
        sleep 1
    done
    rm -rf -- "$work"
    work=
}
