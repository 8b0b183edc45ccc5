/*
 * Runs the control file screen, which edits one control record at a time for three types: the
 * processing year, the voucher counters and the basic information. The steps registered in the
 * constructor carry control from MOD (choose the type), through CLR (reset and reload) and the key
 * step, to the type's entry step and its check, then CTL9/DSP9 (confirm and save) and back to CLR.
 * Types 1 and 3 are always shown under key 0/0, while type 2 needs a year and unit, typed or taken
 * from the counter grid. `loaded_` keeps each type's row as it was loaded and passes it to the
 * save. The file-level `savedCounter` and the members `savedType_` and `saved_` carry the last
 * save into the next CLR, the grid position and the next/previous walk.
 */
#include "masters/ControlFileScreen.h"

#include "data/CodeNames.h"
#include "data/ControlRecords.h"
#include "data/NumberRule.h"
#include "data/Settings.h"
#include "masters/ControlFileLists.h"
#include "platform/AppError.h"
#include "platform/EraDate.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"
#include "screens/GridSnapshot.h"
#include "screens/GridView.h"
#include "screens/ModeSwitch.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zepu::masters {

using namespace zepu::screens;
using data::ControlRecord;
using data::ControlType;
using platform::Prompter;
using platform::TextCodec::byteLength;
using platform::TextCodec::fitColumn;

namespace {

// The record types as ints, so they compare directly with `recordType()` (the switch's mode) and
// serve as keys of `loaded_`.
constexpr int processingYear = static_cast<int>(ControlType::ProcessingYear);
constexpr int voucherCounter = static_cast<int>(ControlType::VoucherCounter);
constexpr int basicInformation = static_cast<int>(ControlType::BasicInformation);

// The counter saved last; it survives the screen, so next and previous start from it when the
// screen is opened again. // iSVNEN, iSVTAN
struct SavedCounter {
    int year = 0;
    int unit = 0;
};
// Written only by `confirmation`, for a save of any type; types 1 and 3 save with year and unit 0,
// so after such a save the `unit != 0` test in `nextCounter` keeps the walk from restoring it.
SavedCounter savedCounter;

// A field of the basic information: the nine texts with their byte widths, then the three tax codes
// with their name kinds.
struct BasicField {
    const char* objectName;
    const char* caption;
    int pixelWidth;
    int bytes;           // texts; 0 for a tax code
    int nameKind;        // tax codes
    const char* message; // the over-length message of a text; the subject of a tax code's messages
    const char* failure;
    const char* hint;
};
// Order matters: entries 0 to 8 are the texts, read in parallel with `ControlRecord::texts`, and
// entries 9 to 11 are the tax codes that `showRecord` reaches as `basicFields_.at(9 + i)`;
// `checkBasic` indexes this table and `basicFields_` with the same `i`, since `buildLayout` fills
// the list in this order; `bytes == 0` also makes the edit digits-only, and an empty hint adds no
// label.
const BasicField basicFields[] = {
    {"fmiAGNAMe", "氏名漢字", 200, 20, 0, "氏名漢字が 漢字10文字(20ﾊﾞｲﾄ)超え入力されています",
     "[8017]氏名漢字のチェックでエラーが発生しました", ""},
    {"fmiAGNKNe", "氏名カナ", 200, 20, 0, "氏名カナが 漢字10文字(20ﾊﾞｲﾄ)超え入力されています",
     "[8018]氏名カナのチェックでエラーが発生しました", ""},
    {"fmiAGJYUe", "住　所", 400, 60, 0, "住所が 漢字30文字(60ﾊﾞｲﾄ)超え入力されています",
     "[8019]住所のチェックでエラーが発生しました", ""},
    {"fmiAGGYOe", "業　種", 120, 20, 0, "業種が 漢字10文字(20ﾊﾞｲﾄ)超え入力されています",
     "[8020]業種のチェックでエラーが発生しました", ""},
    {"fmiAGAGNe", "農園名", 200, 30, 0, "農園名が 漢字15文字(30ﾊﾞｲﾄ)超え入力されています",
     "[8021]農園名のチェックでエラーが発生しました", ""},
    {"fmiAGTELe", "電話番号", 120, 13, 0, "電話番号が 13文字超え入力されています",
     "[8022]電話番号のチェックでエラーが発生しました", ""},
    {"fmiAGINMe", "依頼氏名", 200, 20, 0, "依頼氏名が 漢字10文字(20ﾊﾞｲﾄ)超え入力されています",
     "[8023]依頼氏名のチェックでエラーが発生しました", ""},
    {"fmiAGIJYe", "依頼住所", 400, 60, 0, "依頼住所が 漢字30文字(60ﾊﾞｲﾄ)超え入力されています",
     "[8024]依頼住所のチェックでエラーが発生しました", ""},
    {"fmiAGITEe", "依頼電話番号", 120, 13, 0, "依頼電話番号が 13文字超え入力されています",
     "[8025]依頼電話番号のチェックでエラーが発生しました", ""},
    {"fmiAGZFGe", "消費税計算", 40, 0, 5,
     "消費税計算 1:必要　2:不要　で入力して下さい（名称マスター(消費税計算)に存在しません）",
     "[8026]消費税計算コードのチェックでエラーが発生しました", "(1:必要 ２:不要)"},
    {"fmiAGZHSe", "消費税端数", 40, 0, 6,
     "消費税端数 1:切捨 2:切上 3:四捨五入 で入力して下さい（名称マスター(消費税端数)に存在しません）",
     "[8027]消費税端数コードのチェックでエラーが発生しました", "(1:切捨　2:切上  3:四捨五入)"},
    {"fmiAGZMRe", "消費税丸め", 40, 0, 7,
     "消費税丸め 1:1円単位 2:10円単位 3:100円単位 で入力して下さい（名称マスター(消費税丸め)に存在しません）",
     "[8028]消費税丸めコードのチェックでエラーが発生しました", "(1:1円　 2:10円 3:100円)"},
};

// A key part's value as the checks read it: empty 0, not a number -1.
qint64 checkedValue(const QString& text) {
    // Whitespace-only counts as empty; so for types 1 and 3 `checkKey` rejects any non-zero
    // result, including -1 for a text such as "x".
    if (text.trimmed().isEmpty()) return 0;
    return data::readInteger(text).value_or(-1);
}

// `value` is narrowed to int because `%d` reads an int from the variadic list; `"%4d"` with 2024
// gives "2024" and `"%2d"` with 5 gives " 5", the leading space being why digit edits also accept
// spaces.
QString formatted(const char* format, qint64 value) {
    return QString::asprintf(format, static_cast<int>(value));
}

} // namespace

ControlFileScreen::ControlFileScreen(QWidget* owner)
    : Screen(QStringLiteral("AX7010FRM"), QStringLiteral("コントロールファイル"), owner) {
    // Settings set A is read before any panel is built or any step runs.
    data::Settings::shared().read(data::SettingsSet::A);
    resize(784, 701);
    buildLayout();

    // MOD hands the last key (F4 to F7 or the type button) to the switch, shows the panel of the
    // resulting type, then resets through CLR.
    addStep(Step::MOD, [this] {
        types_->apply(lastKey());
        applyType();
        goTo(Step::CLR);
    });
    addStep(Step::CLR, [this] { clear(); });
    addStep(Step::KOH, [this] { nextCounter(); });
    addStep(Step::CTL1, [this] { enterKey(); });
    // The key check; once it passes, the record of the type and key is loaded, or `abandonLoad`
    // runs on failure, and the type's entry step comes next.
    addStep(Step::DSP1, [this] {
        checkStep(
            Step::CLR, [this] { checkKey(); },
            [this] {
                loadOrAbandon([this] { loadRecord(); });
                return entryStep();
            });
    });
    // Processing year entry: only F2 is turned on; F10 and F11 are off because walking counters
    // belongs to type 2.
    addStep(Step::CTL2, [this] {
        enter({.enabled = {yearPanel_},
               .active = {yearPanel_},
               .focus = field(QStringLiteral("fmiAGTNO1e")),
               .keysOn = {2},
               .keysOff = {8, 9, 10, 11},
               .check = Step::DSP2});
    });
    addStep(Step::DSP2, [this] {
        checkStep(
            Step::CLR,
            [this] {
                withMessage(QStringLiteral("[8015]処理年度コードのチェックでエラーが発生しました"), [this] {
                    checkNumber(field(QStringLiteral("fmiAGTNO1e")), QStringLiteral("処理年度コード"), 4, {});
                });
            },
            [] { return Step::CTL9; });
    });
    addStep(Step::CTL3, [this] {
        // `waitOnKey` disables the number sub-panel, so the number can be typed only once the key
        // has passed DSP1 or a grid row was clicked.
        counterNumberPanel_->setEnabled(true);
        enter({.enabled = {counterPanel_},
               .active = {counterPanel_},
               .focus = field(QStringLiteral("fmiAGTNO2e")),
               .keysOn = {2, 10, 11},
               .keysOff = {8, 9},
               .check = Step::DSP3});
    });
    addStep(Step::DSP3, [this] {
        // Any number of up to 6 digits passes, lower than the vouchers stored included: journal entry
        // then takes the next free number.
        checkStep(
            Step::CLR,
            [this] {
                withMessage(QStringLiteral("[8016]取引ＮＯコードのチェックでエラーが発生しました"), [this] {
                    checkNumber(field(QStringLiteral("fmiAGTNO2e")), QStringLiteral("取引ＮＯコード"), 6, {});
                });
            },
            [] { return Step::CTL9; });
    });
    // The basic information entry starts on the first of the twelve basic fields.
    addStep(Step::CTL4, [this] {
        enter({.enabled = {basicPanel_},
               .active = {basicPanel_},
               .focus = basicFields_.first(),
               .keysOn = {2},
               .keysOff = {8, 9, 10, 11},
               .check = Step::DSP4});
    });
    addStep(Step::DSP4, [this] {
        checkStep(
            Step::CLR, [this] { checkBasic(); }, [] { return Step::CTL9; });
    });
    // Confirmation waits with F2, F8 and F9 on; DSP9 then either saves or goes back.
    addStep(Step::CTL9, [this] { confirm({.keysOn = {2, 8, 9}}); });
    addStep(Step::DSP9, [this] { confirmation(); });
    // Marks the last key as END and waits there; it is the step this screen closes from.
    addStep(Step::END, [this] {
        setLastKey(Key::END);
        waitIn(Step::END);
    });
}

// Returns nullptr for a name not registered by `addEdit`; every caller here dereferences the
// result, so only registered object names may be passed.
QLineEdit* ControlFileScreen::field(const QString& objectName) const {
    return fields_.value(objectName);
}

int ControlFileScreen::recordType() const {
    return types_->mode();
}

// Reads the field through `data::integerOf` and narrows the result to int; the key fields hold at
// most 4 digits and the counter at most 6.
int ControlFileScreen::integer(const QString& objectName) const {
    return static_cast<int>(data::integerOf(field(objectName)->text()));
}

// A negative width leaves the width free; digit edits accept digits and spaces, because values are
// shown padded by `formatted`, and are right-aligned; each edit is keyed by object name in
// `fields_` and registered with the screen.
QLineEdit* ControlFileScreen::addEdit(QWidget* panel, const QString& name, int width, bool digits) {
    auto* e = new QLineEdit(panel);
    e->setObjectName(name);
    if (width >= 0) e->setFixedWidth(width);
    if (digits) {
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), e));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    e->setPalette(p);
    fields_.insert(name, e);
    registerField(e);
    return e;
}

void ControlFileScreen::buildLayout() {
    // The dummy edit that closes a panel: Enter on its last field lands here, inside the panel.
    const auto panelEnd = [this](QWidget* panel, const QString& name) {
        QLineEdit* e = addEdit(panel, name, 0, false);
        e->setReadOnly(true);
        e->setFrame(false);
        e->setFixedSize(0, 0);
        return e;
    };

    // Key panel: year, unit code, and a read-only unit name the focus never enters.
    keyPanel_ = addInputPanel(QStringLiteral("PNL020"), 72);
    auto* kl = new QGridLayout(keyPanel_);
    kl->setContentsMargins(10, 4, 10, 4);
    kl->addWidget(new QLabel(QStringLiteral("年度"), keyPanel_), 0, 0);
    kl->addWidget(addEdit(keyPanel_, QStringLiteral("fmiAGNENe"), 55, true), 0, 1);
    kl->addWidget(new QLabel(QStringLiteral("会計単位"), keyPanel_), 1, 0);
    kl->addWidget(addEdit(keyPanel_, QStringLiteral("fmiAGTANe"), 55, true), 1, 1);
    QLineEdit* unitName = addEdit(keyPanel_, QStringLiteral("fmoAGTANe"), 200, false);
    unitName->setReadOnly(true);
    unitName->setFocusPolicy(Qt::NoFocus);
    kl->addWidget(unitName, 1, 2);
    kl->setColumnStretch(3, 1);

    yearPanel_ = addInputPanel(QStringLiteral("PNL031"), 38);
    auto* yl = new QHBoxLayout(yearPanel_);
    yl->setContentsMargins(10, 4, 10, 4);
    yl->addWidget(new QLabel(QStringLiteral("年度"), yearPanel_));
    yl->addWidget(addEdit(yearPanel_, QStringLiteral("fmiAGTNO1e"), 80, true));
    yl->addWidget(panelEnd(yearPanel_, QStringLiteral("fmiDMY01e")));
    yl->addStretch(1);

    // The counter panel stacks the number row (PNL032A, enabled and disabled on its own) above the
    // grid of all counters.
    counterPanel_ = addInputPanel(QStringLiteral("PNL032"), 469);
    auto* cl = new QVBoxLayout(counterPanel_);
    cl->setContentsMargins(0, 0, 0, 0);
    counterNumberPanel_ = new QWidget(counterPanel_);
    counterNumberPanel_->setObjectName(QStringLiteral("PNL032A"));
    counterNumberPanel_->setFixedHeight(38);
    auto* nl = new QHBoxLayout(counterNumberPanel_);
    nl->setContentsMargins(10, 4, 10, 4);
    nl->addWidget(new QLabel(QStringLiteral("取引NO"), counterNumberPanel_));
    nl->addWidget(addEdit(counterNumberPanel_, QStringLiteral("fmiAGTNO2e"), 80, true));
    nl->addWidget(panelEnd(counterNumberPanel_, QStringLiteral("fmiDMY02e")));
    nl->addStretch(1);
    cl->addWidget(counterNumberPanel_);
    auto* gridPanel = new QWidget(counterPanel_);
    gridPanel->setObjectName(QStringLiteral("PNL032B"));
    auto* gl = new QVBoxLayout(gridPanel);
    gl->setContentsMargins(0, 0, 0, 0);
    grid_ = new GridView(QStringLiteral("MD1DBG"), gridPanel);
    grid_->setTitleSortEnabled(false);
    grid_->setFocusPolicy(Qt::NoFocus);
    gl->addWidget(grid_);
    cl->addWidget(gridPanel, 1);
    // Clicks reach `gridClicked` through `guarded`, like every other event the screen handles.
    connect(grid_, &GridView::rowClicked, this, [this](int row) { guarded([&] { gridClicked(row); }); });

    basicPanel_ = addInputPanel(QStringLiteral("PNL033"), 0);
    auto* bl = new QGridLayout(basicPanel_);
    bl->setContentsMargins(10, 6, 10, 6);
    bl->setVerticalSpacing(4);
    int row = 0;
    // Builds each basic field's label, edit and optional hint in table order; the edits are
    // appended to `basicFields_`.
    for (const BasicField& f : basicFields) {
        bl->addWidget(new QLabel(QString::fromUtf8(f.caption), basicPanel_), row, 0);
        basicFields_ << addEdit(basicPanel_, QLatin1String(f.objectName), f.pixelWidth, f.bytes == 0);
        auto* line = new QHBoxLayout;
        line->addWidget(basicFields_.last());
        if (*f.hint) line->addWidget(new QLabel(QString::fromUtf8(f.hint), basicPanel_));
        line->addStretch(1);
        bl->addLayout(line, row++, 1);
    }
    bl->addWidget(panelEnd(basicPanel_, QStringLiteral("fmiDMY03e")), row, 1);
    bl->setRowStretch(row, 1);

    KeyAction f2 = storeAndCall([this] { runFrom(checkStepOfType()); });
    f2.needsEnabled = true; // F2 runs the type's checks, then the confirmation
    // F4 to F7 all run MOD; the switch tells the types apart from the last key, and `applyType`
    // keeps F7 turned off.
    const FunctionKeyRow types = {
        {.number = 4, .caption = QStringLiteral("年度(F4)"), .action = runStep(Step::MOD)},
        {.number = 5, .caption = QStringLiteral("取引No(F5)"), .action = runStep(Step::MOD)},
        {.number = 6, .caption = QStringLiteral("基本(F6)"), .action = runStep(Step::MOD)},
        {.number = 7, .caption = QStringLiteral("　　　(F7)"), .action = runStep(Step::MOD)},
    };
    // The key row takes `search` as the search action, the type keys, F2, and a last action that
    // opens the history list.
    buildFunctionKeys(
        recordKeys([this] { search(); }, types, f2, {}, callThenRun([this] { showList(true); })));
    // "履歴(F15)" answers to the mouse only on this screen.
    if (auto* history = findChild<QAction*>(QStringLiteral("aclF15"))) history->setShortcut(QKeySequence());

    // Pressing the type button records MOD as the last key and reruns MOD, exactly as F4 to F6 do.
    types_ = new ModeSwitch(topBar(),
                            [this] {
                                guarded([this] {
                                    setLastKey(Key::MOD);
                                    runFrom(Step::MOD);
                                });
                            },
                            {{QStringLiteral("処理年度"), 13828244},
                             {QStringLiteral("取引ＮＯ"), 7346457},
                             {QStringLiteral("基本情報"), 255}});
    topBarLayout()->insertWidget(0, types_->button());
    addCommandButton(types_->button());
    // Every screen starts on the basic information; MOD then keeps or changes it.
    types_->setMode(basicInformation);

    // Leaving the unit field shows its name, also during confirmation; the counter number's exit
    // runs only when the focus has not moved to the grid.
    addFieldExit(
        field(QStringLiteral("fmiAGTANe")),
        {.column = QStringLiteral("AGTAN"), .work = [this] { showUnitName(); }, .duringConfirmation = true});
    addFieldExit(field(QStringLiteral("fmiAGTNO1e")), {.column = QStringLiteral("AGTNO1")});
    addFieldExit(field(QStringLiteral("fmiAGTNO2e")), {.column = QStringLiteral("AGTNO2"), .when = [this] {
                                                           return QApplication::focusWidget() != grid_;
                                                       }});
    addFieldExit(field(QStringLiteral("fmiAGZMRe")), {.column = QStringLiteral("AGZMR")});
}

// Only the current type's panel shows; F10 and F11 walk the counters of type 2.
void ControlFileScreen::applyType() {
    const int type = recordType();
    yearPanel_->setVisible(type == processingYear);
    counterPanel_->setVisible(type == voucherCounter);
    basicPanel_->setVisible(type == basicInformation);
    // F7 is off for every type.
    setKeyEnabled(7, false);
    setKeyEnabled(10, type == voucherCounter);
    setKeyEnabled(11, type == voucherCounter);
}

// Any mode other than 1 or 2 takes the basic information's entry step, matching `checkStepOfType`.
Step ControlFileScreen::entryStep() const {
    switch (recordType()) {
    case processingYear:
        return Step::CTL2;
    case voucherCounter:
        return Step::CTL3;
    default:
        return Step::CTL4;
    }
}

Step ControlFileScreen::checkStepOfType() const {
    switch (recordType()) {
    case processingYear:
        return Step::DSP2;
    case voucherCounter:
        return Step::DSP3;
    default:
        return Step::DSP4;
    }
}

void ControlFileScreen::clear() {
    // Today's date is rewritten in era form on every reset.
    todayField()->setText(platform::eraDate(QDate::currentDate()));
    for (const char* name : {"fmiAGNENe", "fmiAGTANe", "fmoAGTANe"})
        field(QLatin1String(name))->clear();
    clearValues();
    clearMarks();
    // A failed reload of the stored records goes through `abandonLoad`, like any other load.
    loadOrAbandon([this] { reloadStored(); });
    reloadGrid();
    // The end of a save stays readable while the screen waits again.
    if (std::exchange(saved_, false)) showStatus(QStringLiteral("ファイルの更新が終了しました"));
    // The key step is always next; types 1 and 3 pass through it without waiting.
    goTo(Step::CTL1);
}

void ControlFileScreen::clearValues() {
    for (const char* name : {"fmiAGTNO1e", "fmiAGTNO2e"})
        field(QLatin1String(name))->clear();
    for (QLineEdit* e : std::as_const(basicFields_))
        e->clear();
}

void ControlFileScreen::reloadStored() {
    withMessage(QStringLiteral("[029]画面へ初期表示セットに失敗しました"), [this] {
        // Types 1 and 3 are reloaded under key 0/0 whatever the current type, which also refreshes
        // their rows in `loaded_`; the type 2 row is loaded only after a key passes.
        showRecord(processingYear, 0, 0);
        showRecord(basicInformation, 0, 0);
    });
}

void ControlFileScreen::reloadGrid() {
    withMessage(QStringLiteral("[303レコードを画面表示に失敗しました"), [this] {
        // The columns are set only while the grid has none, that is on the first reload; later
        // reloads only refresh the rows.
        if (grid_->model()->columnCount() == 0) {
            withMessage(QStringLiteral("[1101]ＤＢグリッド表示でエラーが発生しました"), [this] {
                GridColumns columns;
                for (const auto& [caption, field, width] :
                     {std::tuple{"年度", "AGNEN", 50}, std::tuple{"会計単位", "AGTAN", 80},
                      std::tuple{"会計単位名", "AGTANNM", 200}, std::tuple{"取引ＮＯ", "AGTNO", 80}}) {
                    GridColumn c;
                    c.caption = QString::fromUtf8(caption);
                    c.field = QLatin1String(field);
                    c.width = width;
                    columns << c;
                }
                grid_->setColumns(columns);
            });
        }
        grid_->snapshot()->loadStatement({ControlFileStore::countersStatement(), {}});
        // Places the grid on the record saved last; after a type 1 or 3 save this searches that
        // type with year and unit 0.
        grid_->locate({QStringLiteral("AGTYP"), QStringLiteral("AGNEN"), QStringLiteral("AGTAN")},
                      {savedType_, savedCounter.year, savedCounter.unit});
    });
}

// Only type 2 waits in the key panel, where the grid can be clicked but the number not typed.
void ControlFileScreen::enterKey() {
    // For types 1 and 3 the key step's check is their entry step and it does not wait, so control
    // moves straight into their panel.
    if (recordType() != voucherCounter) {
        enter({.enabled = {keyPanel_},
               .active = {keyPanel_},
               .keysOff = {2, 8, 9, 10, 11},
               .check = entryStep(),
               .waits = false});
        return;
    }
    reloadGrid();
    waitOnKey();
}

void ControlFileScreen::waitOnKey() {
    // Enabling the counter panel while its number row stays off lets the grid take clicks, but no
    // number can be typed.
    counterNumberPanel_->setEnabled(false);
    QLineEdit* year = field(QStringLiteral("fmiAGNENe"));
    // The focus goes to the year while it is empty, otherwise to the unit, as after a grid click
    // or a walk.
    enter({.enabled = {keyPanel_, counterPanel_},
           .active = {keyPanel_, counterPanel_},
           .focus = year->text().isEmpty() ? year : field(QStringLiteral("fmiAGTANe")),
           .keysOn = {10, 11},
           .keysOff = {2, 8, 9},
           .check = Step::DSP1});
}

// A failed load empties the values of the type and waits on the key with F2 off, also for the
// types whose key step otherwise goes straight on: the next Enter on the key loads again.
void ControlFileScreen::abandonLoad() {
    clearValues();
    if (recordType() == voucherCounter) return waitOnKey();
    enter({.enabled = {keyPanel_},
           .active = {keyPanel_},
           .focus = field(QStringLiteral("fmiAGTANe")),
           .keysOff = {2, 8, 9, 10, 11},
           .check = Step::DSP1});
}

void ControlFileScreen::checkKey() {
    // While checks are suspended, the key passes unchecked.
    if (checksSuspended()) return;
    const bool counter = recordType() == voucherCounter;
    QLineEdit* year = field(QStringLiteral("fmiAGNENe"));
    withMessage(QStringLiteral("[8012]年度のチェックでエラーが発生しました"), [&] {
        const QString text = year->text().trimmed();
        // Types 1 and 3 have no key: a year other than empty or 0 fails. Type 2 needs a year of up
        // to 4 characters.
        if (!counter) {
            if (checkedValue(text) != 0)
                markError(QStringLiteral("取引ＮＯのモード以外は年度はしないでください"), year);
        } else if (checkedValue(text) == 0) {
            markError(QStringLiteral("年度を入力して下さい"), year);
        } else {
            checkNumber(year, QStringLiteral("年度"), 4, {});
        }
    });
    if (checkFailed()) return;
    QLineEdit* unit = field(QStringLiteral("fmiAGTANe"));
    withMessage(QStringLiteral("[8013]会計単位コードのチェックでエラーが発生しました"), [&] {
        // The unit name is cleared first, so a failing unit leaves no old name beside it.
        field(QStringLiteral("fmoAGTANe"))->clear();
        if (!counter) {
            if (checkedValue(unit->text()) != 0)
                markError(QStringLiteral("取引ＮＯのモード以外は会計単位はしないでください"), unit);
            return;
        }
        // Type 2's unit has up to 2 characters and must exist in the unit master; for example,
        // unit " 3" passes only if `unitName(3)` returns a name, which is then shown.
        checkNumber(unit, QStringLiteral("会計単位コード"), 2, {});
        if (checkFailed()) return;
        const auto name = data::CodeNames::unitName(integer(QStringLiteral("fmiAGTANe")));
        if (!name)
            markError(QStringLiteral("会計単位マスターに存在しません"), unit);
        else
            field(QStringLiteral("fmoAGTANe"))->setText(*name);
    });
}

// At most `digits` characters forming an integer; an empty field fails.
void ControlFileScreen::checkNumber(QLineEdit* e, const QString& label, int digits, const QString& failure) {
    // The caller's `withMessage` covers the check when `failure` is empty; otherwise the check
    // gets its own failure message.
    const auto check = [&] {
        const auto broken = data::checkNumber(
            e->text(), {.label = label, .maxChars = digits, .empty = data::WhenEmpty::Tested});
        if (broken) markError(*broken, e);
    };
    if (failure.isEmpty())
        check();
    else
        withMessage(failure, check);
}

void ControlFileScreen::checkBasic() {
    // Stops at the first field that fails, so the marks show one error at a time.
    for (qsizetype i = 0; i < basicFields_.size() && !checkFailed(); ++i) {
        const BasicField& f = basicFields[i];
        QLineEdit* e = basicFields_.at(i);
        const QString failure = QString::fromUtf8(f.failure);
        if (f.bytes > 0) {
            withMessage(failure, [&] {
                // Lengths are counted in bytes by `byteLength`; per the messages, 10 full-width
                // characters fill the 20 bytes of the name.
                if (byteLength(e->text()) > f.bytes) markError(QString::fromUtf8(f.message), e);
            });
            continue;
        }
        // A tax code: one digit, 0 or a code of its name kind.
        const QString subject = QString::fromUtf8(f.caption) + QStringLiteral("コード");
        checkNumber(e, subject, 1, failure);
        if (checkFailed()) return;
        withMessage(failure, [&] {
            const qint64 code = integer(QLatin1String(f.objectName));
            // Code 0 is accepted without a lookup; any other digit must have a name of the field's
            // kind (5, 6 or 7).
            if (code != 0 && !data::CodeNames::hasName(f.nameKind, code))
                markError(QString::fromUtf8(f.message), e);
        });
    }
}

void ControlFileScreen::loadRecord() {
    withMessage(QStringLiteral("[101]マスターファイルを画面表示に失敗しました"), [this] {
        // For types 1 and 3, `checkKey` has required empty or 0 key fields, so this loads key 0/0,
        // as `reloadStored` does.
        showRecord(recordType(), integer(QStringLiteral("fmiAGNENe")), integer(QStringLiteral("fmiAGTANe")));
    });
}

void ControlFileScreen::showRecord(int type, int year, int unit) {
    // The type's rows are removed before loading, so if `load` throws the type has no loaded rows
    // until the next load succeeds.
    loaded_.remove(type);
    const ControlFileStore::LoadedRecord loaded = ControlFileStore::load(type, year, unit);
    loaded_.insert(type, loaded.rows);
    const std::optional<ControlRecord>& r = loaded.record;
    if (type == processingYear) {
        field(QStringLiteral("fmiAGTNO1e"))->setText(r ? formatted("%4d", r->number) : QString());
    } else if (type == voucherCounter) {
        field(QStringLiteral("fmiAGTNO2e"))->setText(r ? formatted("%6d", r->number) : QString());
    } else {
        // Each text is fitted to its column width from `ControlRecord::textWidths` before it is
        // shown; a missing record empties all twelve fields.
        for (int i = 0; i < ControlRecord::textCount; ++i)
            basicFields_.at(i)->setText(r ? fitColumn(r->texts[static_cast<size_t>(i)],
                                                      ControlRecord::textWidths[static_cast<size_t>(i)])
                                          : QString());
        const int codes[] = {r ? r->taxCalculation : 0, r ? r->taxFractions : 0, r ? r->taxRounding : 0};
        for (int i = 0; i < 3; ++i)
            basicFields_.at(9 + i)->setText(r ? formatted("%1d", codes[i]) : QString());
    }
}

void ControlFileScreen::showUnitName() {
    QLineEdit* box = field(QStringLiteral("fmoAGTANe"));
    box->clear();
    // An unknown unit just leaves the name empty; only `checkKey` reports it as an error.
    if (const auto name = data::CodeNames::unitName(integer(QStringLiteral("fmiAGTANe"))))
        box->setText(*name);
}

// Walks the voucher counters by year and unit; from empty key fields it starts at the counter saved
// last. The screen keeps the panels of its step and returns to the key panel on the next key.
void ControlFileScreen::nextCounter() {
    clearMarks();
    const bool forward = lastKey() == Key::F10;
    QLineEdit* year = field(QStringLiteral("fmiAGNENe"));
    QLineEdit* unit = field(QStringLiteral("fmiAGTANe"));
    loadOrAbandon([&] {
        withMessage(forward ? QStringLiteral("[0201]コントロールファイルの画面表示に失敗しました")
                            : QStringLiteral("[0203]コントロールファイルの画面表示に失敗しました"),
                    [&] {
                        // Starts from the saved counter only when the unit field reads 0; for
                        // example, with saved {2024, 3} and empty fields, the walk asks for the
                        // neighbour of 2024/3.
                        if (integer(QStringLiteral("fmiAGTANe")) == 0 && savedCounter.unit != 0) {
                            year->setText(formatted("%4d", savedCounter.year));
                            unit->setText(formatted("%2d", savedCounter.unit));
                        }
                        // F10 asks for the next counter and any other key (F11) for the previous
                        // one; with no neighbour, the key stays and the message is shown.
                        if (const auto next = ControlFileStore::neighbourCounter(
                                integer(QStringLiteral("fmiAGNENe")), integer(QStringLiteral("fmiAGTANe")),
                                forward)) {
                            year->setText(formatted("%4d", next->year));
                            unit->setText(formatted("%2d", next->unit));
                            showUnitName();
                        } else {
                            tellNoNeighbour(forward);
                        }
                    });
        // The record of whatever key the fields now hold is loaded, also when no neighbour was
        // found.
        loadRecord();
    });
    // Recorded as KOH so that the key step waits with the type 2 panels.
    setLastKey(Key::KOH);
    waitIn(Step::CTL1);
}

ControlRecord ControlFileScreen::record() const {
    ControlRecord r;
    r.type = recordType();
    r.year = integer(QStringLiteral("fmiAGNENe"));
    r.unit = integer(QStringLiteral("fmiAGTANe"));
    // Only the current type's value fields are copied; year and unit always come from the key
    // fields, 0 for types 1 and 3.
    if (r.type == processingYear) r.number = integer(QStringLiteral("fmiAGTNO1e"));
    if (r.type == voucherCounter) r.number = integer(QStringLiteral("fmiAGTNO2e"));
    if (r.type == basicInformation) {
        for (int i = 0; i < ControlRecord::textCount; ++i)
            r.texts[static_cast<size_t>(i)] = basicFields_.at(i)->text();
        r.taxCalculation = integer(QStringLiteral("fmiAGZFGe"));
        r.taxFractions = integer(QStringLiteral("fmiAGZHSe"));
        r.taxRounding = integer(QStringLiteral("fmiAGZMRe"));
    }
    return r;
}

void ControlFileScreen::confirmation() {
    clearMarks();
    // `endOrGoBack` ends the screen or returns to the entry step as the last key asks; it is
    // checked before any prompt.
    if (endOrGoBack(entryStep())) return;
    // Declining the prompt returns to the type's entry step with the typed values kept.
    if (!Prompter::confirm(QStringLiteral("更新の確認"), QStringLiteral("更新してもよいですか？"))) {
        goTo(entryStep());
        return;
    }
    const ControlRecord r = record();
    saveUnderStatus([&] {
        withMessage(QStringLiteral("[020]マスターファイルの更新に失敗しました"),
                    [&] { ControlFileStore::save(r, loaded_.value(r.type), QDateTime::currentDateTime()); });
    });
    showStatus(QStringLiteral("ファイルの更新が終了しました"));
    // `saved_` lets CLR show the message again after it resets the status; `savedType_` and
    // `savedCounter` place the grid and the next walk.
    saved_ = true;
    savedType_ = r.type;
    savedCounter = {r.year, r.unit};
    goTo(Step::CLR);
}

void ControlFileScreen::gridClicked(int sourceRow) {
    QWidget* focus = QApplication::focusWidget();
    // Clicks that arrive while the focus is on the type button or any of F1 to F15 are ignored.
    if (focus && focus == types_->button()) return;
    for (int n = 1; n <= 15; ++n)
        if (focus && focus == functionButton(n)) return;
    // Year and unit are copied from the row as plain numbers, without padding.
    field(QStringLiteral("fmiAGNENe"))
        ->setText(QString::number(grid_->snapshot()->value(sourceRow, QStringLiteral("AGNEN")).toLongLong()));
    field(QStringLiteral("fmiAGTANe"))
        ->setText(QString::number(grid_->snapshot()->value(sourceRow, QStringLiteral("AGTAN")).toLongLong()));
    loadOrAbandon([this] {
        showUnitName();
        loadRecord();
    });
    setLastKey(Key::MD1);
    // Starting at CTL3 skips the key check of DSP1, since the key came from a stored row.
    runFrom(Step::CTL3);
}

void ControlFileScreen::search() {
    QWidget* focus = QApplication::focusWidget();
    // F1 acts on the focused field: the unit, one of the three tax codes, or elsewhere the inquiry
    // list.
    if (focus == field(QStringLiteral("fmiAGTANe"))) {
        const int unit = integer(QStringLiteral("fmiAGTANe"));
        // A cancelled pick keeps the typed code with an empty name; the name is fitted to 60
        // before it is shown.
        const PickedCode picked = pickUnit(this, unit).value_or(PickedCode{unit, {}});
        field(QStringLiteral("fmiAGTANe"))->setText(QString::number(picked.code));
        field(QStringLiteral("fmoAGTANe"))->setText(fitColumn(picked.name, 60));
        setLastKey(Key::F01);
        // The picked unit is checked and loaded at once through DSP1, as if Enter had been
        // pressed.
        runFrom(Step::DSP1);
    } else if (focus == field(QStringLiteral("fmiAGZFGe"))) {
        searchTax(field(QStringLiteral("fmiAGZFGe")), 5, field(QStringLiteral("fmiAGZHSe")));
    } else if (focus == field(QStringLiteral("fmiAGZHSe"))) {
        searchTax(field(QStringLiteral("fmiAGZHSe")), 6, field(QStringLiteral("fmiAGZMRe")));
    } else if (focus == field(QStringLiteral("fmiAGZMRe"))) {
        // The last tax code has no next field, so the basic information is checked through DSP4
        // instead.
        searchTax(field(QStringLiteral("fmiAGZMRe")), 7, nullptr);
        setLastKey(Key::F01);
        runFrom(Step::DSP4);
    } else {
        showList(false);
    }
}

// A tax setting picked from its name kind; the focus goes on to the next setting.
void ControlFileScreen::searchTax(QLineEdit* e, int kind, QLineEdit* next) {
    // The current code is preselected; a cancelled pick writes the same code back, so an empty
    // field becomes "0".
    const int code = integer(e->objectName());
    e->setText(QString::number(pickName(this, kind, code).value_or(PickedCode{code, {}}).code));
    if (next) next->setFocus(Qt::OtherFocusReason);
}

// After a list the screen clears and waits again on its own type; type 2 takes the key of the row
// clicked (or the key it had after F12) into its key fields, the inquiry list with the key check.
void ControlFileScreen::showList(bool history) {
    // The key before the list; after F12 it is used as if its row had been chosen.
    const ControlKey before{recordType(), integer(QStringLiteral("fmiAGNENe")),
                            integer(QStringLiteral("fmiAGTANe"))};
    const ControlKey key =
        (history ? showControlHistory(this, before) : showControlInquiry(this, before)).value_or(before);
    // CLR empties the key fields, so type 2's key is written back only after it.
    runFrom(Step::CLR);
    // The history path only moves to the key step, because F15's key action runs it; the inquiry
    // path runs it here.
    if (history)
        goTo(Step::CTL1);
    else
        runFrom(Step::CTL1);
    if (recordType() == voucherCounter) {
        field(QStringLiteral("fmiAGNENe"))->setText(QString::number(key.year));
        field(QStringLiteral("fmiAGTANe"))->setText(QString::number(key.unit));
        showUnitName();
    }
    if (history) return; // F15 stores its code and runs the key step
    setLastKey(Key::F01);
    // After the inquiry list the key is checked and loaded at once, with F1 as the last key.
    runFrom(Step::DSP1);
}

ControlFileScreen* openControlFileScreen(QWidget* owner) {
    auto* screen = new ControlFileScreen(owner);
    // The switch already reads basic information, so MOD opens the screen on type 3.
    screen->start(Step::MOD);
    return screen;
}

} // namespace zepu::masters
