#pragma once

#include "data/DataModule.h"
#include "support/Keys.h"
#include "support/ScriptedPrompter.h"
#include "support/TestRoot.h"

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <memory>

namespace zepu::test {

// A screen with a step machine on a fresh install root: the settings file and the rows the test
// needs are written, the data module is opened, then the screen is made by `open` and made the
// active window. Questions go to the scripted prompter.
template <class ScreenType> struct ScreenFixture {
    TestRoot root;
    ScriptedPrompter prompter;
    std::unique_ptr<data::DataModule> dml;
    std::unique_ptr<ScreenType> screen;

    ScreenFixture(const TableRows& rows, const std::function<ScreenType*()>& open,
                  const QByteArray& settings = "[WSID]\r\nID=tulvo   \r\n") {
        root.writeSettings(settings);
        if (!rows.isEmpty()) root.exec(rows);
        dml = root.openDataModule();
        screen.reset(open());
        activate(screen.get());
    }

    QLineEdit* edit(const QString& objectName) const {
        return screen->template findChild<QLineEdit*>(objectName);
    }
    // Types over the field and leaves it with Enter.
    void enter(const QString& objectName, const QString& text) {
        retype(edit(objectName), text);
        press(screen.get(), Qt::Key_Return);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { press(screen.get(), k, m); }
    // F4 to F7.
    void mode(int m) { key(static_cast<Qt::Key>(Qt::Key_F4 + m - 1)); }
    static QString focusName() {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
};

} // namespace zepu::test
