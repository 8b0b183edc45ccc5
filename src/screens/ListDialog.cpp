#include "screens/ListDialog.h"

#include "data/MasterDML.h"
#include "data/Settings.h"
#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "platform/WinColor.h"
#include "screens/AD1010CM.h"
#include "screens/CodeSearchDialog.h"
#include "screens/EnterAsTab.h"
#include "screens/ExportGrid.h"
#include "screens/GridConditionPanel.h"
#include "screens/GridSnapshot.h"
#include "screens/GridView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zepu::screens {

using data::MasterDML;

namespace {
constexpr unsigned kMessageColour = 16119285;
constexpr unsigned kBusyColour = 14745599;
using GridDialogs::BusyCursor;

const GridColumn* columnByCaption(const GridColumns& columns, const QString& caption) {
    if (caption.isEmpty()) return nullptr;
    for (const GridColumn& c : columns)
        if (c.caption == caption) return &c;
    return nullptr;
}

int AD1010CMBlock::*f1FieldOf(const GridColumn& c) {
    return c.f1Field ? c.f1Field : codeSearchResultField(c.f1Mode);
}

// The grid rests while its query is read or walked. It is not disabled: a disabled widget hands its
// focus on, and a search by F5 leaves the focus where it was.
class GridRest {
public:
    explicit GridRest(QWidget* grid) : grid_(grid) { grid_->setUpdatesEnabled(false); }
    ~GridRest() { grid_->setUpdatesEnabled(true); }
    GridRest(const GridRest&) = delete;
    GridRest& operator=(const GridRest&) = delete;

private:
    QWidget* grid_;
};
} // namespace

ListDialog::ListDialog(ListDeclaration declaration, QWidget* owner)
    : QDialog(owner), declaration_(std::move(declaration)) {
    setObjectName(declaration_.formName);
    setWindowTitle(declaration_.caption);
    setFont(platform::screenFont(QStringLiteral("Meiryo UI"), 16));
    resize(declaration_.clientSize);
    move(0, 0);
    setProperty("zepuEnterAsTab", true);
    EnterAsTab::install();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    panel_ = new GridConditionPanel(GridConditionPanel::Kind::List, this);
    auto* gridPanel = new QWidget(this);
    gridPanel->setObjectName(QStringLiteral("PNL020"));
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new GridView(QStringLiteral("WFL1DBG"), gridPanel);
    QPalette p = grid_->palette();
    p.setColor(QPalette::Base, platform::winColor(15792895));
    grid_->setPalette(p);
    gridLayout->addWidget(grid_);
    layout->addWidget(panel_);
    layout->addWidget(gridPanel, 1);

    connect(panel_->searchButton(), &QPushButton::clicked, this, &ListDialog::search);
    connect(panel_->exportButton(), &QPushButton::clicked, this, &ListDialog::exportRows);
    connect(panel_->backButton(), &QPushButton::clicked, this, &ListDialog::back);
    connect(panel_, &GridConditionPanel::f1Clicked, this, &ListDialog::conditionF1);
    connect(grid_, &GridView::rowClicked, this, &ListDialog::rowClicked);
    GridDialogs::addKey(this, Qt::Key_F3, {}); // has a key and does nothing
    GridDialogs::addKey(this, Qt::Key_F5, [this] { search(); });
    GridDialogs::addKey(this, Qt::Key_F10, [this] { exportRows(); });
    GridDialogs::addKey(this, Qt::Key_F12, [this] { back(); });

    // FormCreate: export permission, grid chain closed, rows and block emptied.
    panel_->exportButton()->setEnabled(data::Settings::shared().exportAllowed());
    closeChain();
    panel_->clear();
    if (declaration_.clearBlock) declaration_.clearBlock();
}

ListDialog::~ListDialog() { closeChain(); }

void ListDialog::closeChain() {
    try {
        MasterDML::instance().query(MasterDML::Query::WFL1QRY).finish();
    } catch (const AppError&) {
        // no data module, no chain to close
    }
}

void ListDialog::done(int result) {
    closeChain();
    QDialog::done(result);
}

void ListDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (started_) return;
    started_ = true;
    try {
        QStringList captions;
        for (const GridColumn& c : declaration_.columns) captions << c.caption;
        panel_->setCaptions(captions);
        panel_->setRow(0, declaration_.columns.value(declaration_.startColumn).caption, QString());
        if (declaration_.preset)
            for (const ConditionPreset& p : declaration_.preset()) panel_->setRow(p.row, p.column, p.value);
        withMessage(QStringLiteral("[1101]ＤＢグリッド表示でエラーが発生しました"),
                    [&] { grid_->setColumns(declaration_.columns); });
        runSearch();
        if (declaration_.locateValues) grid_->locate(declaration_.locateFields, declaration_.locateValues());
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
    grid_->setFocus(Qt::OtherFocusReason);
}

void ListDialog::keyPressEvent(QKeyEvent* event) {
    if (!GridDialogs::enterOnButton(this, event)) QDialog::keyPressEvent(event);
}

void ListDialog::runSearch() {
    CollectedConditions collected;
    if (!panel_->collectAndCheck(declaration_.columns, collected)) return; // a failed check is no error
    panel_->showMessage(QStringLiteral("ただいまデータ抽出中です"), kBusyColour);
    GridNames names;
    withMessage(QStringLiteral("[1011]") + declaration_.subject + QStringLiteral("より編集中にエラーが発生しました"),
                [&] { names.load(declaration_.columns); });
    withMessage(QStringLiteral("[1000]ファイルからの表示時にエラーが発生しました"), [&] {
        withMessage(QStringLiteral("[1010]") + declaration_.subject + QStringLiteral("を表示時にエラーが発生しました"),
                    [&] {
                        const BoundSql rows = GridConditions::rowsSql(collected, panel_->input());
                        const BoundSql sql = GridConditions::compose(
                            declaration_.select, {declaration_.keyCondition, {}}, rows, declaration_.order);
                        MasterDML& dml = MasterDML::instance();
                        QSqlQuery& q = dml.query(MasterDML::Query::WFL1QRY);
                        q.finish();
                        q.setForwardOnly(true); // one pass into the snapshot, no second copy
                        dml.run(MasterDML::Query::WFL1QRY, sql.text, sql.values);
                        grid_->snapshot()->load(q, names);
                        q.finish();
                    });
    });
    grid_->moveToRow(0);
    panel_->showMessage(QString(), kMessageColour);
}

void ListDialog::search() {
    try {
        BusyCursor busy;
        GridRest rest(grid_);
        runSearch();
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
}

void ListDialog::exportRows() {
    if (!panel_->exportButton()->isEnabled()) return;
    try {
        BusyCursor busy;
        GridRest rest(grid_);
        ExportGrid::run(windowTitle(), declaration_.columns, *grid_->snapshot());
    } catch (const AppError& e) {
        platform::Prompter::failure(e);
    }
}

void ListDialog::back() {
    closeChain();
    reject();
}

void ListDialog::rowClicked(int sourceRow) {
    if (sourceRow < 0 || panel_->backButton()->hasFocus()) return;
    if (declaration_.returnRow) declaration_.returnRow(*grid_->snapshot(), sourceRow);
    returned_ = true;
    closeChain();
    accept();
}

void ListDialog::conditionF1(int row) {
    if (panel_->backButton()->hasFocus()) return;
    const ConditionRows in = panel_->input();
    const GridColumn* column = columnByCaption(declaration_.columns, in.rows[static_cast<size_t>(row)].column);
    const int mode = column ? column->f1Mode : 0;
    if (mode == 0) {
        platform::Prompter::inform(QApplication::applicationDisplayName(),
                                   QStringLiteral("[906") + QString::number(row + 1) +
                                       QStringLiteral("]この条件項目では検索がありません"));
        return;
    }
    // The search starts from the codes typed in the rows, and from nothing an earlier search left.
    AD1010CMBlock& b = AD1010CM;
    for (int AD1010CMBlock::*f : {&AD1010CMBlock::year, &AD1010CMBlock::unit, &AD1010CMBlock::account,
                                  &AD1010CMBlock::subAccount, &AD1010CMBlock::dictionaryCode, &AD1010CMBlock::dictionarySubCode,
                                  &AD1010CMBlock::descriptionCode, &AD1010CMBlock::voucher, &AD1010CMBlock::taxCode,
                                  &AD1010CMBlock::nameCode})
        b.*f = 0;
    for (int r = 0; r < 3; ++r) {
        const ConditionInput& other = in.rows[static_cast<size_t>(r)];
        const GridColumn* c = columnByCaption(declaration_.columns, other.column);
        if (r != row && c && c->f1Mode != 0 && GridConditions::isPlainInteger(other.value))
            b.*f1FieldOf(*c) = other.value.toInt();
    }
    const QString typed = in.rows[static_cast<size_t>(row)].value;
    const int value = GridConditions::isPlainInteger(typed) ? typed.toInt() : 0;
    int AD1010CMBlock::*field = f1FieldOf(*column);
    b.*field = value;
    b.typedCode = value;
    b.mode = mode;
    b.accountScope = field == &AD1010CMBlock::subAccount ? 2 : 1;
    b.nameKind = mode > 900 ? mode - 900 : 0;
    if (runCodeSearch(this)) panel_->setValue(row, QString::number(b.*field));
    panel_->valueField(row)->setFocus(Qt::OtherFocusReason);
}

} // namespace zepu::screens
