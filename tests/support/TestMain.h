#pragma once

#include <QObject>
#include <functional>

namespace zepu::test {

// Test classes register themselves; one program runs them all.
int registerTestClass(const char* name, std::function<QObject*()> make);

} // namespace zepu::test

#define ZEPU_TEST_CLASS(Class)                                                                               \
    namespace {                                                                                              \
    [[maybe_unused]] const int registered_##Class =                                                          \
        zepu::test::registerTestClass(#Class, [] { return static_cast<QObject*>(new Class); });              \
    }
