/*
 * Builds and runs a criteria screen from a CriteriaDeclaration. The screen has an option-group
 * row, the year field and one FROM/TO row per declared range. Every edit is kept in edits_ by
 * objectName, so the Criteria checks read and write them through access(). The steps go CLR
 * (clear), CTL1 (input), DSP1 (range checks plus the declaration's afterChecks), then CTL9/DSP9
 * (confirm, run the declared work or report), and back to CTL1. The search key opens the code
 * search of a focused code field or, elsewhere, a voucher search whose pick refills the year, unit
 * and voucher fields. open() shows the default year and the fixed range names before starting at
 * CLR.
 */
#include "screens/CriteriaScreen.h"

#include "data/ControlRecords.h"
#include "data/Settings.h"
#include "platform/AppError.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "screens/CodePicks.h"
#include "screens/Look.h"
#include "screens/RadioGroup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace zepu::screens {

using platform::Prompter;

namespace {
// Only these kinds have name boxes filled from the masters and a search of their own; every other
// field falls back to the voucher search.
bool isCode(RangeKind k) {
    return k == RangeKind::Unit || k == RangeKind::Description || k == RangeKind::Account ||
           k == RangeKind::SubAccount;
}
} // namespace

// Settings are read before any step is registered, so the steps and the tax setting see them from
// the first step that open() starts.
CriteriaScreen::CriteriaScreen(CriteriaDeclaration declared, QWidget* owner)
    : Screen(declared.formName, declared.caption, owner), declared_(std::move(declared)) {
    resize(636, 548);
    buildLayout();
    readSettings();
    addStep(Step::CLR, [this] {
        // clearCriteria skips fixed ranges, so their values and names persist across every CLR.
        clearCriteria();
        clearMarks();
        goTo(Step::CTL1);
    });
    addStep(Step::CTL1, [this] {
        // An empty year takes the focus, otherwise the first range FROM. order_ must therefore
        // hold at least one non-fixed range.
        QLineEdit* year = edit(Criteria::yearField);
        enter({.enabled = {panel_},
               .active = {panel_},
               .focus = year->text().isEmpty() ? year : order_.first(),
               .keysOn = {3, 13},
               .keysOff = {12},
               .check = Step::DSP1});
        if (!declared_.texts.hint.isEmpty()) showStatus(declared_.texts.hint);
    });
    addStep(Step::DSP1, [this] {
        checkStep(
            Step::CLR,
            [this] {
                auto fault = Criteria::check(declared_.fields, access());
                // The declaration's own checks run only when every range check passed, and they
                // can still return a fault for any field.
                if (!fault && declared_.afterChecks) fault = declared_.afterChecks(*this);
                // The message is marked on the edit whose objectName the fault names.
                if (fault) markError(fault->message, edit(fault->field));
            },
            [] { return Step::CTL9; });
    });
    addStep(Step::CTL9, [this] { confirm({.enabled = {}, .keysOn = {3, 12, 13}, .next = Step::DSP9}); });
    addStep(Step::DSP9, [this] { confirmation(); });
    addStep(Step::END, [this] {
        setLastKey(Key::END);
        waitIn(Step::END);
    });
}

// The screen is parented to `owner`. The default year and fixed names run guarded before the first
// step, so a failure there does not keep the screen from starting.
CriteriaScreen* CriteriaScreen::open(CriteriaDeclaration declared, QWidget* owner) {
    auto* screen = new CriteriaScreen(std::move(declared), owner);
    screen->guarded([screen] { screen->showDefaultYear(); });
    screen->start(Step::CLR);
    return screen;
}

// Every edit, name box or not, goes into edits_ under its objectName, so text() and access() find
// it. Only input edits are registered as fields.
QLineEdit* CriteriaScreen::makeEdit(const char* name, RangeKind kind, int width, QWidget* parent,
                                    bool nameBox) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    e->setPalette(p);
    if (nameBox) {
        e->setReadOnly(true);
        // Name boxes are never focus targets or typed into; only searches and look-ups write them.
        e->setFocusPolicy(Qt::NoFocus);
        e->setFixedWidth(170);
    } else {
        e->setFixedWidth(width);
        if (kind != RangeKind::Memo) e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Digits only while typing; an amount takes a sign.
        if (kind != RangeKind::Memo && kind != RangeKind::Amount)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        registerField(e);
    }
    edits_.insert(e->objectName(), e);
    return e;
}

void CriteriaScreen::buildLayout() {
    panel_ = addInputPanel(QStringLiteral("PNL020"));
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(12, 8, 12, 8);

    auto* groupsRow = new QHBoxLayout;
    QList<QWidget*> optionStops; // in tab order
    for (const OptionGroup& g : declared_.groups) {
        auto* box = new QGroupBox(QString::fromUtf8(g.caption), panel_);
        box->setObjectName(QString::fromUtf8(g.name));
        groupsRow->addWidget(box);
        // A group without check boxes becomes a radio group. Its buttons join the tab chain only
        // when the group is a tab stop.
        if (g.checkBoxes.isEmpty()) {
            QButtonGroup* group = fillRadioGroup(box, g.items, g.tabStop, g.initial);
            groups_.insert(box->objectName(), group);
            if (g.tabStop)
                for (QAbstractButton* b : group->buttons())
                    optionStops << b;
            continue;
        }
        auto* boxes = new QGridLayout(box);
        for (qsizetype i = 0; i < g.checkBoxes.size(); ++i) {
            auto* c = new QCheckBox(g.items.value(i), box);
            c->setObjectName(g.checkBoxes.at(i));
            c->setChecked(true);
            c->setFocusPolicy(Qt::StrongFocus);
            // Check boxes fill two rows column by column: index i goes to row i % 2, column i / 2,
            // so five boxes take columns 0, 0, 1, 1, 2.
            boxes->addWidget(c, static_cast<int>(i % 2), static_cast<int>(i / 2));
            checkBoxes_.insert(c->objectName(), c);
            optionStops << c;
        }
    }
    groupsRow->addStretch(1);
    column->addLayout(groupsRow);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    column->addLayout(grid);
    column->addStretch(1);
    // The year sits in grid row 0, so range i is laid out in row i + 1.
    grid->addWidget(new QLabel(QString::fromUtf8(declared_.yearCaption), panel_), 0, 0);
    QLineEdit* year = makeEdit("fmiNENe", RangeKind::Number, 60, panel_);
    if (declared_.editsTakeCheckedLengths) year->setMaxLength(4);
    grid->addWidget(year, 0, 1, Qt::AlignLeft);
    int row = 1;
    for (qsizetype i = 0; i < declared_.fields.ranges.size(); ++i, ++row) {
        const CriteriaRange& r = declared_.fields.ranges.at(i);
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), panel_), row, 0);
        // Each bound with its name box to its right.
        const auto bound = [&](const char* name, const char* nameBox, int column) {
            auto* cell = new QHBoxLayout;
            cell->setSpacing(2);
            QLineEdit* e = makeEdit(name, r.kind, r.pixelWidth, panel_);
            cell->addWidget(e);
            // The name box is built only when the row declares one.
            if (*nameBox) cell->addWidget(makeEdit(nameBox, r.kind, 0, panel_, true));
            cell->addStretch(1);
            grid->addLayout(cell, row, column);
            return e;
        };
        QLineEdit* from = bound(r.from, r.fromName, 1);
        grid->addWidget(new QLabel(QStringLiteral("～"), panel_), row, 2);
        QLineEdit* to = bound(r.to, r.toName, 3);
        // A memo's limit is in bytes, which a character count cannot hold.
        if (declared_.editsTakeCheckedLengths && r.kind != RangeKind::Memo)
            for (QLineEdit* e : {from, to})
                e->setMaxLength(r.longest);
        // A fixed range is read-only and reachable only by click. It is left out of order_, so it
        // is not in the tab chain and never takes the Enter that runs the checks.
        if (r.isFixed()) {
            for (QLineEdit* e : {from, to}) {
                e->setReadOnly(true);
                e->setFocusPolicy(Qt::ClickFocus);
            }
            from->setText(QString::fromUtf8(r.fixedFrom));
            to->setText(QString::fromUtf8(r.fixedTo));
        } else {
            order_ << from << to;
        }
        // Leaving a code field keeps its code as the last key and shows its name; nothing else runs.
        if (isCode(r.kind)) {
            for (const bool isTo : {false, true}) {
                const QString key = QString::fromUtf8(isTo ? r.toKey : r.fromKey);
                addFieldExit(isTo ? to : from, {.on = FieldExit::On::AnyLeave,
                                                .work =
                                                    [this, i, isTo, key] {
                                                        // The range index i is captured so showName names
                                                        // the same row's FROM or TO.
                                                        setLastKey(KeyCode::named(key));
                                                        Criteria::showName(declared_.fields,
                                                                           static_cast<int>(i), isTo,
                                                                           access());
                                                    },
                                                .runsMachine = false});
            }
        }
    }
    // Enter on the last criterion runs the checks.
    addFieldExit(order_.last(), {.column = QStringLiteral("MEMTO")});

    // Tab order: the ranges, the radio groups that are tab stops (at whichever item is chosen), the
    // year last.
    QList<QWidget*> chain(order_.cbegin(), order_.cend());
    // The full tab chain is the ranges in screen order, the option stops, and the year last.
    chain << optionStops << year;
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain.at(i), chain.at(i + 1));

    // The search key always goes through search(), which picks the code or voucher search by
    // focus.
    buildFunctionKeys({jobKeys([this] { search(); })});
}

QString CriteriaScreen::text(const QString& field) const {
    const QLineEdit* e = edits_.value(field);
    // An unknown field reads as empty, which the checks treat as zero.
    return e ? e->text() : QString();
}

int CriteriaScreen::choice(const QString& group) const {
    const QButtonGroup* g = groups_.value(group);
    // 0 for an unknown group; with no button checked, checkedId gives -1.
    return g ? g->checkedId() : 0;
}

bool CriteriaScreen::ticked(const QString& checkBox) const {
    const QAbstractButton* c = checkBoxes_.value(checkBox);
    // False for an unknown check-box name.
    return c && c->isChecked();
}

CriteriaAccess CriteriaScreen::access() {
    return {[this](const QString& f) { return text(f); },
            [this](const QString& box, const QString& name) {
                // A name box that edit() does not find is left alone.
                if (QLineEdit* e = edit(box)) e->setText(name);
            }};
}

void CriteriaScreen::readSettings() {
    data::Settings::shared().read(data::SettingsSet::B);
    // The tax setting is read only for screens that declare they need it.
    if (declared_.readsTaxSetting) taxSetting_ = data::ControlRecords::taxSetting();
}

void CriteriaScreen::showDefaultYear() {
    withMessage(QStringLiteral("[111]マスターファイルを画面表示に失敗しました"), [&] {
        // The proposed year is the processing year plus the declared offset; for example, 2023
        // with offset 1 proposes 2024. Without a processing year the field stays empty, so CTL1
        // focuses it.
        if (const auto year = data::ControlRecords::processingYear())
            edit(Criteria::yearField)
                ->setText(QString::number(*year + declared_.proposedYearAfterProcessing));
        // The names of the fixed ranges, from the masters.
        for (qsizetype i = 0; i < declared_.fields.ranges.size(); ++i) {
            // Only fixed ranges are named here, since their values are set at build time and CLR
            // never clears them.
            if (!declared_.fields.ranges.at(i).isFixed()) continue;
            Criteria::showName(declared_.fields, static_cast<int>(i), false, access());
            Criteria::showName(declared_.fields, static_cast<int>(i), true, access());
        }
    });
}

void CriteriaScreen::clearCriteria() {
    for (const CriteriaRange& r : std::as_const(declared_.fields.ranges))
        if (!r.isFixed())
            for (const char* name : {r.from, r.fromName, r.to, r.toName})
                if (QLineEdit* e = edit(QString::fromUtf8(name))) e->clear();
}

void CriteriaScreen::confirmation() {
    clearMarks();
    if (endOrGoBack(Step::CTL1)) return;
    const RunTexts& texts = declared_.texts;
    // A non-empty question from the declaration replaces the default one.
    const QString question = declared_.question ? declared_.question(*this) : QString();
    if (Prompter::confirm(texts.confirmCaption, question.isEmpty() ? texts.question : question)) {
        // A run that fails leaves an empty line; its box says why.
        runUnderStatus(texts.running, QString(), [&] {
            if (declared_.work) {
                // Work gives true or false, shown as the done or cancelled text.
                showStatus(runWork() ? texts.done : texts.cancelled);
                return;
            }
            const RunOutcome outcome = declared_.report(
                *this, {[this](const QString& t) { showStatus(t, Look::working); }, declared_.caption});
            // A report with nothing to print informs the user; the done text is shown only for
            // Done, and any other outcome leaves the status line as the run left it.
            if (outcome == RunOutcome::Nothing)
                Prompter::inform(declared_.caption, QStringLiteral("該当するデータがありません"),
                                 platform::MessageIcon::Information);
            if (outcome == RunOutcome::Done) showStatus(texts.done);
        });
    }
    // Whether the run was confirmed or not, the screen always returns to input.
    goTo(Step::CTL1);
}

// The work's progress on the message line in the working colour and in the progress window, which
// goes when the work ends, however it ends.
bool CriteriaScreen::runWork() {
    // The destructor ends the progress window on every way out of the work, including an
    // exception.
    struct EndProgress {
        ~EndProgress() { Prompter::current().progressEnd(); }
    } endProgress;
    return declared_.work(*this, [this](const QString& t) {
        showStatus(t, Look::working);
        // The progress window's result is what the callback returns to the work.
        return Prompter::current().progress(declared_.caption, t, 0, 0);
    });
}

QLineEdit* CriteriaScreen::nextEdit(QLineEdit* e) const {
    const qsizetype i = order_.indexOf(e);
    // The last field, or one not in order_, gives itself back.
    return i >= 0 && i + 1 < order_.size() ? order_.at(i + 1) : e;
}

void CriteriaScreen::search() {
    QWidget* focused = QApplication::focusWidget();
    for (qsizetype i = 0; i < declared_.fields.ranges.size(); ++i) {
        const CriteriaRange& r = declared_.fields.ranges.at(i);
        // Only code ranges take over the search key; any other focus falls through to the voucher
        // search.
        if (!isCode(r.kind)) continue;
        // The fixed account of the cash book has nothing to search.
        if (r.isFixed() &&
            (focused == edit(QString::fromUtf8(r.from)) || focused == edit(QString::fromUtf8(r.to))))
            return;
        if (focused == edit(QString::fromUtf8(r.from))) return searchCode(static_cast<int>(i), false);
        if (focused == edit(QString::fromUtf8(r.to))) return searchCode(static_cast<int>(i), true);
    }
    searchVoucher();
}

// Starts the search of one code bound. A pick writes the code and a name cut to 50 columns for
// units and descriptions, 30 otherwise. Without a pick the start value is written back with an
// empty name. A non-zero result moves the focus on; a 0 keeps it on the field.
void CriteriaScreen::searchCode(int range, bool to) {
    const CriteriaRange& r = declared_.fields.ranges.at(range);
    QLineEdit* field = edit(QString::fromUtf8(to ? r.to : r.from));
    // The code the search starts on; without a pick the field gets it back and its name box is emptied.
    int value = Criteria::valueOf(field->text());
    std::optional<PickedCode> picked;
    int width = 30;
    switch (r.kind) {
    case RangeKind::Unit:
        picked = pickUnit(this, value);
        width = 50;
        break;
    case RangeKind::Description:
        // The description search starts on the first description of every unit, whatever is typed.
        value = 0;
        // With value set to 0, a cancelled description search writes 0 whatever was typed, so the
        // focus stays on the field.
        picked = pickDescription(this, 0, value);
        width = 50;
        break;
    case RangeKind::Account:
        picked = pickAccount(this, value);
        break;
    default: { // the sub-accounts of the same side's account
        // The sub-accounts listed are those of the account bound on the same side, FROM or TO.
        const CriteriaRange& account = declared_.fields.ranges.at(r.dependsOn);
        picked = pickSubAccount(
            this, Criteria::valueOf(text(QString::fromUtf8(to ? account.to : account.from))), value);
    }
    }
    const PickedCode shown = picked.value_or(PickedCode{value, {}});
    field->setText(QString::number(shown.code));
    if (QLineEdit* box = edit(QString::fromUtf8(to ? r.toName : r.fromName)))
        box->setText(platform::TextCodec::fitColumn(shown.name, width));
    raise();
    activateWindow();
    // afterToSearch applies only to a TO bound; otherwise the next field in order_ is used.
    QLineEdit* next = to && r.afterToSearch ? edit(QString::fromUtf8(r.afterToSearch)) : nextEdit(field);
    (shown.code != 0 ? next : field)->setFocus(Qt::OtherFocusReason);
}

// Starts the voucher search from the typed year, the unit FROM and a voucher number. A pick, or
// the start values without one, is written back after the screen is cleared.
void CriteriaScreen::searchVoucher() {
    const CriteriaRange& units = declared_.fields.ranges.first();
    PickedVoucher start{.year = Criteria::valueOf(text(Criteria::yearField)),
                        .unit = Criteria::valueOf(text(QString::fromUtf8(units.from)))};
    for (const QString& from : std::as_const(declared_.voucherFills))
        start.voucher = Criteria::valueOf(text(from));
    const PickedVoucher picked =
        (declared_.voucherPicker ? declared_.voucherPicker(this, start)
                                 : pickVoucher(this, start.year, start.unit, start.voucher))
            .value_or(start);
    // Clearing and entering input before writing makes the pick replace every non-fixed criterion.
    runFrom(Step::CLR);
    runFrom(Step::CTL1);
    edit(Criteria::yearField)->setText(QString::number(picked.year));
    edit(QString::fromUtf8(units.from))->setText(QString::number(picked.unit));
    // The picked unit is written to both bounds, so the range selects that unit alone.
    edit(QString::fromUtf8(units.to))->setText(QString::number(picked.unit));
    for (const CriteriaRange& r : std::as_const(declared_.fields.ranges)) {
        if (!declared_.voucherFills.contains(QString::fromUtf8(r.from))) continue;
        edit(QString::fromUtf8(r.from))->setText(QString::number(picked.voucher));
        edit(QString::fromUtf8(r.to))->setText(QString::number(picked.voucher));
    }
    // Row 0, the unit range, is named for both bounds after the new unit is written.
    Criteria::showName(declared_.fields, 0, false, access());
    Criteria::showName(declared_.fields, 0, true, access());
    raise();
    activateWindow();
    // voucherFocus must not be empty. The focus goes to its first field that reads as zero, or its
    // last field when all are filled.
    QLineEdit* focus = edit(declared_.voucherFocus.last());
    for (const QString& name : std::as_const(declared_.voucherFocus)) {
        if (Criteria::readsAsZero(text(name))) {
            focus = edit(name);
            break;
        }
    }
    focus->setFocus(Qt::OtherFocusReason);
}

} // namespace zepu::screens
