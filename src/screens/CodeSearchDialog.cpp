#include "screens/CodeSearchDialog.h"

#include "data/MasterDML.h"
#include "data/Settings.h"
#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "platform/WinColor.h"
#include "screens/AD1010CM.h"
#include "screens/CodeSearchModes.h"
#include "screens/EnterAsTab.h"
#include "screens/ExportGrid.h"
#include "screens/GridConditionPanel.h"
#include "screens/GridSnapshot.h"
#include "screens/GridSortProxy.h"
#include "screens/GridView.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlError>
#include <QVBoxLayout>

namespace zepu::screens {

namespace {
constexpr unsigned kMessageColour = 16119285;
constexpr unsigned kBusyColour = 14745599;
using GridDialogs::BusyCursor;
} // namespace

CodeSearchDialog::CodeSearchDialog(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("AD1010FRM"));
    setFont(platform::screenFont(QStringLiteral("Meiryo UI"), 16));
    resize(757, 478);
    move(0, 0);
    setProperty("zepuEnterAsTab", true);
    EnterAsTab::install();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* left = new QWidget(this);
    left->setObjectName(QStringLiteral("PNL010"));
    left->setFixedWidth(224);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    panel_ = new GridConditionPanel(GridConditionPanel::Kind::CodeSearch, left);
    panel_->setObjectName(QStringLiteral("PNL011"));
    leftLayout->addWidget(panel_, 1);

    auto* gridPanel = new QWidget(this);
    gridPanel->setObjectName(QStringLiteral("PNL020"));
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new GridView(QStringLiteral("FILDBG"), gridPanel);
    grid_->proxy()->setTextPaintedOnEveryRow(true);
    gridLayout->addWidget(grid_);

    auto* bottom = new QWidget(left);
    bottom->setObjectName(QStringLiteral("PNL012"));
    bottom->setFixedHeight(45);
    bottom->setAutoFillBackground(true);
    auto* navigator = new GridNavigator(grid_, bottom);
    navigator->setObjectName(QStringLiteral("FILDBN"));
    navigator->setGeometry(10, 6, 195, 35);
    leftLayout->addWidget(bottom);
    connect(navigator, &GridNavigator::refreshRequested, this, [this] {
        try {
            open(shownSql_);
        } catch (const AppError& e) {
            platform::Prompter::failure(e);
        }
    });

    layout->addWidget(left);
    layout->addWidget(gridPanel, 1);

    // FormCreate: the settings file again, then the export permission.
    data::Settings::shared().srINIFILE(data::SettingsSet::A);
    panel_->exportButton()->setEnabled(data::Settings::shared().exportAllowed());

    connect(panel_->searchButton(), &QPushButton::clicked, this, &CodeSearchDialog::search);
    connect(panel_->exportButton(), &QPushButton::clicked, this, &CodeSearchDialog::exportRows);
    connect(panel_->backButton(), &QPushButton::clicked, this, &CodeSearchDialog::back);
    connect(grid_, &GridView::rowClicked, this, &CodeSearchDialog::pick);
    GridDialogs::addKey(this, Qt::Key_F5, [this] { search(); });
    GridDialogs::addKey(this, Qt::Key_F10, [this] { exportRows(); });
    GridDialogs::addKey(this, Qt::Key_F12, [this] { back(); });
}

CodeSearchDialog::~CodeSearchDialog() = default;

void CodeSearchDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    try {
        srFORMCLR();
        srDEFDBG();
        srPOTDBG();
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
    grid_->setFocus(Qt::OtherFocusReason);
}

void CodeSearchDialog::keyPressEvent(QKeyEvent* event) {
    if (!GridDialogs::enterOnButton(this, event)) QDialog::keyPressEvent(event);
}

void CodeSearchDialog::srFORMCLR() {
    panel_->clear();
    AD1010CM.name.clear();
}

void CodeSearchDialog::srDEFDBG() {
    mode_ = &codeSearchMode(AD1010CM.mode);
    setWindowTitle(mode_->caption);
    QStringList captions;
    for (const GridColumn& c : mode_->columns) captions << c.caption;
    panel_->setCaptions(captions);
    panel_->setRow(0, mode_->columns.at(mode_->startColumn).caption, QString());
    for (const ConditionPreset& p : mode_->preset(AD1010CM)) panel_->setRow(p.row, p.column, p.value);
    grid_->setColumns(mode_->columns);
    const BoundSql first = withMessage(mode_->firstListMessage, [&] {
        return GridConditions::compose(mode_->select, mode_->firstCondition(AD1010CM), {}, mode_->firstOrder);
    });
    open(first); // a database error passes on without a message of the dialog's own
}

void CodeSearchDialog::srPOTDBG() { grid_->locate(mode_->locateFields, mode_->locateValues(AD1010CM)); }

void CodeSearchDialog::open(const BoundSql& sql) {
    if (sql.isEmpty()) return;
    shownSql_ = sql;
    if (!FILQRY) {
        FILQRY = std::make_unique<QSqlQuery>(data::MasterDML::instance().database());
        FILQRY->setForwardOnly(true);
    }
    QSqlQuery& q = *FILQRY;
    q.finish();
    auto failed = [this, &q] {
        const QSqlError e = q.lastError();
        grid_->snapshot()->clear();
        throw AppError(e.databaseText().isEmpty() ? e.text() : e.databaseText());
    };
    if (!q.prepare(sql.text)) failed();
    for (qsizetype i = 0; i < sql.values.size(); ++i) q.bindValue(static_cast<int>(i), sql.values.at(i));
    if (!q.exec()) failed();
    grid_->snapshot()->load(q);
    q.finish();
    grid_->moveToRow(0);
}

void CodeSearchDialog::search() {
    if (!mode_) return;
    try {
        BusyCursor busy; // back to normal before the error box
        CollectedConditions collected;
        if (panel_->collectAndCheck(mode_->columns, collected)) {
            panel_->showMessage(QStringLiteral("ただいまデータ抽出中です"), kBusyColour);
            const BoundSql sql = withMessage(QStringLiteral("[1000]ファイルからの表示時にエラーが発生しました"), [&] {
                return withMessage(mode_->searchMessage, [&] {
                    const BoundSql rows = GridConditions::rowsSql(collected, panel_->input());
                    return GridConditions::compose(mode_->select, mode_->searchCondition(AD1010CM), rows,
                                                   mode_->searchOrder);
                });
            });
            panel_->showMessage(QString(), kMessageColour);
            // Unlike the lists, the dialog adds no message of its own to a database error: the error
            // box shows it and the grid stays empty.
            open(sql);
        } else {
            open(shownSql_); // a failed check shows the previous list again
        }
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
    grid_->setFocus(Qt::OtherFocusReason);
}

void CodeSearchDialog::pick(int sourceRow) {
    if (!mode_ || sourceRow < 0 || panel_->backButton()->hasFocus()) return;
    mode_->pick(AD1010CM, *grid_->snapshot(), sourceRow);
    picked_ = true;
    accept();
}

void CodeSearchDialog::exportRows() {
    if (!panel_->exportButton()->isEnabled() || !mode_) return;
    try {
        BusyCursor busy;
        ExportGrid::run(windowTitle(), mode_->columns, *grid_->snapshot());
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
}

void CodeSearchDialog::back() { reject(); }

bool runCodeSearch(QWidget* owner) {
    CodeSearchDialog dialog(owner);
    dialog.exec();
    return dialog.picked();
}

} // namespace zepu::screens
