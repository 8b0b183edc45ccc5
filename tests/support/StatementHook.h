#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct sqlite3;

namespace zepu::test {

// The SQLite handle of the program's own connection (DataModule::instance()).
sqlite3* programHandle();

// Calls `work` once, as the program's own connection starts its `occurrence`-th statement (from 1)
// whose text holds `fragment`, before that statement reads anything: what another program does
// between two reads of one run. `work` must not use the program's connection, nor throw. Gone with
// the object.
class StatementHook {
public:
    StatementHook(QString fragment, int occurrence, std::function<void()> work);
    ~StatementHook();
    StatementHook(const StatementHook&) = delete;
    StatementHook& operator=(const StatementHook&) = delete;

private:
    static int started(unsigned kind, void* self, void* statement, void* text);

    sqlite3* db_;
    QByteArray fragment_;
    int occurrence_;
    std::function<void()> work_;
};

} // namespace zepu::test
