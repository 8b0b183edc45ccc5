/*
 * A modal window that shows a running script's output under a busy bar and cannot be closed until
 * finish is called. addLine appends to a read-only text area, and output returns everything
 * appended so far.
 */
#include "maintenance/ScriptProgress.h"

#include "screens/Look.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zepu::maintenance {

ScriptProgress::ScriptProgress(const QString& caption, const QString& text, QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("ScriptProgress"));
    setWindowTitle(caption);
    // Customising the hints with only the title hint leaves the window without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    setFont(screens::Look::screenFont());
    resize(560, 300);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(text, this));
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0); // the script tells no amount: the bar just runs
    l->addWidget(bar);
    output_ = new QPlainTextEdit(this);
    output_->setObjectName(QStringLiteral("output"));
    output_->setReadOnly(true);
    l->addWidget(output_, 1);
}

void ScriptProgress::addLine(const QString& line) {
    output_->appendPlainText(line);
}

QString ScriptProgress::output() const {
    return output_->toPlainText();
}

void ScriptProgress::finish() {
    finished_ = true;
    close();
}

// Left empty, so Escape does not dismiss the window.
void ScriptProgress::reject() {}

void ScriptProgress::closeEvent(QCloseEvent* event) {
    // Only a close that follows finish is accepted; any earlier close, from any source, is
    // ignored.
    if (finished_)
        event->accept();
    else
        event->ignore();
}

} // namespace zepu::maintenance
