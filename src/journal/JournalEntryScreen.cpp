#include "journal/JournalEntryScreen.h"

#include "data/ControlRecords.h"
#include "data/Settings.h"
#include "journal/VoucherChecks.h"
#include "journal/VoucherLists.h"
#include "journal/WorkLines.h"
#include "platform/AppError.h"
#include "platform/EraDate.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"
#include "screens/GridSnapshot.h"
#include "screens/GridView.h"
#include "screens/Look.h"
#include "screens/ModeSwitch.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zepu::journal {

using platform::Prompter;
using platform::TextCodec::fitColumn;
namespace Key = screens::Key;
using screens::ModeSwitch;
using screens::Step;
using namespace VoucherChecks;

namespace {

enum class Panel { Key, Header, LineKey, Line };
enum class Input {
    Digits, // digits only, right-aligned
    Signed, // right-aligned, any text (a minus may be typed; the checks read it)
    Text,
    Name,   // read-only, out of the tab order
    End,    // the invisible edit that closes a panel in tab order
};

// One control of the form, in tab order, placed as designed.
struct FormField {
    const char* objectName = "";
    Panel panel = Panel::Key;
    int left = 0;
    int top = 0;
    int width = 0;
    Input input = Input::Digits;
    const char* caption = ""; // label
    int captionLeft = 0;
    int captionTop = 0;
};

// clang-format off
const FormField Form[] = {
    {"fmiAKNENe", Panel::Key, 92, 6, 60, Input::Digits, "年度", 20, 10},
    {"fmiAKTANe", Panel::Key, 280, 6, 55, Input::Digits, "会計単位", 200, 10},
    {"fmoAKTANe", Panel::Key, 339, 6, 160, Input::Name},
    {"fmiAKTNOe", Panel::Key, 92, 38, 60, Input::Digits, "取引NO", 20, 42},
    {"fmiAKYMDe", Panel::Header, 92, 5, 90, Input::Digits, "日付", 20, 9},
    {"fmiAKSWCe", Panel::Header, 92, 38, 55, Input::Digits, "仕訳辞書", 20, 42},
    {"fmiAKSHCe", Panel::Header, 151, 38, 55, Input::Digits},
    {"fmoAKTKY0e", Panel::Header, 210, 38, 340, Input::Name},
    {"fmiAKSUR0e", Panel::Header, 554, 38, 60, Input::Digits, "数量", 570, 13},
    {"fmiAKKIN0e", Panel::Header, 618, 38, 110, Input::Signed, "金額", 694, 13},
    {"fmiDMY01e", Panel::Header, 0, 0, 0, Input::End},
    {"fmiAKRKBe", Panel::LineKey, 92, 3, 40, Input::Digits, "貸借区分", 20, 7},
    {"fmiAKGYOe", Panel::LineKey, 210, 3, 60, Input::Digits, "行NO", 160, 7},
    {"fmiDMY02e", Panel::LineKey, 0, 0, 0, Input::End},
    {"fmiAKKMCe", Panel::Line, 9, 32, 55, Input::Digits, "科目ｺｰﾄﾞ", 9, 5},
    {"fmoAKKMNe", Panel::Line, 68, 32, 170, Input::Name, "科目名", 84, 5},
    {"fmiAKHKCe", Panel::Line, 242, 32, 55, Input::Digits, "補助科目", 242, 5},
    {"fmoAKHKNe", Panel::Line, 301, 32, 170, Input::Name, "補助科目名", 314, 5},
    {"fmiAKSURe", Panel::Line, 475, 31, 60, Input::Signed, "数量", 475, 5},
    {"fmiAKTNKe", Panel::Line, 539, 32, 80, Input::Digits, "単価", 539, 5},
    {"fmiAKKINe", Panel::Line, 623, 31, 110, Input::Signed, "金額", 623, 5},
    {"fmiAKZRCe", Panel::Line, 737, 31, 33, Input::Digits},
    {"fmiAKTKCe", Panel::Line, 68, 66, 55, Input::Digits, "摘要", 20, 70},
    {"fmiAKTKYe", Panel::Line, 127, 66, 408, Input::Text},
    {"fmiAKMEMe", Panel::Line, 570, 65, 80, Input::Text, "メモ", 532, 69},
    {"fmiAKRT1e", Panel::Line, 715, 65, 55, Input::Digits, "計上率", 662, 69},
    {"fmiDMY03e", Panel::Line, 0, 0, 0, Input::End},
};
// clang-format on

const QString UpdateCaption = QStringLiteral("更新の確認");

constexpr int sideNames = 52; // the name-table kind of the debit and credit sides

QString padded(int value, int width) { return QStringLiteral("%1").arg(value, width); }

} // namespace

JournalEntryScreen::JournalEntryScreen(QWidget* owner)
    : Screen(QStringLiteral("AI1010FRM"), QStringLiteral("仕訳入力"), owner) {
    data::Settings::shared().read(data::SettingsSet::A);
    resize(784, 701);
    taxSetting_ = data::ControlRecords::taxSetting();
    buildForm();
    buildSteps();
    buildExits();
    buildSearches();
    defineGridColumns();
}

JournalEntryScreen* JournalEntryScreen::open(QWidget* owner) {
    auto* screen = new JournalEntryScreen(owner);
    // srCLR0: nothing of a previous voucher is kept.
    screen->modes()->setMode(ModeSwitch::Modify);
    screen->start(Step::MOD);
    return screen;
}

QDialog* openJournalEntryScreen(QWidget* owner) { return JournalEntryScreen::open(owner); }

// ---------------------------------------------------------------------------------------------
// Form

void JournalEntryScreen::buildForm() {
    addModeSwitch(Step::MOD);
    keyPanel_ = addInputPanel(QStringLiteral("PNL020"), 72);
    entryPanel_ = addInputPanel(QStringLiteral("PNL030"), 204);
    headerPanel_ = addInputPanel(QStringLiteral("PNL031"), 70, screens::PanelColouring::Steps, entryPanel_);
    lineKeyPanel_ = addInputPanel(QStringLiteral("PNL032"), 34, screens::PanelColouring::Steps, entryPanel_);
    linePanel_ = addInputPanel(QStringLiteral("PNL033"), 0, screens::PanelColouring::Steps, entryPanel_);
    const QHash<Panel, QWidget*> panels{{Panel::Key, keyPanel_}, {Panel::Header, headerPanel_},
                                        {Panel::LineKey, lineKeyPanel_}, {Panel::Line, linePanel_}};

    for (const FormField& f : Form) {
        QWidget* panel = panels.value(f.panel);
        auto* e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(f.objectName));
        e->setGeometry(f.left, f.top, f.width, f.input == Input::End ? 0 : 28);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, Qt::white);
        switch (f.input) {
        case Input::Digits:
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), e));
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case Input::Signed:
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            break;
        case Input::Text:
            break;
        case Input::Name:
        case Input::End:
            e->setReadOnly(true);
            e->setFocusPolicy(f.input == Input::End ? Qt::StrongFocus : Qt::NoFocus);
            if (f.input == Input::End) e->setFrame(false);
            p.setColor(QPalette::Base, platform::winColor(screens::Look::readOnly));
            break;
        }
        e->setPalette(p);
        fields_.insert(e->objectName(), e);
        if (f.input != Input::Name && f.input != Input::End) registerField(e);
        if (*f.caption) {
            auto* label = new QLabel(QString::fromUtf8(f.caption), panel);
            label->move(f.captionLeft, f.captionTop);
        }
    }
    // The key panel's small F1 button, beside the key.
    auto* keySearch = new QPushButton(QStringLiteral("F1"), keyPanel_);
    keySearch->setObjectName(QStringLiteral("btnKEYF1"));
    keySearch->setGeometry(545, 5, 41, 28);
    keySearch->setAutoDefault(false);
    keySearch->setFocusPolicy(Qt::ClickFocus);
    addCommandButton(keySearch);
    connect(keySearch, &QPushButton::clicked, this, [this] {
        QWidget* focused = QApplication::focusWidget();
        for (int n = 2; n <= 13; ++n)
            if (focused && focused == functionButton(n)) return;
        guarded([this] { search(); });
    });

    taxLabel_ = new QLabel(linePanel_);
    taxLabel_->setObjectName(QStringLiteral("Label338"));
    taxLabel_->move(737, 5);
    // With the tax setting 2 the tax code is neither shown nor typed.
    if (taxSetting_ == 2) {
        field(QStringLiteral("fmiAKZRCe"))->setFixedWidth(0);
        field(QStringLiteral("fmiAKZRCe"))->setFocusPolicy(Qt::NoFocus);
    } else {
        taxLabel_->setText(QStringLiteral("税"));
    }

    QWidget* gridPanel = addPanel(QStringLiteral("PNL040"));
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    grid_ = new screens::GridView(QStringLiteral("MD1DBG"), gridPanel);
    grid_->setTitleSortEnabled(false);
    grid_->setFocusPolicy(Qt::NoFocus);
    gridLayout->addWidget(grid_);

    screens::KeyAction copy = screens::storeAndCall([this] { copyVoucher(); });
    copy.needsEnabled = true;
    copy.storesCode = false; // the copy stores F14 itself once a voucher was picked
    screens::KeyAction history = screens::callThenRun([this] { pickVoucher(true); });
    history.needsEnabled = false;
    buildFunctionKeys(screens::recordKeys([this] { search(); }, ModeSwitch::keys(Step::MOD), screens::runStep(Step::CTL9),
                                          {.number = 14, .caption = QStringLiteral("複写(F14)"), .action = copy}, history));
}

void JournalEntryScreen::defineGridColumns() {
    withMessage(QStringLiteral("[1101]ＤＢグリッド表示でエラーが発生しました"), [&] {
        using screens::GridColumn;
        using screens::GridDisplay;
        const bool withTax = taxSetting_ != 2;
        screens::GridColumns columns{
            {.caption = QStringLiteral("貸借"), .field = QStringLiteral("WAORKB"), .width = 50, .display = GridDisplay::StoredCentred},
            {.caption = QStringLiteral("行NO"), .field = QStringLiteral("WAOGYO"), .width = 50},
            {.caption = QStringLiteral("科目名"), .field = QStringLiteral("WAOKMC"), .width = 200},
            {.caption = QStringLiteral("金額"), .field = QStringLiteral("WAOKIN"), .width = 100, .display = GridDisplay::Amount},
        };
        if (withTax) columns << GridColumn{.caption = QStringLiteral("税"), .field = QStringLiteral("WAOZRC"), .width = 40};
        columns << GridColumn{.caption = QStringLiteral("摘要"), .field = QStringLiteral("WAOTKY"), .width = withTax ? 240 : 280}
                << GridColumn{.caption = QStringLiteral("計上率"), .field = QStringLiteral("WAORT1"), .width = 60};
        grid_->setColumns(columns);
    });
}

void JournalEntryScreen::refreshGrid() {
    withMessage(QStringLiteral("[102]モニター域にファイルを画面表示に失敗しました"),
                [&] { grid_->snapshot()->loadStatement({lines_.shownStatement(), {}}); });
}

// ---------------------------------------------------------------------------------------------
// Values

int JournalEntryScreen::value(QLineEdit* e) const { return integerOf(e->text()); }

// Read by the rule the field's check passed, straight into money.
data::Money JournalEntryScreen::amount(QLineEdit* e) const { return data::Money(integerOf(e->text())); }

VoucherId JournalEntryScreen::key() const {
    return {value(field(QStringLiteral("fmiAKNENe"))), value(field(QStringLiteral("fmiAKTANe"))),
            value(field(QStringLiteral("fmiAKTNOe")))};
}

void JournalEntryScreen::showKey(const VoucherId& k, bool paddedKey) {
    field(QStringLiteral("fmiAKNENe"))->setText(paddedKey ? padded(k.year, 4) : QString::number(k.year));
    field(QStringLiteral("fmiAKTANe"))->setText(paddedKey ? padded(k.unit, 2) : QString::number(k.unit));
    field(QStringLiteral("fmiAKTNOe"))->setText(paddedKey ? padded(k.number, 6) : QString::number(k.number));
}

VoucherHeader JournalEntryScreen::header() const {
    return {.date = value(field(QStringLiteral("fmiAKYMDe"))),
            .dictionaryCode = value(field(QStringLiteral("fmiAKSWCe"))),
            .dictionarySubCode = value(field(QStringLiteral("fmiAKSHCe"))),
            .entryName = field(QStringLiteral("fmoAKTKY0e"))->text(),
            .quantity = value(field(QStringLiteral("fmiAKSUR0e"))),
            .amount = amount(field(QStringLiteral("fmiAKKIN0e")))};
}

// ---------------------------------------------------------------------------------------------
// Steps

void JournalEntryScreen::enterStep(const screens::EntryStep& entry) {
    enter(entry);
    if (entry.waits && !pendingStatus_.isEmpty()) showStatus(std::exchange(pendingStatus_, QString()));
}

bool JournalEntryScreen::keyStepWaits() {
    if (std::exchange(waitAfterClear_, false)) return true;
    const VoucherId k = key();
    switch (mode()) {
    case ModeSwitch::New:
        return k.year == 0 || k.unit == 0;
    case ModeSwitch::Modify:
    case ModeSwitch::Delete:
        return k.year == 0 || k.unit == 0 || k.number == 0;
    default:
        return true;
    }
}

void JournalEntryScreen::buildSteps() {
    QLineEdit* number = field(QStringLiteral("fmiAKTNOe"));
    addStep(Step::MOD, [this] {
        modes()->apply(lastKey());
        setKeyEnabled(10, mode() != ModeSwitch::New);
        setKeyEnabled(11, mode() != ModeSwitch::New);
        goTo(Step::CLR);
    });
    addStep(Step::CLR, [this] {
        clearKey();
        clearHeader();
        clearMarks();
        goTo(Step::CTL1);
    });
    addStep(Step::KOH, [this] { nextVoucher(); });
    addStep(Step::CTL1, [this, number] {
        const bool newVoucher = mode() == ModeSwitch::New;
        number->setReadOnly(newVoucher);
        number->setFocusPolicy(newVoucher ? Qt::NoFocus : Qt::StrongFocus);
        // In mode 1 the number is not typed: the unit is the last field of the key.
        QLineEdit* year = field(QStringLiteral("fmiAKNENe"));
        QLineEdit* unit = field(QStringLiteral("fmiAKTANe"));
        QLineEdit* focus = year->text().isEmpty() ? year : (unit->text().isEmpty() || newVoucher) ? unit : number;
        enterStep({.enabled = {keyPanel_}, .active = {keyPanel_}, .focus = focus, .keysOff = {2, 8, 9, 14},
                   .check = Step::DSP1, .waits = keyStepWaits()});
    });
    addStep(Step::DSP1, [this] {
        // A clear asked for in the key step comes to rest there, whatever the key holds.
        if (lastKey() == Key::F12) waitAfterClear_ = true;
        checkStep(Step::CLR, [this] { checkKey(); }, [this] {
            waitAfterClear_ = false;
            if (mode() == ModeSwitch::New) {
                field(QStringLiteral("fmiAKTNOe"))->setText(QString::number(store_.previewNumber(key().year, key().unit)));
                return Step::CTL2;
            }
            showVoucher();
            return mode() == ModeSwitch::Modify ? Step::CTL2 : mode() == ModeSwitch::Delete ? Step::CTL9 : Step::CTL1;
        });
    });
    addStep(Step::CTL2, [this] {
        QLineEdit* focus = field(QStringLiteral("fmiAKYMDe"));
        if (mode() == ModeSwitch::New && value(focus) != 0) focus = field(QStringLiteral("fmiAKSWCe"));
        if (recheckFailed_) focus = std::exchange(recheckFailed_, nullptr);
        const bool copies = mode() == ModeSwitch::New || mode() == ModeSwitch::Modify;
        enterStep({.enabled = {entryPanel_, headerPanel_}, .active = {entryPanel_, headerPanel_}, .focus = focus,
                   .keysOn = copies ? QList<int>{2, 14} : QList<int>{2}, .keysOff = copies ? QList<int>{8, 9} : QList<int>{8, 9, 14},
                   .check = Step::DSP2});
    });
    addStep(Step::DSP2, [this] {
        // In mode 1 F12 confirms the header like Enter.
        const Step back = mode() == ModeSwitch::New ? Step::DSP2 : Step::CLR;
        if (back == Step::DSP2 && lastKey() == Key::F12) {
            clearMarks();
            checkRun([this] { checkHeader(); });
            if (checkFailed()) return waitIn(Step::DSP2);
            return goTo(afterHeader());
        }
        checkStep(back, [this] { checkHeader(); }, [this] { return afterHeader(); });
    });
    addStep(Step::CTL3, [this] {
        refreshGrid();
        clearLine();
        enterStep({.enabled = {entryPanel_, lineKeyPanel_}, .active = {entryPanel_, lineKeyPanel_},
                   .focus = field(QStringLiteral("fmiAKRKBe")), .keysOn = {2}, .keysOff = {8, 9, 14}, .check = Step::DSP3});
    });
    addStep(Step::DSP3, [this] {
        if (lastKey() == Key::F02) return goTo(Step::CTL9);
        checkStep(Step::CTL2, [this] { checkLineKey(); }, [this] {
            showWorkLine();
            return Step::CTL4;
        });
    });
    addStep(Step::CTL4, [this] {
        enterStep({.enabled = {entryPanel_, linePanel_}, .active = {entryPanel_, linePanel_},
                   .focus = field(QStringLiteral("fmiAKKMCe")), .keysOn = {2}, .keysOff = {8, 9, 14}, .check = Step::DSP4});
    });
    addStep(Step::DSP4, [this] {
        if (lastKey() == Key::F02) return goTo(Step::CTL9);
        const bool deleting = value(field(QStringLiteral("fmiAKKMCe"))) == 0;
        checkStep(Step::CTL3, [this, deleting] { if (!deleting) checkLine(); }, [this, deleting] {
            if (!deleting) return Step::CTL5;
            askDeleteLine();
            return Step::CTL3;
        });
    });
    addStep(Step::CTL5, [this] { confirm({.keysOn = {8, 9}, .keysOff = {2, 14}, .next = Step::DSP5}); });
    addStep(Step::DSP5, [this] { confirmLine(); });
    addStep(Step::CTL9, [this] { confirm({.keysOn = {2, 8, 9}, .keysOff = {14}, .next = Step::DSP9}); });
    addStep(Step::DSP9, [this] { save(); });
    addStep(Step::END, [this] {
        setLastKey(Key::END);
        waitIn(Step::END);
    });
}

Step JournalEntryScreen::afterHeader() {
    if (mode() == ModeSwitch::New && !copied_) {
        const VoucherHeader h = header();
        lines_.expand(key().unit, h.dictionaryCode, h.dictionarySubCode, h.amount, h.quantity);
    }
    copied_ = false;
    return Step::CTL3;
}

// ---------------------------------------------------------------------------------------------
// Clears, loading, lines, save

void JournalEntryScreen::clearKey() {
    field(QStringLiteral("fmiAKTNOe"))->clear();
    lines_.clear();
    grid_->snapshot()->clear();
    copied_ = false;
}

void JournalEntryScreen::clearHeader() {
    todayField()->setText(platform::eraDate(QDate::currentDate()));
    if (mode() != ModeSwitch::New) field(QStringLiteral("fmiAKYMDe"))->clear();
    for (const char* name : {"fmiAKSWCe", "fmiAKSHCe", "fmoAKTKY0e", "fmiAKSUR0e", "fmiAKKIN0e"}) field(QLatin1String(name))->clear();
    letEntryNameBeTyped(false);
    clearLine();
}

void JournalEntryScreen::letEntryNameBeTyped(bool typed) {
    QLineEdit* box = field(QStringLiteral("fmoAKTKY0e"));
    box->setReadOnly(!typed);
    box->setFocusPolicy(typed ? Qt::StrongFocus : Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, typed ? QColor(Qt::white) : platform::winColor(screens::Look::readOnly));
    box->setPalette(p);
}

void JournalEntryScreen::clearLine() {
    for (const char* name : {"fmiAKRKBe", "fmiAKGYOe", "fmiAKKMCe", "fmoAKKMNe", "fmiAKHKCe", "fmoAKHKNe", "fmiAKSURe", "fmiAKTNKe",
                             "fmiAKKINe", "fmiAKZRCe", "fmiAKTKCe", "fmiAKTKYe", "fmiAKMEMe", "fmiAKRT1e"})
        field(QLatin1String(name))->clear();
}

void JournalEntryScreen::showHeader(const VoucherHeader& h, bool withDate) {
    if (withDate) field(QStringLiteral("fmiAKYMDe"))->setText(padded(h.date, 8));
    field(QStringLiteral("fmiAKSWCe"))->setText(padded(h.dictionaryCode, 4));
    field(QStringLiteral("fmiAKSHCe"))->setText(padded(h.dictionarySubCode, 3));
    field(QStringLiteral("fmoAKTKY0e"))->setText(h.entryName);
    field(QStringLiteral("fmiAKSUR0e"))->setText(padded(static_cast<int>(h.quantity), 5));
    field(QStringLiteral("fmiAKKIN0e"))->setText(QStringLiteral("%1").arg(h.amount.yen(), 8));
}

void JournalEntryScreen::showVoucher() {
    if (const auto h = store_.load(key())) showHeader(*h, true);
    refreshGrid();
}

void JournalEntryScreen::showWorkLine() {
    const auto w = lines_.read(value(field(QStringLiteral("fmiAKRKBe"))), value(field(QStringLiteral("fmiAKGYOe"))));
    if (!w) return;
    field(QStringLiteral("fmiAKKMCe"))->setText(padded(w->account, 4));
    field(QStringLiteral("fmiAKHKCe"))->setText(padded(w->subAccount, 3));
    field(QStringLiteral("fmoAKKMNe"))->setText(fitColumn(w->accountName, 30));
    field(QStringLiteral("fmoAKHKNe"))->setText(fitColumn(w->subAccountName, 30));
    field(QStringLiteral("fmiAKSURe"))->setText(padded(static_cast<int>(w->quantity), 5));
    field(QStringLiteral("fmiAKTNKe"))->setText(padded(static_cast<int>(w->unitPrice), 5));
    field(QStringLiteral("fmiAKKINe"))->setText(QStringLiteral("%1").arg(w->enteredAmount().yen(), 8));
    field(QStringLiteral("fmiAKZRCe"))->setText(w->taxCode != 0 ? QString::number(w->taxCode) : QString());
    field(QStringLiteral("fmiAKRT1e"))->setText(padded(w->rate, 3));
    field(QStringLiteral("fmiAKTKCe"))->setText(padded(w->descriptionCode, 5));
    field(QStringLiteral("fmiAKTKYe"))->setText(fitColumn(w->description, 50));
    field(QStringLiteral("fmiAKMEMe"))->setText(fitColumn(w->memo, 50));
    showStatus(QStringLiteral("この行を削除するには科目コードを消してください"));
}

void JournalEntryScreen::nextVoucher() {
    clearMarks();
    const bool forward = lastKey() == Key::F10;
    const VoucherId shown = key();
    const VoucherId start = store_.searchStart(shown);
    if (start != shown) showKey(start, true);
    if (const auto found = store_.neighbour(start, forward))
        showKey(*found, true);
    else
        Prompter::inform(QStringLiteral("警告"),
                         forward ? QStringLiteral("次候補のデータがありません") : QStringLiteral("前候補のデータがありません"),
                         platform::MessageIcon::Information);
    showVoucher();
    goTo(Step::CTL1);
}

void JournalEntryScreen::askDeleteLine() {
    if (!Prompter::confirm(QStringLiteral("削除の確認"), QStringLiteral("明細行を削除してもよいですか？"))) return;
    showStatus(QStringLiteral("ただいま明細行にを削除中です"));
    lines_.remove(value(field(QStringLiteral("fmiAKRKBe"))), value(field(QStringLiteral("fmiAKGYOe"))));
    showStatus(QStringLiteral("明細行の削除が終了しました"));
}

void JournalEntryScreen::confirmLine() {
    if (endOrGoBack(Step::CTL4)) return;
    if (!Prompter::confirm(UpdateCaption, QStringLiteral("明細行を更新してもよいですか？"))) return goTo(Step::CTL4);
    showStatus(QStringLiteral("ただいま明細行にを更新中です"));
    const auto text = [this](const char* name) { return field(QLatin1String(name))->text(); };
    const auto number = [this](const char* name) { return value(field(QLatin1String(name))); };
    lines_.store({.side = number("fmiAKRKBe"),
                      .line = number("fmiAKGYOe"),
                      .account = number("fmiAKKMCe"),
                      .subAccount = number("fmiAKHKCe"),
                      .accountName = text("fmoAKKMNe"),
                      .subAccountName = text("fmoAKHKNe"),
                      .quantity = number("fmiAKSURe"),
                      .unitPrice = number("fmiAKTNKe"),
                      .amount = amount(field(QStringLiteral("fmiAKKINe"))),
                      .taxCode = number("fmiAKZRCe"),
                      .taxShortName = taxShortName_,
                      .rate = number("fmiAKRT1e"),
                      .descriptionCode = number("fmiAKTKCe"),
                      .description = text("fmiAKTKYe"),
                      .memo = text("fmiAKMEMe")});
    showStatus(QStringLiteral("明細行の更新が終了しました"));
    goTo(Step::CTL3);
}

void JournalEntryScreen::save() {
    if (endOrGoBack(Step::CTL2)) return;
    if (mode() == ModeSwitch::Display) return goTo(Step::CTL1);
    const bool deleting = mode() == ModeSwitch::Delete;
    if (!deleting) {
        // F2 skips the checks of the step it was pressed in: the header is checked again here, so
        // nothing unchecked is written. Line fields not confirmed into the work lines are not saved.
        clearMarks();
        checkRun([this] { checkHeader(); });
        if (checkFailed()) {
            recheckFailed_ = lastMarked_;
            return goTo(Step::CTL2);
        }
        // Only the booked amounts of the work lines count; a voucher is deleted balanced or not.
        const SideTotals totals = lines_.totals();
        if (!totals.balanced()) {
            markError(UnbalancedText, field(QStringLiteral("fmiAKRKBe")));
            return goTo(Step::CTL3);
        }
    }
    if (!Prompter::confirm(UpdateCaption, QStringLiteral("更新してもよいですか？")))
        return goTo(deleting ? Step::CLR : Step::CTL3);
    showStatus(QStringLiteral("ただいまファイルを更新中です"));
    const QDateTime now = QDateTime::currentDateTime(); // dNOW
    // The outcome is kept for the next wait only once the write has returned: a failed write throws
    // past it, and no later wait may report it as done.
    QString outcome = QStringLiteral("ファイルの更新が終了しました");
    switch (mode()) {
    case ModeSwitch::New:
        field(QStringLiteral("fmiAKTNOe"))->setText(QString::number(store_.saveNew(key().year, key().unit, header(), now)));
        break;
    case ModeSwitch::Modify:
        store_.saveChanges(key(), header(), now);
        break;
    default:
        if (!store_.erase(key(), now)) outcome = QStringLiteral("削除するデータはありません");
        break;
    }
    pendingStatus_ = outcome;
    goTo(Step::CLR);
}

// ---------------------------------------------------------------------------------------------
// F1, F14, F15

void JournalEntryScreen::buildSearches() {
    // Without a pick a field gets its own value back and its name box is emptied.
    const auto f = [this](const char* name) { return field(QLatin1String(name)); };
    const auto unit = [this, f] { return value(f("fmiAKTANe")); };
    // F1 on the code starts from the code with sub-code 0, on the sub-code from the entry typed.
    const auto dictionary = [this, f, unit](QLineEdit* decides) -> QWidget* {
        const int code = value(f("fmiAKSWCe"));
        const int subCode = decides == f("fmiAKSHCe") ? value(f("fmiAKSHCe")) : 0;
        const auto p = screens::pickDictionaryEntry(this, unit(), code, subCode)
                           .value_or(screens::PickedDictionaryEntry{code, subCode, {}});
        f("fmiAKSWCe")->setText(QString::number(p.code));
        f("fmiAKSHCe")->setText(QString::number(p.subCode));
        f("fmoAKTKY0e")->setText(fitColumn(p.name, 50));
        return value(decides) != 0 ? f("fmiAKSUR0e") : decides;
    };
    // The pick, or the field's own value without a name.
    const auto orTyped = [this](QLineEdit* e, const std::optional<screens::PickedCode>& p) {
        return p.value_or(screens::PickedCode{value(e), {}});
    };
    searches_.insert(f("fmiAKTANe"), [=, this]() -> QWidget* {
        const auto p = orTyped(f("fmiAKTANe"), screens::pickUnit(this, unit()));
        f("fmiAKTANe")->setText(QString::number(p.code));
        f("fmoAKTANe")->setText(fitColumn(p.name, 50));
        return p.code != 0 ? f("fmiAKTNOe") : f("fmiAKTANe");
    });
    searches_.insert(f("fmiAKSWCe"), [=] { return dictionary(f("fmiAKSWCe")); });
    searches_.insert(f("fmiAKSHCe"), [=] { return dictionary(f("fmiAKSHCe")); });
    searches_.insert(f("fmiAKRKBe"), [=, this]() -> QWidget* {
        const auto p = orTyped(f("fmiAKRKBe"), screens::pickName(this, sideNames, value(f("fmiAKRKBe"))));
        f("fmiAKRKBe")->setText(QString::number(p.code));
        return p.code != 0 ? f("fmiAKGYOe") : f("fmiAKRKBe");
    });
    searches_.insert(f("fmiAKKMCe"), [=, this]() -> QWidget* {
        const auto p = orTyped(f("fmiAKKMCe"), screens::pickAccount(this, value(f("fmiAKKMCe"))));
        f("fmiAKKMCe")->setText(QString::number(p.code));
        f("fmoAKKMNe")->setText(fitColumn(p.name, 30));
        return p.code != 0 ? f("fmiAKHKCe") : f("fmiAKKMCe");
    });
    searches_.insert(f("fmiAKHKCe"), [=, this]() -> QWidget* {
        const auto p = orTyped(f("fmiAKHKCe"),
                               screens::pickSubAccount(this, value(f("fmiAKKMCe")), value(f("fmiAKHKCe"))));
        f("fmiAKHKCe")->setText(QString::number(p.code));
        f("fmoAKHKNe")->setText(p.code != 0 ? fitColumn(p.name, 30) : QString());
        return f("fmiAKSURe");
    });
    searches_.insert(f("fmiAKZRCe"), [=, this]() -> QWidget* {
        const auto p = orTyped(f("fmiAKZRCe"), screens::pickTaxCode(this, value(f("fmiAKZRCe"))));
        f("fmiAKZRCe")->setText(QString::number(p.code));
        return p.code != 0 ? f("fmiAKTKCe") : f("fmiAKZRCe");
    });
    searches_.insert(f("fmiAKTKCe"), [=, this]() -> QWidget* {
        const auto p = orTyped(f("fmiAKTKCe"), screens::pickDescription(this, unit(), value(f("fmiAKTKCe"))));
        f("fmiAKTKCe")->setText(QString::number(p.code));
        f("fmiAKTKYe")->setText(fitColumn(p.name, 50));
        return p.code != 0 ? f("fmiAKTKYe") : f("fmiAKTKCe");
    });
    searches_.insert(f("fmiAKTNOe"), [=, this]() -> QWidget* {
        const VoucherId typed = key();
        const auto p = screens::pickVoucher(this, typed.year, typed.unit, typed.number)
                           .value_or(screens::PickedVoucher{typed.year, typed.unit, typed.number});
        showKey({p.year, p.unit, p.voucher}, false);
        return p.voucher == 0 ? f("fmiAKTNOe") : nullptr;
    });
}

void JournalEntryScreen::search() {
    const auto it = searches_.constFind(QApplication::focusWidget());
    if (it == searches_.constEnd()) return pickVoucher(false);
    if (QWidget* next = it.value()()) next->setFocus(Qt::OtherFocusReason);
}

void JournalEntryScreen::pickVoucher(bool fromHistory) {
    const VoucherKey start{.year = key().year, .unit = key().unit, .voucher = key().number};
    const auto picked = fromHistory ? showVoucherHistory(this, start) : showVoucherInquiry(this, start);
    if (!fromHistory) clearHeader();
    const VoucherKey k = picked.value_or(start);
    showKey({k.year, k.unit, k.voucher}, false);
    setLastKey(Key::F01);
    runFrom(Step::CTL1);
}

void JournalEntryScreen::copyVoucher() {
    const int year = key().year;
    const VoucherKey start{.year = year == 0 ? 0 : year - 1, .unit = key().unit, .voucher = key().number};
    const auto picked = showVoucherInquiry(this, start);
    // Closing the list without a pick copies nothing and leaves the screen as it was.
    if (!picked) return;
    copied_ = true;
    if (const auto h = store_.load({picked->year, picked->unit, picked->voucher})) showHeader(*h, false);
    refreshGrid();
    runFrom(Step::CTL2);
    setLastKey(Key::F14);
    run();
}

} // namespace zepu::journal
