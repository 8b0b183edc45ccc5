#pragma once

// The table of key-check cases the maintenance screen tests share: the mode, the key typed part by
// part, the message, the field marked, and whether that field took the focus.

#include "platform/WinColor.h"
#include "screens/Step.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>

namespace zepu::test {

inline void keyCheckColumns() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("key");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("marked");
    QTest::addColumn<bool>("focused");
}

inline void keyCheckCase(const char* name, int mode, const QStringList& key, const char* message,
                         const char* marked, bool focused) {
    QTest::newRow(name) << mode << key << QString::fromUtf8(message) << QString::fromUtf8(marked) << focused;
}

// Runs the current case on a fresh fixture: the key typed part by part in its mode and left with
// Enter; the screen stays in the key step with the message and the mark, and asks nothing.
template <class Fixture> void runKeyCheckCase() {
    QFETCH(int, mode);
    QFETCH(QStringList, key);
    QFETCH(QString, message);
    QFETCH(QString, marked);
    QFETCH(bool, focused);
    Fixture t;
    t.mode(mode);
    t.enterKey(key);
    QCOMPARE(t.screen->messageLine(), message);
    QCOMPARE(t.screen->step(), screens::Step::DSP1);
    QCOMPARE(t.edit(marked)->palette().color(QPalette::Base), platform::winColor(6579455));
    QCOMPARE(t.focusName() == marked, focused);
    QVERIFY(t.prompter.shown.isEmpty());
}

} // namespace zepu::test
