#pragma once

#include "app/ScreenTable.h"

#include <QPointer>
#include <QWidget>

class QDialog;
class QPushButton;

namespace zepu::app {

// The main menu MENU00FRM (its objectName): two tab sheets of screen buttons, the notice, backup and end
// buttons. Each screen button opens its screen modally, created anew on every click.
class MainMenu : public QWidget {
    Q_OBJECT
public:
    explicit MainMenu(ScreenTable screens, QWidget* parent = nullptr);

    static QString systemTitle();

private:
    void applyMenuTables(); // srFORMINI
    void openScreen(const QString& formName);
    void openNotice();
    bool guardedByEnd() const;

    ScreenTable screens_;
    QHash<QString, QPointer<QDialog>> forms_; // the global form references
    QPushButton* btnEND_ = nullptr;
};

} // namespace zepu::app
