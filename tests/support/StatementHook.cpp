/*
 * Sets a statement trace on the program's own SQLite connection so a test can act at an exact
 * point inside a run. Each statement start is matched by text and counted down, and at the chosen
 * occurrence `work` runs before that statement proceeds.
 */
#include "support/StatementHook.h"

#include "data/DataModule.h"

#include <QSqlDriver>
#include <QVariant>
#include <cstring>
#include <sqlite3.h>

namespace zepu::test {

sqlite3* programHandle() {
    const QVariant handle = data::DataModule::instance().database().driver()->handle();
    // The driver's handle variant holds a sqlite3 pointer; constData points at that pointer.
    return *static_cast<sqlite3* const*>(handle.constData());
}

StatementHook::StatementHook(QString fragment, int occurrence, std::function<void()> work)
    : db_(programHandle()), fragment_(fragment.toUtf8()), occurrence_(occurrence), work_(std::move(work)) {
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &StatementHook::started, this);
}

StatementHook::~StatementHook() {
    sqlite3_trace_v2(db_, 0, nullptr, nullptr);
}

int StatementHook::started(unsigned, void* self, void*, void* text) {
    auto* hook = static_cast<StatementHook*>(self);
    // Once occurrence reaches 0, every later statement passes through, so work runs at most once.
    // With occurrence 2, the first match only counts down and the second runs work.
    if (hook->occurrence_ == 0 || !std::strstr(static_cast<const char*>(text), hook->fragment_.constData()))
        return 0;
    if (--hook->occurrence_ > 0) return 0;
    // Nothing may leave through SQLite's C frames.
    try {
        hook->work_();
    } catch (...) {
        qFatal("StatementHook: the work threw");
    }
    return 0;
}

} // namespace zepu::test
