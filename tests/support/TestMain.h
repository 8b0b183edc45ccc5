#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <functional>

namespace zepu::test {

// Test classes register themselves; one program runs them all.
int registerTestClass(const char* name, std::function<QObject*()> make);

// Screens of these sizes beside the offscreen platform's own (800×800 at 0,0, which stays the
// primary one), left to right, for tests of how a window fits a screen of a given size. A test
// file registers them before main; the program has them when it runs offscreen.
int registerScreens(const QList<QSize>& sizes);

} // namespace zepu::test

#define ZEPU_TEST_CLASS(Class)                                                                               \
    namespace {                                                                                              \
    [[maybe_unused]] const int registered_##Class =                                                          \
        zepu::test::registerTestClass(#Class, [] { return static_cast<QObject*>(new Class); });              \
    }
