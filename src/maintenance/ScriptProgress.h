#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace zepu::maintenance {

// Shown while a backup script runs: a running bar and the lines the script writes. It is modal, so
// the screen behind it repaints but takes no keys, and it cannot be closed by the user.
class ScriptProgress : public QDialog {
    Q_OBJECT
public:
    ScriptProgress(const QString& caption, const QString& text, QWidget* owner);

    void addLine(const QString& line);
    QString output() const;
    void finish(); // closes it

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPlainTextEdit* output_ = nullptr;
    bool finished_ = false;
};

} // namespace zepu::maintenance
