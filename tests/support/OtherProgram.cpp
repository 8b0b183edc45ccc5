/*
 * Runs a second data module on a thread of its own and hands it one task at a time. `run`
 * publishes a pointer to the caller's task under the mutex and waits. `loop` picks the task up,
 * runs it unlocked, keeps any exception and clears the pointer. `run` then wakes and rethrows that
 * exception.
 */
#include "support/OtherProgram.h"

namespace zepu::test {

OtherProgram::OtherProgram(const QString& databasePath) : thread_([this] { loop(); }) {
    run([&] { dml_ = std::make_unique<data::DataModule>(databasePath); });
}

OtherProgram::~OtherProgram() {
    try {
        // A failure closing the module is swallowed so the thread is still stopped and joined.
        run([&] { dml_.reset(); });
    } catch (...) {
    }
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void OtherProgram::run(const std::function<void()>& task) {
    std::unique_lock lock(mutex_);
    task_ = &task;
    failure_ = nullptr;
    changed_.notify_all();
    changed_.wait(lock, [&] { return task_ == nullptr; });
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void OtherProgram::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return task_ != nullptr || stopping_; });
        // Woken with no task means stopping was set, so the thread ends.
        if (!task_) return;
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*task_)();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        task_ = nullptr;
        changed_.notify_all();
    }
}

} // namespace zepu::test
