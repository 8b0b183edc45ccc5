#include "journal/JournalEntryScreen.h"

#include "data/DataModule.h"
#include "data/Transaction.h"
#include "journal/VoucherChecks.h"
#include "journal/VoucherLists.h"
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
#include <QLineEdit>
#include <QPushButton>

namespace zepu::journal {

using platform::Prompter;
using platform::TextCodec::fitColumn;
namespace Key = screens::Key;
using screens::ModeSwitch;
using screens::Step;
using namespace VoucherChecks;

namespace {

enum class Panel { Key, Header };

// One control of the key and header panels, in tab order.
struct FormField {
    Panel panel = Panel::Key;
    FieldLayout layout;
};

// clang-format off
const FormField Form[] = {
    {Panel::Key, {"fmiAKNENe", 92, 6, 60, Input::Digits, "年度", 20, 10}},
    {Panel::Key, {"fmiAKTANe", 280, 6, 55, Input::Digits, "会計単位", 200, 10}},
    {Panel::Key, {"fmoAKTANe", 339, 6, 160, Input::Name}},
    {Panel::Key, {"fmiAKTNOe", 92, 38, 60, Input::Digits, "取引NO", 20, 42}},
    {Panel::Header, {"fmiAKYMDe", 92, 5, 90, Input::Digits, "日付", 20, 9}},
    {Panel::Header, {"fmiAKSWCe", 92, 38, 55, Input::Digits, "仕訳辞書", 20, 42}},
    {Panel::Header, {"fmiAKSHCe", 151, 38, 55, Input::Digits}},
    {Panel::Header, {"fmoAKTKY0e", 210, 38, 340, Input::Name}},
    {Panel::Header, {"fmiAKSUR0e", 554, 38, 60, Input::Digits, "数量", 570, 13}},
    {Panel::Header, {"fmiAKKIN0e", 618, 38, 110, Input::Signed, "金額", 694, 13}},
    {Panel::Header, {"fmiDMY01e", 0, 0, 0, Input::End}},
};
// clang-format on

const QString UpdateCaption = QStringLiteral("更新の確認");

QString padded(int value, int width) {
    return QStringLiteral("%1").arg(value, width);
}

} // namespace

JournalEntryScreen::JournalEntryScreen(QWidget* owner)
    : LineEntryScreen(QStringLiteral("AI1010FRM"), QStringLiteral("仕訳入力"), owner,
                      {.prefix = QStringLiteral("AK"),
                       .table = JournalWorkTable,
                       .rules = &JournalLineRules,
                       .lineKeysOff = {8, 9, 14}}) {
    buildForm();
    buildSteps();
    buildExits();
    buildSearches();
}

JournalEntryScreen* JournalEntryScreen::open(QWidget* owner) {
    auto* screen = new JournalEntryScreen(owner);
    screen->startInModify();
    return screen;
}

QDialog* openJournalEntryScreen(QWidget* owner) {
    return JournalEntryScreen::open(owner);
}

// ---------------------------------------------------------------------------------------------
// Form

void JournalEntryScreen::buildForm() {
    addModeSwitch(Step::MOD);
    keyPanel_ = addInputPanel(QStringLiteral("PNL020"), 72);
    QWidget* entryPanel = addInputPanel(QStringLiteral("PNL030"), 204);
    entryPanel_ = entryPanel;
    headerPanel_ = addInputPanel(QStringLiteral("PNL031"), 70, screens::PanelColouring::Steps, entryPanel_);
    const QHash<Panel, QWidget*> panels{{Panel::Key, keyPanel_}, {Panel::Header, headerPanel_}};
    for (const FormField& f : Form)
        addField(panels.value(f.panel), f.layout);
    buildLinePanels(entryPanel_);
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

    buildGrid();

    screens::KeyAction copy = screens::storeAndCall([this] { copyVoucher(); });
    copy.needsEnabled = true;
    copy.storesCode = false; // the copy stores F14 itself once a voucher was picked
    screens::KeyAction history = screens::callThenRun([this] { pickVoucher(true); });
    history.needsEnabled = false;
    buildFunctionKeys(
        screens::recordKeys([this] { search(); }, ModeSwitch::keys(Step::MOD), screens::runStep(Step::CTL9),
                            {.number = 14, .caption = QStringLiteral("複写(F14)"), .action = copy}, history));
}

// ---------------------------------------------------------------------------------------------
// Values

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

bool JournalEntryScreen::keyStepWaits() {
    if (std::exchange(keyStepHeld_, false)) return true;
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
        QLineEdit* focus = year->text().isEmpty()                   ? year
                           : (unit->text().isEmpty() || newVoucher) ? unit
                                                                    : number;
        enterStep({.enabled = {keyPanel_},
                   .active = {keyPanel_},
                   .focus = focus,
                   .keysOff = {2, 8, 9, 14},
                   .check = Step::DSP1,
                   .waits = keyStepWaits()});
    });
    addStep(Step::DSP1, [this] {
        // A clear asked for in the key step comes to rest there, whatever the key holds.
        if (lastKey() == Key::F12) keyStepHeld_ = true;
        checkStep(
            Step::CLR, [this] { loadOrAbandon([this] { checkKey(); }); },
            [this] {
                keyStepHeld_ = false;
                if (mode() == ModeSwitch::New) {
                    field(QStringLiteral("fmiAKTNOe"))
                        ->setText(QString::number(store_.previewNumber(key().year, key().unit)));
                    return Step::CTL2;
                }
                loadOrAbandon([this] { showVoucher(); });
                return mode() == ModeSwitch::Modify   ? Step::CTL2
                       : mode() == ModeSwitch::Delete ? Step::CTL9
                                                      : Step::CTL1;
            });
    });
    addStep(Step::CTL2, [this] {
        QLineEdit* focus = field(QStringLiteral("fmiAKYMDe"));
        if (mode() == ModeSwitch::New && value(focus) != 0) focus = field(QStringLiteral("fmiAKSWCe"));
        if (recheckFailed_) focus = std::exchange(recheckFailed_, nullptr);
        const bool copies = mode() == ModeSwitch::New || mode() == ModeSwitch::Modify;
        enterStep({.enabled = {entryPanel_, headerPanel_},
                   .active = {entryPanel_, headerPanel_},
                   .focus = focus,
                   .keysOn = copies ? QList<int>{2, 14} : QList<int>{2},
                   .keysOff = copies ? QList<int>{8, 9} : QList<int>{8, 9, 14},
                   .check = Step::DSP2});
    });
    addStep(Step::DSP2, [this] {
        if (mode() == ModeSwitch::New) return confirmNewHeader();
        checkStep(
            Step::CLR, [this] { checkHeader(); }, [this] { return afterHeader(); });
    });
    addLineSteps();
    addStep(Step::CTL9, [this] { confirm({.keysOn = {2, 8, 9}, .keysOff = {14}, .next = Step::DSP9}); });
    addStep(Step::DSP9, [this] { save(); });
    addStep(Step::END, [this] {
        setLastKey(Key::END);
        waitIn(Step::END);
    });
}

void JournalEntryScreen::confirmNewHeader() {
    clearMarks();
    if (lastKey() == Key::F03) return goTo(Step::END);
    // The expansion empties the lines before it fills them: a header refused by its checks, or an
    // expansion that fails, leaves no line of an earlier entry under the header shown. Copied lines
    // stay; the header keeps them.
    const bool expands = !copied_;
    try {
        checkRun([this] { checkHeader(); });
        if (!checkFailed()) return goTo(afterHeader());
    } catch (...) {
        if (expands) clearLines();
        throw;
    }
    if (expands) clearLines();
    waitIn(Step::DSP2);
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
    loaded_ = {};
    clearLines();
    copied_ = false;
}

void JournalEntryScreen::clearHeader() {
    todayField()->setText(platform::eraDate(QDate::currentDate()));
    if (mode() != ModeSwitch::New) field(QStringLiteral("fmiAKYMDe"))->clear();
    for (const char* name : {"fmiAKSWCe", "fmiAKSHCe", "fmoAKTKY0e", "fmiAKSUR0e", "fmiAKKIN0e"})
        field(QLatin1String(name))->clear();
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

void JournalEntryScreen::showHeader(const VoucherHeader& h, bool withDate) {
    if (withDate) field(QStringLiteral("fmiAKYMDe"))->setText(padded(h.date, 8));
    field(QStringLiteral("fmiAKSWCe"))->setText(padded(h.dictionaryCode, 4));
    field(QStringLiteral("fmiAKSHCe"))->setText(padded(h.dictionarySubCode, 3));
    field(QStringLiteral("fmoAKTKY0e"))->setText(h.entryName);
    field(QStringLiteral("fmiAKSUR0e"))->setText(padded(static_cast<int>(h.quantity), 5));
    field(QStringLiteral("fmiAKKIN0e"))->setText(QStringLiteral("%1").arg(h.amount.yen(), 8));
}

void JournalEntryScreen::discardShownEntry() {
    clearHeader();
    copied_ = false;
}

void JournalEntryScreen::showVoucher() {
    loaded_ = {};
    const LoadedVoucher loaded = store_.load(key(), lines_);
    loaded_ = loaded.rows;
    if (loaded.header) showHeader(*loaded.header, true);
    refreshGrid();
}

void JournalEntryScreen::nextVoucher() {
    clearMarks();
    const bool forward = lastKey() == Key::F10;
    loadOrAbandon([&] {
        const VoucherId shown = key();
        const VoucherId start = store_.searchStart(shown);
        if (start != shown) showKey(start, true);
        if (const auto found = store_.neighbour(start, forward))
            showKey(*found, true);
        else
            tellNoNeighbour(forward);
        showVoucher();
    });
    goTo(Step::CTL1);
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
            markError(totals.unbalancedText(), field(QStringLiteral("fmiAKRKBe")));
            return goTo(Step::CTL3);
        }
    }
    if (!Prompter::confirm(UpdateCaption, QStringLiteral("更新してもよいですか？")))
        return goTo(deleting ? Step::CLR : Step::CTL3);
    const QDateTime now = QDateTime::currentDateTime(); // dNOW
    // The outcome is kept for the next wait only once the write has returned: a failed write throws
    // past it, and no later wait may report it as done.
    QString outcome = QStringLiteral("ファイルの更新が終了しました");
    std::optional<int> stored; // the number a new voucher was stored under
    saveUnderStatus([&] {
        switch (mode()) {
        case ModeSwitch::New:
            stored = store_.saveNew(key().year, key().unit, header(), lines_.all(), now);
            break;
        case ModeSwitch::Modify:
            store_.saveChanges(key(), header(), lines_.all(), loaded_, now);
            break;
        default:
            if (!store_.erase(key(), loaded_, now)) outcome = QStringLiteral("削除するデータはありません");
            break;
        }
    });
    // The save has ended: the message line says so before a box about the number is shown.
    showStatus(outcome);
    if (stored) tellStoredNumber(*stored);
    pendingStatus_ = outcome;
    goTo(Step::CLR);
}

void JournalEntryScreen::tellStoredNumber(int stored) {
    QLineEdit* number = field(QStringLiteral("fmiAKTNOe"));
    const int shown = value(number);
    number->setText(QString::number(stored));
    if (stored == shown) return;
    // The number moves when another program stored a voucher under it first, or when the counter of
    // the control file was changed since it was shown; the save cannot tell which.
    Prompter::inform(
        windowTitle(),
        QStringLiteral("取引NO %1 は他のプログラムが先に使用したか、コントロールファイルで取引NOが"
                       "変更されたため、取引NO %2 で登録しました")
            .arg(shown)
            .arg(stored),
        platform::MessageIcon::Information);
}

// ---------------------------------------------------------------------------------------------
// F1, F14, F15

void JournalEntryScreen::buildSearches() {
    // Without a pick a field gets its own value back and its name box is emptied.
    const auto f = [this](const char* name) { return field(QLatin1String(name)); };
    const auto unit = [this, f] { return value(f("fmiAKTANe")); };
    // F1 on the code starts from the code with sub-code 0, on the sub-code from the entry typed.
    // The search lists every unit's entries, but a voucher expands only its own unit's: a pick of
    // another unit's entry is refused and the fields keep what they held.
    const auto dictionary = [this, f, unit](QLineEdit* decides) -> QWidget* {
        const int code = value(f("fmiAKSWCe"));
        const int subCode = decides == f("fmiAKSHCe") ? value(f("fmiAKSHCe")) : 0;
        const auto picked = screens::pickDictionaryEntry(this, unit(), code, subCode);
        clearMark(decides);
        if (picked && picked->unit != unit()) {
            markError(QStringLiteral("他の会計単位の仕訳辞書は選択できません"), decides);
            return decides;
        }
        const auto p = picked.value_or(screens::PickedDictionaryEntry{code, subCode, {}});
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
    addLineSearches();
    searches_.insert(f("fmiAKTNOe"), [=, this]() -> QWidget* {
        const VoucherId typed = key();
        const auto p = screens::pickVoucher(this, typed.year, typed.unit, typed.number)
                           .value_or(screens::PickedVoucher{typed.year, typed.unit, typed.number});
        showKey({p.year, p.unit, p.voucher}, false);
        return p.voucher == 0 ? f("fmiAKTNOe") : nullptr;
    });
}

void JournalEntryScreen::searchOther() {
    pickVoucher(false);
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
    // A copy whose source is not stored (another program deleted it after the list was read), or
    // whose load fails, copies nothing: the header, the lines and the step stay as they were, so in
    // mode 2 the voucher shown keeps its lines. The look-up and the load read the file as one.
    const VoucherId source{picked->year, picked->unit, picked->voucher};
    std::optional<VoucherHeader> copiedHeader;
    {
        data::Transaction copying(data::DataModule::instance(), data::Transaction::Writes::ProgramTablesOnly);
        if (!store_.exists(source)) {
            showStatus(QStringLiteral("会計データに存在しません"), screens::Look::error);
            return;
        }
        copiedHeader = store_.load(source, lines_).header;
        refreshGrid();
        copying.commit();
    }
    if (copiedHeader) showHeader(*copiedHeader, false);
    copied_ = true;
    runFrom(Step::CTL2);
    setLastKey(Key::F14);
    run();
}

} // namespace zepu::journal
