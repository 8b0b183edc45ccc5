#pragma once

#include "support/GridProbe.h"
#include "support/Keys.h"
#include "support/ScriptedPrompter.h"
#include "support/TestRoot.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>

namespace zepu::test {

// A grid dialog (the code search dialog or a list) on a fresh install root: the root with the
// fixture's rows, the prompter and shell that answer and record, the data module, and the dialog once
// opened.
template <class Dialog> struct GridFixture {
    TestRoot root;
    ScriptedPrompter prompter;
    RecordingShell shell;
    std::unique_ptr<data::DataModule> dml;
    std::unique_ptr<Dialog> dialog;

    explicit GridFixture(const TableRows& sql = {}, const QByteArray& settings = {}) {
        if (!settings.isEmpty()) root.writeSettings(settings);
        if (!sql.isEmpty()) root.exec(sql);
        dml = root.openDataModule();
    }

    // Creates the dialog from what it starts on (a code search block, a list declaration) and shows it.
    template <class Start> void open(Start&& start) {
        dialog = std::make_unique<Dialog>(std::forward<Start>(start), nullptr);
        activate(dialog.get());
    }

    screens::GridView* grid() const { return dialog->grid(); }
    screens::GridConditionPanel* panel() const { return dialog->conditions(); }
    QString rows(const QStringList& fields) const { return listedKeys(grid(), fields); }
    void search() {
        activate(dialog.get()); // again after a code search dialog closed over it
        press(dialog.get(), Qt::Key_F5);
    }
};

} // namespace zepu::test
