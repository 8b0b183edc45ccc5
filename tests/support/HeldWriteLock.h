#pragma once

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace zepu::test {

// Another program writing: a connection of its own on the file that begins a write transaction and
// writes a history row of unit 99 (CKTNA) before the constructor returns, then holds the file's
// write lock until `holdMs` have passed or release() is called, and commits. Held exclusive, it
// writes nothing and keeps readers out too, as a program does while it commits. Held for reading,
// it reads the units in a transaction and keeps the file's read lock, as a program does while it
// runs a long report: a write can begin, but its commit waits for the read to end.
class HeldWriteLock {
public:
    enum class Kind { Write, Exclusive, Read };
    HeldWriteLock(const QString& databasePath, int holdMs, Kind kind = Kind::Write);
    ~HeldWriteLock(); // releases, and waits for the commit
    HeldWriteLock(const HeldWriteLock&) = delete;
    HeldWriteLock& operator=(const HeldWriteLock&) = delete;

    void release();
    // Waits for the commit; whether the lock was taken and the row committed.
    bool committed();

private:
    void hold(const QString& databasePath, int holdMs, Kind kind);

    std::mutex mutex_;
    std::condition_variable changed_;
    bool locked_ = false;
    bool released_ = false;
    bool finished_ = false;
    bool committed_ = false;
    std::thread thread_; // last: it starts once the members above exist
};

// Another program's lock of `kind`, held until released, with this program's wait for it cut short:
// what it keeps out fails as it would after the whole busy wait.
std::unique_ptr<HeldWriteLock> holdFile(const QString& databasePath, HeldWriteLock::Kind kind);
// Held exclusive: every read of the file fails.
std::unique_ptr<HeldWriteLock> holdExclusive(const QString& databasePath);

} // namespace zepu::test
