/*
 * Runs one declared master-maintenance screen from a MasterDeclaration: a key panel, a detail
 * panel and an optional read-only grid of stored rows. The constructor registers the screen's
 * steps. MOD applies the mode and goes to CLR; CLR clears and goes to CTL1 for key entry; DSP1
 * checks and loads the key; CTL2 waits on the details and DSP2 checks them; CTL9 and DSP9 confirm
 * and write. fields_ maps every edit and name box by object name for field(). loaded_ keeps the
 * rows read for the key so write can refuse a row changed since, and lastWrittenKey_ seeds record
 * stepping and the grid's position.
 */
#include "screens/MasterScreen.h"

#include "data/DataModule.h"
#include "data/Money.h"
#include "data/NumberRule.h"
#include "data/Transaction.h"
#include "platform/AppError.h"
#include "platform/EraDate.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "screens/GridSnapshot.h"
#include "screens/GridView.h"
#include "screens/Look.h"
#include "screens/ModeSwitch.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <cstdio>

namespace zepu::screens {

using data::checkNumber;
using data::DataModule;
using data::integerOf;
using data::WhenEmpty;
using platform::Prompter;
using platform::winColor;
using platform::TextCodec::byteLength;
using platform::TextCodec::fitColumn;

namespace {

// Any kind but Text is a number: it gets the digit validator, right alignment, the number check
// and an integer in values().
bool isNumber(FieldKind k) {
    return k != FieldKind::Text;
}

// Code fields refuse an empty value, OptionalCode ones pass it to checkNumber as Tested, and every
// other kind accepts it.
WhenEmpty whenEmpty(FieldKind k) {
    switch (k) {
    case FieldKind::Code:
        return WhenEmpty::Refused;
    case FieldKind::OptionalCode:
        return WhenEmpty::Tested;
    default:
        return WhenEmpty::EmptyAccepted;
    }
}

// The edit that closes a panel in tab order: Enter on the panel's last field moves the focus here, so
// the field's exit runs while the focus stays in the panel. It takes the focus but is never seen.
QLineEdit* panelEnd(const QString& name, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setFrame(false);
    // Read-only and frameless at zero size: it can hold the focus, but typing there changes
    // nothing.
    e->setFixedSize(0, 0);
    return e;
}

// An empty key also counts as all zero, so a delete with no key parts is refused.
bool allZero(const QVariantList& key) {
    return std::all_of(key.cbegin(), key.cend(), [](const QVariant& v) { return v.toLongLong() == 0; });
}

} // namespace

// store_ is built from the member declared_, after the move, so declared_ must stay declared
// before store_ in the class.
MasterScreen::MasterScreen(MasterDeclaration declared, QWidget* owner)
    : Screen(declared.formName, declared.caption, owner), declared_(std::move(declared)),
      store_(declared_.table) {
    data::Settings::shared().read(declared_.settings);
    resize(declared_.size);
    buildLayout();
    // Keys 10 and 11 step through stored records (nextRecord runs F10 forward, any other key
    // backward), and New mode turns them off.
    addStep(Step::MOD, [this] {
        modes()->apply(lastKey());
        setKeyEnabled(10, mode() != ModeSwitch::New);
        setKeyEnabled(11, mode() != ModeSwitch::New);
        goTo(Step::CLR);
    });
    addStep(Step::CLR, [this] { clear(); });
    addStep(Step::KOH, [this] { nextRecord(); });
    addStep(Step::CTL1, [this] {
        if (grid_) refreshGrid();
        enterKeyStep();
    });
    // The key panel is checked first. Once it passes, New shows the defaults and the other modes
    // load the stored row; modes up to Modify in ModeSwitch's order go on to the details, and
    // later ones go straight to CTL9.
    addStep(Step::DSP1, [this] {
        checkStep(
            Step::CLR, [this] { loadOrAbandon([this] { checkKeyPanel(); }); },
            [this] {
                if (mode() == ModeSwitch::New)
                    showDefaults();
                else
                    loadOrAbandon([this] { showStoredRecord(); });
                return mode() <= ModeSwitch::Modify ? Step::CTL2 : Step::CTL9;
            });
    });
    // The focus goes to the last detail field marked takesFocus, else to the first detail field
    // (null when there is none).
    addStep(Step::CTL2, [this] {
        QWidget* focus = detailEdits_.value(0);
        for (qsizetype i = 0; i < declared_.detailFields.size(); ++i)
            if (declared_.detailFields.at(i).takesFocus) focus = detailEdits_.at(i);
        enter({.enabled = {detailPanel_},
               .active = {detailPanel_},
               .focus = focus,
               .keysOn = {2},
               .keysOff = {8, 9},
               .check = Step::DSP2});
    });
    addStep(Step::DSP2, [this] {
        checkStep(
            Step::CLR, [this] { checkDetailsPanel(); }, [] { return Step::CTL9; });
    });
    addStep(Step::CTL9, [this] { confirm(); });
    addStep(Step::DSP9, [this] { confirmation(); });
    addStep(Step::END, [this] {
        setLastKey(Key::END);
        waitIn(Step::END);
    });
}

// The screen is started before it is returned: Modify mode is set and the machine runs from MOD.
MasterScreen* MasterScreen::open(MasterDeclaration declared, QWidget* owner) {
    auto* screen = new MasterScreen(std::move(declared), owner);
    screen->startInModify();
    return screen;
}

void MasterScreen::startInModify() {
    modes()->setMode(ModeSwitch::Modify);
    start(Step::MOD);
}

QLineEdit* MasterScreen::makeEdit(const Field& f, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(f.objectName));
    e->setFixedWidth(f.pixelWidth);
    // Number fields accept blanks because showValue right-aligns their values with leading blanks.
    if (isNumber(f.kind)) {
        // Digits only while typing (a minus too for amounts); pasted text still meets the checks.
        const QString allowed =
            f.kind == FieldKind::Amount ? QStringLiteral("[-0-9 ]*") : QStringLiteral("[0-9 ]*");
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), e));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::white);
    e->setPalette(p);
    // Both the field and its name box go into fields_, so field() finds either by object name;
    // only the field goes to registerField.
    fields_.insert(QLatin1String(f.objectName), e);
    registerField(e);
    if (*f.nameBox) {
        auto* box = new QLineEdit(parent);
        box->setObjectName(QLatin1String(f.nameBox));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setFixedWidth(f.nameBoxWidth);
        QPalette bp = box->palette();
        bp.setColor(QPalette::Base, winColor(Look::readOnly));
        box->setPalette(bp);
        fields_.insert(QLatin1String(f.nameBox), box);
    }
    return e;
}

// The field, with its name box beside it when it has one.
QWidget* MasterScreen::withNameBox(const Field& f, QLineEdit* e) {
    // Relies on makeEdit having run first, since the name box is taken from fields_.
    if (!*f.nameBox) return e;
    // The field and its box move into a row widget whose stretch keeps them to the left.
    auto* row = new QWidget(e->parentWidget());
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    e->setParent(row);
    l->addWidget(e);
    QLineEdit* box = field(QLatin1String(f.nameBox));
    box->setParent(row);
    l->addWidget(box);
    l->addStretch(1);
    return row;
}

void MasterScreen::buildLayout() {
    addModeSwitch(Step::MOD);

    keyPanel_ = addInputPanel(QStringLiteral("PNL020"), 40);
    auto* kl = new QHBoxLayout(keyPanel_);
    kl->setContentsMargins(8, 4, 8, 4);
    kl->addWidget(new QLabel(declared_.keyCaption, keyPanel_));
    for (const Field& f : declared_.keyFields) {
        // The first key field's caption gives way to keyCaption; each later key field is labelled
        // with its own caption.
        if (&f != &declared_.keyFields.first())
            kl->addWidget(new QLabel(QString::fromUtf8(f.caption), keyPanel_));
        keyEdits_ << makeEdit(f, keyPanel_);
        kl->addWidget(withNameBox(f, keyEdits_.last()));
        // A key field with a name look-up refreshes its name box on every leave, without running
        // the machine.
        if (f.name && f.nameOnLeave)
            addFieldExit(
                keyEdits_.last(),
                {.on = FieldExit::On::AnyLeave, .work = [this, f] { showName(f); }, .runsMachine = false});
    }
    if (declared_.keyButton != KeyButton::None) {
        keySearchButton_ = new QPushButton(QStringLiteral("F1"), keyPanel_);
        keySearchButton_->setObjectName(QStringLiteral("btnKEYF1"));
        keySearchButton_->setFixedSize(41, 28);
        keySearchButton_->setAutoDefault(false);
        keySearchButton_->setFocusPolicy(Qt::ClickFocus);
        addCommandButton(keySearchButton_);
        kl->addWidget(keySearchButton_);
    }
    kl->addWidget(panelEnd(QStringLiteral("fmiDMY01e"), keyPanel_));
    kl->addStretch(1);
    // Only the last key field ends the key step; Enter on an earlier one just moves on.
    addFieldExit(keyEdits_.last(), {.column = QLatin1String(declared_.keyFields.last().column)});
    if (keySearchButton_)
        connect(keySearchButton_, &QPushButton::clicked, this, [this] {
            // A click while the focus sits on function keys 2 to 13 does nothing.
            if (focusOnFunctionKey(2, 13)) return;
            guarded([this] {
                // AsF1 acts as the F1 key does; otherwise the button searches the first key field
                // that has a search.
                if (declared_.keyButton == KeyButton::AsF1) {
                    setLastKey(Key::F01);
                    search();
                    return;
                }
                for (const Field& k : declared_.keyFields)
                    if (k.search) {
                        searchField(k);
                        return;
                    }
            });
        });

    detailPanel_ = addInputPanel(QStringLiteral("PNL030"));
    // A positive detailRowsPerColumn lays the details out in columns; otherwise each detail gets
    // one form row.
    if (declared_.detailRowsPerColumn > 0) {
        buildDetailColumns();
    } else {
        auto* form = new QFormLayout(detailPanel_);
        form->setContentsMargins(16, 12, 16, 12);
        form->setVerticalSpacing(10);
        for (const Field& f : declared_.detailFields) {
            detailEdits_ << makeEdit(f, detailPanel_);
            form->addRow(QString::fromUtf8(f.caption), withNameBox(f, detailEdits_.last()));
        }
        form->addRow(QString(), panelEnd(QStringLiteral("fmiDMY02e"), detailPanel_));
    }
    // As on the key panel, only the last detail field's exit carries the column.
    addFieldExit(detailEdits_.last(), {.column = QLatin1String(declared_.detailFields.last().column)});

    if (declared_.grid) {
        QWidget* panel = addPanel(declared_.grid->panelName);
        auto* gl = new QHBoxLayout(panel);
        gl->setContentsMargins(4, 4, 4, 4);
        grid_ = new GridView(declared_.grid->objectName, panel);
        // The grid takes no focus and keeps its stored order; a row click runs through guarded.
        grid_->setFocusPolicy(Qt::NoFocus);
        grid_->setTitleSortEnabled(false);
        grid_->setColumns(declared_.grid->columns);
        gl->addWidget(grid_);
        connect(grid_, &GridView::rowClicked, this,
                [this](int row) { guarded([&] { gridRowClicked(row); }); });
    }

    // This key action runs the detail checks, or skips to confirmation when the declaration says
    // so.
    const KeyAction toDetailsOrConfirmation =
        runStep(declared_.f2SkipsDetailChecks ? Step::CTL9 : Step::DSP2);
    buildFunctionKeys(recordKeys([this] { search(); }, ModeSwitch::keys(Step::MOD), toDetailsOrConfirmation,
                                 {}, callThenRun([this] { showList(declared_.historyList); })));
}

// Many details: the first fields in two columns side by side, then the rest below across the
// panel, a run of number fields sharing one line.
void MasterScreen::buildDetailColumns() {
    // Example with detailRowsPerColumn 5: fields 0 to 4 take grid rows 0 to 4 in columns 0 and 1,
    // fields 5 to 9 take the same rows in columns 2 and 3, and field 10 onward starts at row 5.
    auto* grid = new QGridLayout(detailPanel_);
    grid->setContentsMargins(12, 6, 12, 6);
    grid->setVerticalSpacing(2);
    const int rows = declared_.detailRowsPerColumn;
    int row = rows;
    QHBoxLayout* numbers = nullptr;
    for (qsizetype i = 0; i < declared_.detailFields.size(); ++i) {
        const Field& f = declared_.detailFields.at(i);
        detailEdits_ << makeEdit(f, detailPanel_);
        auto* label = new QLabel(QString::fromUtf8(f.caption), detailPanel_);
        if (i < 2 * rows) {
            const int column = static_cast<int>(i / rows) * 2;
            grid->addWidget(label, static_cast<int>(i % rows), column);
            grid->addWidget(withNameBox(f, detailEdits_.last()), static_cast<int>(i % rows), column + 1);
            continue;
        }
        // Consecutive number fields after the columns share one line spanning all four grid
        // columns, placed without name boxes; a text field closes the run and takes a row of its
        // own.
        if (isNumber(f.kind)) {
            if (!numbers) {
                numbers = new QHBoxLayout;
                grid->addLayout(numbers, row++, 0, 1, 4);
            }
            numbers->addWidget(label);
            numbers->addWidget(detailEdits_.last());
            continue;
        }
        if (numbers) numbers->addStretch(1);
        numbers = nullptr;
        grid->addWidget(label, row, 0);
        grid->addWidget(withNameBox(f, detailEdits_.last()), row++, 1, 1, 3, Qt::AlignLeft);
    }
    if (numbers) numbers->addStretch(1);
    grid->addWidget(panelEnd(QStringLiteral("fmiDMY02e"), detailPanel_), row, 1);
    // The row after the last field takes the spare height, and column 3 the spare width.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);
}

QLineEdit* MasterScreen::keyFocus() const {
    // Example with focusAfterKeptKey: a kept first part holding "3" and a second part not kept put
    // the focus on the second part; an empty kept part takes the focus itself.
    if (!declared_.focusAfterKeptKey) return keyEdits_.first();
    for (qsizetype i = 0; i < keyEdits_.size(); ++i)
        if (!declared_.keyFields.at(i).keptOnClear || keyEdits_.at(i)->text().trimmed().isEmpty())
            return keyEdits_.at(i);
    // When every part is kept and filled, the last part gets the focus.
    return keyEdits_.last();
}

QLineEdit* MasterScreen::field(const QString& objectName) const {
    return fields_.value(objectName);
}

// Every key part is read as an integer, whatever its kind, in key field order.
QVariantList MasterScreen::keyValues() const {
    QVariantList key;
    for (QLineEdit* e : keyEdits_)
        key << integerOf(e->text());
    return key;
}

QVariantMap MasterScreen::values() const {
    QVariantMap v;
    for (const auto* list : {&declared_.keyFields, &declared_.detailFields})
        for (const Field& f : *list) {
            const QString text = field(QLatin1String(f.objectName))->text();
            v.insert(QLatin1String(f.column), isNumber(f.kind) ? QVariant(integerOf(text)) : QVariant(text));
        }
    return v;
}

// Picked and listed keys go into the key fields as plain decimal text ("5").
void MasterScreen::setKey(const QVariantList& key) {
    // Extra values and extra key fields are left alone.
    for (qsizetype i = 0; i < keyEdits_.size() && i < key.size(); ++i)
        keyEdits_.at(i)->setText(QString::number(key.at(i).toLongLong()));
}

void MasterScreen::showValue(QLineEdit* e, const Field& f, const QVariant& value) {
    // Text is fitted to the column width. A number uses the field's printf format when it has one;
    // otherwise it is right-aligned in width characters, so width 4 shows 5 as "   5".
    if (f.kind == FieldKind::Text) {
        e->setText(fitColumn(value.toString(), f.width));
    } else if (*f.format) {
        // The C library's printf: Qt's leaves a 0 in "%4.0d", where the screens show blanks.
        char text[32];
        std::snprintf(text, sizeof text, f.format, static_cast<int>(value.toLongLong()));
        e->setText(QString::fromLatin1(text));
    } else {
        e->setText(QString::asprintf("%*lld", f.width, value.toLongLong()));
    }
}

void MasterScreen::clearDetails() {
    // Today's date field is reset along with the details.
    todayField()->setText(platform::eraDate(QDate::currentDate()));
    for (QLineEdit* e : std::as_const(detailEdits_))
        e->clear();
    for (const Field& f : declared_.detailFields)
        if (*f.nameBox) field(QLatin1String(f.nameBox))->clear();
}

void MasterScreen::enterKeyStep() {
    // A key part refused by write takes the focus once; the exchange clears it for the next entry.
    QLineEdit* focus = std::exchange(refusedKey_, nullptr);
    enter({.enabled = {keyPanel_},
           .active = {keyPanel_},
           .focus = focus ? focus : keyFocus(),
           .keysOff = {2, 8, 9}});
}

void MasterScreen::abandonLoad() {
    enterKeyStep();
    clearDetails();
}

void MasterScreen::clear() {
    // Key parts marked keptOnClear keep their text and name box, so the next key starts from them.
    for (qsizetype i = 0; i < keyEdits_.size(); ++i) {
        const Field& k = declared_.keyFields.at(i);
        if (k.keptOnClear) continue;
        keyEdits_.at(i)->clear();
        if (*k.nameBox) field(QLatin1String(k.nameBox))->clear();
    }
    clearDetails();
    clearMarks();
    for (QLineEdit* e : std::as_const(keyEdits_))
        clearMark(e);
    // The end of a write stays readable while the screen waits for the next key.
    if (std::exchange(saved_, false)) showStatus(QStringLiteral("ファイルの更新が終了しました"));
    goTo(Step::CTL1);
}

void MasterScreen::checkField(const Field& f) {
    QLineEdit* e = field(QLatin1String(f.objectName));
    const QString label = QString::fromUtf8(f.label);
    withMessage(QString::fromUtf8(f.checkFailure), [&] {
        clearMark(e);
        // Fields with marksInPlace are marked without taking the focus.
        const bool focus = !f.marksInPlace;
        if (isNumber(f.kind)) {
            const auto broken = checkNumber(e->text(), {.label = label,
                                                        .maxChars = f.width,
                                                        .empty = whenEmpty(f.kind),
                                                        .emptyText = QString::fromUtf8(f.emptyText),
                                                        .limitText = QString::fromUtf8(f.limitText)});
            if (broken) {
                markError(*broken, e, focus);
                return;
            }
        } else if (byteLength(e->text()) > f.width) {
            const QString limit = *f.limitText
                                      ? QString::fromUtf8(f.limitText)
                                      : QStringLiteral("漢字%1文字(%2ﾊﾞｲﾄ)").arg(f.width / 2).arg(f.width);
            markError(label + QStringLiteral("が ") + limit + QStringLiteral("超え入力されています"), e,
                      focus);
            return;
        }
        // The existence look-up runs only after the field's own checks pass.
        if (*f.mustExist) checkExists(f);
    });
}

void MasterScreen::checkExists(const Field& f) {
    // An Integer field holding 0 is not looked up.
    if (f.kind == FieldKind::Integer && values().value(QLatin1String(f.column)).toLongLong() == 0) return;
    if (checkName(f, QString::fromUtf8(f.mustExist))) return;
    // A missing key part also empties the details, so no earlier record's details stay beside it.
    if (keyEdits_.contains(field(QLatin1String(f.objectName)))) clearDetails();
}

void MasterScreen::checkKeyPanel() {
    // Next and previous record only look the key parts that must exist up again.
    if (checksSuspended()) {
        for (const Field& f : declared_.keyFields)
            if (*f.mustExist) withMessage(QString::fromUtf8(f.checkFailure), [&] { checkExists(f); });
        return;
    }
    // Key fields are checked in order, and the first failure stops the rest, the existence read
    // included.
    for (const Field& f : declared_.keyFields) {
        if (!f.checked) continue;
        checkField(f);
        if (checkFailed()) return;
    }
    checkExistence();
}

void MasterScreen::checkExistence() {
    if (checksSuspended()) return;
    withMessage(declared_.existenceFailure, [&] {
        // keyExists_ is reset first so that a failed read leaves it false, which later refuses a
        // delete.
        keyExists_ = false;
        QLineEdit* marked = keyEdit(declared_.existenceMarkField);
        if (!store_.read(keyValues())) {
            // Outside New, a missing row is the error and the details are emptied; in New, an
            // existing row is the error.
            if (mode() != ModeSwitch::New) {
                clearDetails();
                markError(declared_.masterName + QStringLiteral("に存在しません"), marked,
                          !declared_.existenceMarksInPlace);
            }
            return;
        }
        keyExists_ = true;
        if (mode() == ModeSwitch::New)
            markError(declared_.masterName + QStringLiteral("に既に存在します"), marked,
                      !declared_.existenceMarksInPlace);
    });
}

void MasterScreen::checkDetailsPanel() {
    for (const Field& f : declared_.detailFields) {
        checkField(f);
        if (checkFailed()) return;
    }
}

std::optional<QVariantList> MasterScreen::loadStoredRow() {
    // loaded_ is emptied before the read so that a failing read leaves no rows of an earlier key;
    // write compares against it.
    loaded_ = {};
    loaded_ = store_.readUnder(keyValues());
    // The first of the rows under the key is the one shown.
    return loaded_.rows.isEmpty() ? std::nullopt : std::optional(loaded_.rows.first());
}

void MasterScreen::showStoredRecord() {
    withMessage(QStringLiteral("[101]マスターファイルを画面表示に失敗しました"), [&] {
        const auto row = loadStoredRow();
        keyExists_ = row.has_value();
        for (const Field& f : declared_.detailFields) {
            QLineEdit* e = field(QLatin1String(f.objectName));
            e->clear();
            if (*f.nameBox) field(QLatin1String(f.nameBox))->clear(); // a screen fills it for a row
            if (!row) continue;
            // Each detail field takes the row value of the table column that bears its column
            // name.
            for (qsizetype i = 0; i < declared_.table.columns.size(); ++i)
                if (declared_.table.columns.at(i).name == QLatin1String(f.column))
                    showValue(e, f, row->at(i));
            // storedName sees values() as the loop leaves them: this and earlier detail fields
            // loaded, later ones still holding their old text.
            if (*f.nameBox && f.storedName)
                field(QLatin1String(f.nameBox))->setText(f.storedName(values()).value_or(QString()));
        }
    });
}

QVariantList MasterScreen::record() const {
    QVariantList row;
    // Gives one value per table column, in table order: the text of the key or detail field that
    // edits the column (the last such field wins), fitted for text columns and read as an integer
    // otherwise.
    for (const data::ColumnSpec& c : declared_.table.columns) {
        const Field* declared = nullptr;
        for (const auto* list : {&declared_.keyFields, &declared_.detailFields})
            for (const Field& f : *list)
                if (c.name == QLatin1String(f.column)) declared = &f;
        // A column no field edits: the status columns "…JTC" get "A", the others "" or 0.
        if (!declared) {
            if (c.name.endsWith(QLatin1String("JTC")))
                row << QStringLiteral("A");
            else
                row << (c.text ? QVariant(QString()) : QVariant(0));
            continue;
        }
        const QString text = field(QLatin1String(declared->objectName))->text();
        row << (c.text ? QVariant(fitColumn(text, c.width)) : QVariant(integerOf(text)));
    }
    return row;
}

void MasterScreen::nextRecord() {
    clearMarks();
    // F10 steps forward; any other key steps backward.
    const bool forward = lastKey() == Key::F10;
    loadOrAbandon([&] { showNextRecord(forward); });
    afterNextRecord();
}

void MasterScreen::showNextRecord(bool forward) {
    withMessage(forward ? declared_.nextFailure : declared_.previousFailure, [&] {
        QVariantList key = keyValues();
        // From a key emptied by the clear the search starts at the last record written.
        const int start = declared_.nextStartField;
        // Example: with nextStartField 1, a cleared second part (0) and a last written key (3,
        // 12), the fields show 3 and 12 and the search steps from there.
        if (key.at(start).toLongLong() == 0 && lastWrittenKey_.value(start).toLongLong() != 0) {
            for (qsizetype i = 0; i < keyEdits_.size(); ++i)
                showValue(keyEdits_.at(i), declared_.keyFields.at(i), lastWrittenKey_.at(i));
            key = lastWrittenKey_;
        }
        // The neighbour's key parts go into the key fields with their formats; without a neighbour
        // the user is told and the key stays.
        if (const auto next = store_.neighbour(key, forward)) {
            for (qsizetype i = 0; i < keyEdits_.size(); ++i)
                showValue(keyEdits_.at(i), declared_.keyFields.at(i), next->at(i));
        } else {
            tellNoNeighbour(forward);
        }
    });
    {
        // A failed look-up must not leave the key checks suspended.
        suspendChecks(true);
        const auto resume = qScopeGuard([this] { suspendChecks(false); });
        checkRun([this] { checkKeyPanel(); });
    }
    // The stored row is shown after the checks, whether or not they passed.
    showStoredRecord();
}

void MasterScreen::afterNextRecord() {
    runFrom(Step::CTL1);
    // Unless the declaration ends in the key step, the details then wait for input.
    if (!declared_.nextEndsInKeyStep) runFrom(Step::CTL2);
}

void MasterScreen::confirmation() {
    if (endOrGoBack(Step::CTL2)) return;
    Step next;
    // Display writes nothing and returns to key entry. A confirmed write that succeeds clears the
    // screen, and saved_ keeps the status text through clear; a refused write returns to key entry
    // on the marked part. Declining clears after a delete and returns to the details otherwise.
    if (mode() == ModeSwitch::Display) {
        next = Step::CTL1;
    } else if (Prompter::confirm(QStringLiteral("更新の確認"), QStringLiteral("更新してもよいですか？"))) {
        bool written = false;
        saveUnderStatus([&] { written = write(); });
        if (written) {
            showStatus(QStringLiteral("ファイルの更新が終了しました"));
            saved_ = true;
            next = Step::CLR;
        } else {
            next = Step::CTL1;
        }
    } else {
        next = mode() == ModeSwitch::Delete ? Step::CLR : Step::CTL2;
    }
    goTo(next);
}

// The write of the mode with its history rows, as one transaction. A change or a delete whose row is
// no longer stored as it was loaded writes nothing, nor does a delete of a key that had no row, nor a
// new record whose key names a row another program deleted since the key check (its accounting
// unit): the key, or that part of it, is marked and false returned.
bool MasterScreen::write() {
    const QVariantList key = keyValues();
    QLineEdit* keyField = keyEdit(declared_.existenceMarkField);
    // A negative deleteMarkField marks a refused delete on the existence key part.
    QLineEdit* deleteField = declared_.deleteMarkField < 0 ? keyField : keyEdit(declared_.deleteMarkField);
    DataModule& dml = DataModule::instance();
    const QDateTime now = QDateTime::currentDateTime();
    const data::WriteMessages& messages = declared_.table.messages;
    const auto refuse = [this](QLineEdit* marked, const QString& text) {
        clearMark(marked); // the status text gives way to the mark
        markError(text, marked);
        return false;
    };
    try {
        if (mode() == ModeSwitch::New) {
            // The key check found the key free: a new record inserts, so a record another program
            // stored under the key since is refused, not changed; so is one whose unit it deleted.
            withMessage(declared_.save == SaveKind::ByMode ? messages.add : messages.change, [&] {
                data::Transaction t(dml);
                store_.add(record(), now);
                t.commit();
            });
        } else if (mode() == ModeSwitch::Modify) {
            withMessage(messages.change, [&] {
                data::Transaction t(dml);
                // expectUnchanged compares the stored rows with loaded_ inside the transaction,
                // before anything is written.
                store_.expectUnchanged(key, loaded_);
                store_.change(record(), now);
                t.commit();
            });
        } else {
            // A delete is refused before any transaction when the key check found no row or the
            // key is all zero.
            if (!keyExists_ || allZero(key))
                return refuse(deleteField, QStringLiteral("削除するデータはありません"));
            withMessage(messages.erase, [&] {
                data::Transaction t(dml);
                store_.expectUnchanged(key, loaded_);
                store_.erase(key, now);
                t.commit();
            });
        }
    } catch (const data::RowsChanged& changed) {
        return refuse(mode() == ModeSwitch::Delete ? deleteField : keyField, changed.text());
    } catch (const data::ParentMissing& missing) {
        // The key step then starts on the part to type again, as after its own check.
        refusedKey_ = keyEdit(missing.keyPart());
        return refuse(refusedKey_, missing.text());
    }
    // Only a successful write moves lastWrittenKey_, which record stepping and the grid start
    // from.
    lastWrittenKey_ = key;
    return true;
}

void MasterScreen::searchField(const Field& f) {
    // The search gets the screen's values and may return a map of columns, and of name boxes, to
    // fill.
    const auto picked = f.search(this, values());
    const bool isKey = keyEdits_.contains(field(QLatin1String(f.objectName)));
    // A search closed without a pick leaves what the field held, as a number ("0" when it was empty).
    const QVariantMap result =
        picked.value_or(QVariantMap{{QLatin1String(f.column), values().value(QLatin1String(f.column))}});
    // Every key or detail field whose column is in the result is set as a decimal number.
    for (const auto* list : {&declared_.keyFields, &declared_.detailFields})
        for (const Field& g : *list)
            if (result.contains(QLatin1String(g.column)))
                field(QLatin1String(g.objectName))
                    ->setText(QString::number(result.value(QLatin1String(g.column)).toLongLong()));
    // A search may name the pick in the field's name box; closed without a pick it empties the box.
    if (*f.nameBox && (!picked || result.contains(QLatin1String(f.nameBox))))
        field(QLatin1String(f.nameBox))->setText(result.value(QLatin1String(f.nameBox)).toString());
    if (f.afterSearch == Field::AfterSearch::MoveOn || f.afterSearch == Field::AfterSearch::MoveOnAlways) {
        const qsizetype at = keyEdits_.indexOf(field(QLatin1String(f.objectName)));
        // MoveOn moves to the next key part only for a nonzero value, MoveOnAlways every time; the
        // last key part has no next part and keeps the focus.
        const bool moves = f.afterSearch == Field::AfterSearch::MoveOnAlways ||
                           values().value(QLatin1String(f.column)).toLongLong() != 0;
        if (at >= 0 && at + 1 < keyEdits_.size() && moves)
            keyEdits_.at(at + 1)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A key field reruns the key check as F1 would; a detail field reruns its panel's check only
    // with CheckPanel.
    if (!isKey && f.afterSearch != Field::AfterSearch::CheckPanel) return;
    setLastKey(Key::F01);
    runFrom(isKey ? Step::DSP1 : Step::DSP2);
}

void MasterScreen::search() {
    // F1 on a field with a search runs that search; anywhere else it opens the inquiry list, if
    // the declaration has one.
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    for (const auto* list : {&declared_.keyFields, &declared_.detailFields})
        for (const Field& f : *list)
            if (focus && focus == field(QLatin1String(f.objectName)) && f.search) {
                searchField(f);
                return;
            }
    if (!declared_.inquiryList) return;
    showList(declared_.inquiryList);
    setLastKey(Key::F01);
    runFrom(Step::DSP1);
}

// After a list the screen is cleared and waits on the key holding the key clicked, or the key it had
// when the list was closed with F12.
void MasterScreen::showList(
    const std::function<std::optional<QVariantList>(QWidget*, const QVariantList&)>& list) {
    if (!list) return;
    const QVariantList before = keyValues();
    const QVariantList key = list(this, before).value_or(before);
    // The key is set after the clear and after entering the key step, so neither empties it.
    runFrom(Step::CLR);
    runFrom(Step::CTL1);
    setKey(key);
}

bool MasterScreen::focusOnFunctionKey(int first, int last) const {
    QWidget* f = QApplication::focusWidget();
    // Both ends count: focusOnFunctionKey(2, 13) covers keys 2 and 13.
    for (int n = first; n <= last; ++n)
        if (f && f == functionButton(n)) return true;
    return false;
}

bool MasterScreen::checkName(const Field& f, const QString& missing) {
    if (showName(f)) return true;
    markError(missing, field(QLatin1String(f.objectName)));
    return false;
}

bool MasterScreen::showName(const Field& f) {
    QLineEdit* box = field(QLatin1String(f.nameBox));
    // The box is emptied first, so a failed look-up leaves it blank; a field without a name
    // look-up yields false.
    if (box) box->clear();
    const auto name = f.name ? f.name(values()) : std::nullopt;
    if (box && name) box->setText(*name);
    return name.has_value();
}

void MasterScreen::refreshGrid() {
    withMessage(QStringLiteral("[303レコードを画面表示に失敗しました"), [&] {
        // The grid rereads its whole statement, then moves to the last written key.
        grid_->snapshot()->loadStatement({declared_.grid->statement, {}});
        grid_->locate(declared_.grid->keyFields, lastWrittenKey_);
    });
}

// A row of the grid takes the place of the typed key: in mode 2 its details wait for changes at once.
void MasterScreen::gridRowClicked(int sourceRow) {
    // A click while the focus sits on a function key or on the mode button is ignored.
    if (focusOnFunctionKey(1, 15) || QApplication::focusWidget() == modes()->button()) return;
    QVariantList key;
    for (const QString& k : declared_.grid->keyFields)
        key << grid_->snapshot()->value(sourceRow, k);
    setKey(key);
    clearMarks();
    loadOrAbandon([this] {
        for (const Field& k : declared_.keyFields)
            showName(k);
        showStoredRecord();
    });
    // The key counts as entered by MD1; Modify goes straight to the details, and other modes go
    // back to key entry.
    setLastKey(Key::MD1);
    runFrom(mode() == ModeSwitch::Modify ? Step::CTL2 : Step::CTL1);
}

} // namespace zepu::screens
