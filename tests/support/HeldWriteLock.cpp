/*
 * Simulates another program on the same database file. A second SQLite connection on its own
 * thread takes a lock of the chosen kind, holds it, then commits and records the outcome. The
 * constructor, release(), committed() and the thread share the flags behind mutex_ and are woken
 * through changed_. The constructor returns once the lock is held or the attempt has failed, and
 * the destructor releases the lock and joins the thread.
 */
#include "support/HeldWriteLock.h"

#include "data/DataModule.h"

#include <chrono>
#include <sqlite3.h>

namespace zepu::test {

HeldWriteLock::HeldWriteLock(const QString& databasePath, int holdMs, Kind kind)
    : thread_([this, databasePath, holdMs, kind] { hold(databasePath, holdMs, kind); }) {
    std::unique_lock lock(mutex_);
    // Waiting for finished_ as well as locked_ keeps the constructor from hanging when opening or
    // beginning fails.
    changed_.wait(lock, [&] { return locked_ || finished_; });
}

HeldWriteLock::~HeldWriteLock() {
    release();
    thread_.join();
}

void HeldWriteLock::release() {
    {
        const std::lock_guard lock(mutex_);
        released_ = true;
    }
    changed_.notify_all();
}

bool HeldWriteLock::committed() {
    std::unique_lock lock(mutex_);
    // Blocks until hold() has closed its connection, so the result is final.
    changed_.wait(lock, [&] { return finished_; });
    return committed_;
}

void HeldWriteLock::hold(const QString& databasePath, int holdMs, Kind kind) {
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(databasePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    // This connection waits up to 5 s for locks that this program's own connection holds.
    ok = ok && sqlite3_busy_timeout(db, 5000) == SQLITE_OK;
    const char* begin =
        kind == Kind::Exclusive ? "BEGIN EXCLUSIVE"
        : kind == Kind::Read
            ? "BEGIN; SELECT COUNT(*) FROM AKTNA"
            : "BEGIN IMMEDIATE; INSERT INTO CKTNA VALUES (99, 'A', '外部', 0, 10, 'other', 20260101, 0)";
    ok = ok && sqlite3_exec(db, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
    {
        std::unique_lock lock(mutex_);
        locked_ = ok;
        changed_.notify_all();
        // Returns early when release() sets released_, otherwise after holdMs.
        if (ok) changed_.wait_for(lock, std::chrono::milliseconds(holdMs), [&] { return released_; });
    }
    // When the open, timeout or begin failed, no COMMIT runs and committed_ stays false.
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    const std::lock_guard lock(mutex_);
    committed_ = ok;
    finished_ = true;
    changed_.notify_all();
}

std::unique_ptr<HeldWriteLock> holdFile(const QString& databasePath, HeldWriteLock::Kind kind) {
    // The program's own connection gives up after 50 ms, so anything the held lock blocks fails
    // quickly.
    data::DataModule::instance().exec(QStringLiteral("PRAGMA busy_timeout=50"));
    // 600000 ms is ten minutes, so in practice release() or the destructor ends the hold.
    return std::make_unique<HeldWriteLock>(databasePath, 600000, kind);
}

std::unique_ptr<HeldWriteLock> holdExclusive(const QString& databasePath) {
    return holdFile(databasePath, HeldWriteLock::Kind::Exclusive);
}

} // namespace zepu::test
