#pragma once

// The table of key-check cases the maintenance screen tests share: the mode, the key typed part by
// part, the message, the field marked, and whether that field took the focus.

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

inline void keyCheckCase(const char* name, int mode, const QStringList& key, const char* message, const char* marked,
                         bool focused) {
    QTest::newRow(name) << mode << key << QString::fromUtf8(message) << QString::fromUtf8(marked) << focused;
}

} // namespace zepu::test
