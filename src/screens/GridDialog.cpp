#include "screens/GridDialog.h"

#include "data/Settings.h"
#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "screens/EnterAsTab.h"
#include "screens/ExportGrid.h"
#include "screens/GridSnapshot.h"
#include "screens/GridSortProxy.h"
#include "screens/GridView.h"
#include "screens/Look.h"
#include "screens/WindowFit.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace zepu::screens {

namespace {

// The hourglass for the length of a handler, restored however it ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The grid rests while its rows are read or written out. It is not disabled: a disabled widget hands
// its focus on, and a search by F5 leaves the focus where it was.
class GridRest {
public:
    explicit GridRest(QWidget* grid) : grid_(grid) { grid_->setUpdatesEnabled(false); }
    ~GridRest() { grid_->setUpdatesEnabled(true); }
    GridRest(const GridRest&) = delete;
    GridRest& operator=(const GridRest&) = delete;

private:
    QWidget* grid_;
};

QWidget* panelWidget(const QString& name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

GridDialog::GridDialog(GridConditionPanel::Kind kind, const QString& formName, QSize size, QWidget* owner)
    : QDialog(owner) {
    const bool codeSearch = kind == GridConditionPanel::Kind::CodeSearch;
    setObjectName(formName);
    setFont(Look::screenFont());
    resize(size);
    move(0, 0);
    setProperty("zepuEnterAsTab", true);
    EnterAsTab::install();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* gridPanel = panelWidget(QStringLiteral("PNL020"), this);
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new GridView(codeSearch ? QStringLiteral("FILDBG") : QStringLiteral("WFL1DBG"), gridPanel);
    gridLayout->addWidget(grid_);

    if (codeSearch) {
        // The dialog's panel holds the condition rows above the navigator.
        auto* left = panelWidget(QStringLiteral("PNL010"), this);
        left->setFixedWidth(224);
        auto* leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        leftLayout->setSpacing(0);
        panel_ = new GridConditionPanel(kind, left);
        panel_->setObjectName(QStringLiteral("PNL011"));
        leftLayout->addWidget(panel_, 1);
        auto* bottom = panelWidget(QStringLiteral("PNL012"), left);
        bottom->setFixedHeight(45);
        bottom->setAutoFillBackground(true);
        auto* navigator = new GridNavigator(grid_, bottom);
        navigator->setObjectName(QStringLiteral("FILDBN"));
        navigator->setGeometry(10, 6, 195, 35);
        leftLayout->addWidget(bottom);
        connect(navigator, &GridNavigator::refreshRequested, this, [this] {
            try {
                refreshRows();
            } catch (const AppError& e) {
                platform::Prompter::failure(e);
            }
        });
        layout->addWidget(left);
        grid_->proxy()->setTextPaintedOnEveryRow(true);
        // The dialog reads the settings file again before it looks at the export permission.
        data::Settings::shared().read(data::SettingsSet::A);
    } else {
        panel_ = new GridConditionPanel(kind, this);
        layout->addWidget(panel_);
        QPalette p = grid_->palette();
        p.setColor(QPalette::Base, platform::winColor(Look::listGrid));
        grid_->setPalette(p);
        addKey(Qt::Key_F3, nullptr); // the lists' F3 has a key and does nothing
    }
    layout->addWidget(gridPanel, 1);

    panel_->exportButton()->setEnabled(data::Settings::shared().exportAllowed());
    panel_->clear();

    connect(panel_->searchButton(), &QPushButton::clicked, this, &GridDialog::search);
    connect(panel_->exportButton(), &QPushButton::clicked, this, &GridDialog::exportRows);
    connect(panel_->backButton(), &QPushButton::clicked, this, &GridDialog::back);
    connect(grid_, &GridView::rowClicked, this, [this](int sourceRow) {
        if (sourceRow >= 0 && !panel_->backButton()->hasFocus()) rowClicked(sourceRow);
    });
    addKey(Qt::Key_F5, &GridDialog::search);
    addKey(Qt::Key_F10, &GridDialog::exportRows);
    addKey(Qt::Key_F12, &GridDialog::back);
}

GridDialog::~GridDialog() = default;

void GridDialog::addKey(Qt::Key key, void (GridDialog::*handler)()) {
    auto* action = new QAction(this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    if (handler) connect(action, &QAction::triggered, this, handler);
    addAction(action);
}

// A list wider than the screen opens as wide as the screen has room for; its grid scrolls.
void GridDialog::setVisible(bool visible) {
    if (visible && !started_) fitToScreen(this);
    QDialog::setVisible(visible);
}

void GridDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    try {
        startRows();
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
    grid_->setFocus(Qt::OtherFocusReason);
}

void GridDialog::startRows() {
    QStringList captions;
    for (const GridColumn& c : start_.columns)
        captions << c.caption;
    panel_->setCaptions(captions);
    panel_->setRow(0, start_.columns.value(start_.startColumn).caption, QString());
    for (const ConditionPreset& p : start_.preset)
        panel_->setRow(p.row, p.column, p.value);
    withMessage(QStringLiteral("[1101]ＤＢグリッド表示でエラーが発生しました"),
                [&] { grid_->setColumns(start_.columns); });
    showFirstRows();
    // A preset refused by its checks ran no search: there is no row to locate.
    if (grid_->snapshot()->isLoaded()) grid_->locate(start_.locateFields, start_.locateValues);
}

// Enter on a focused button presses it; the grid picks its row itself; elsewhere the Enter-as-Tab
// filter has moved on already.
void GridDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (auto* b = qobject_cast<QAbstractButton*>(focusWidget())) b->click();
}

void GridDialog::searchRows() {
    CollectedConditions collected;
    if (!panel_->collectAndCheck(start_.columns, collected)) {
        searchRefused();
        return;
    }
    showBusy();
    showSearchRows(GridConditions::rowsSql(collected, panel_->input()));
}

void GridDialog::showBusy() {
    panel_->showMessage(QStringLiteral("ただいまデータ抽出中です"), Look::busy);
}
void GridDialog::showIdle() {
    panel_->showMessage(QString(), Look::readOnly);
}

void GridDialog::search() {
    try {
        BusyCursor busy; // back to normal before the error box
        GridRest rest(grid_);
        searchRows();
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
    searched();
}

void GridDialog::exportRows() {
    if (!panel_->exportButton()->isEnabled()) return;
    try {
        BusyCursor busy;
        GridRest rest(grid_);
        grid_->snapshot()->complete(); // every row goes out
        ExportGrid::run(windowTitle(), start_.columns, *grid_->snapshot());
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
}

void GridDialog::back() {
    reject();
}

} // namespace zepu::screens
