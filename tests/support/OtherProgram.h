#pragma once

#include "data/DataModule.h"

#include <QString>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace zepu::test {

// A second copy of the program on the same install root: a data module of its own, opened, used and
// closed on a thread of its own, where DataModule::instance() and so every store finds it. Each
// call runs one task there while the caller waits, so the two programs take turns as a user would
// switch windows; an error of the task is rethrown to the caller.
class OtherProgram {
public:
    explicit OtherProgram(const QString& databasePath);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    void run(const std::function<void()>& task);

    // A task's result, carried back to the caller's thread.
    template <class Task> auto get(Task&& task) {
        decltype(task()) result{};
        run([&] { result = task(); });
        return result;
    }

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable changed_;
    const std::function<void()>* task_ = nullptr;
    std::exception_ptr failure_;
    bool stopping_ = false;
    std::unique_ptr<data::DataModule> dml_;
    std::thread thread_; // last: it starts once the members above exist
};

} // namespace zepu::test
