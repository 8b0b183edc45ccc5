/*
 * Builds the fixed-layout panel of display conditions. It has three rows of column list, operator
 * button and value field, AND/OR joiners between the rows, F1 buttons in the List kind, and
 * search, back, message line and export buttons. input() reads the rows as typed. collectAndCheck
 * passes them to GridConditions, then paints each failing value field in the error colour and
 * shows one message. A mark lives in the field's palette and its "zepuMarked" property; clearMark
 * undoes both by restoring normalField_.
 */
#include "screens/GridConditionPanel.h"

#include "platform/WinColor.h"
#include "screens/Look.h"
#include "screens/MessageLine.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zepu::screens {

using platform::winColor;

namespace {
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // The button is not auto-default, so Enter on it is left to EnterAsTab, which clicks a focused
    // push button itself.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::ClickFocus); // out of the tab order
    b->setGeometry(geometry);
    return b;
}

void paintBase(QWidget* w, unsigned colour) {
    QPalette p = w->palette();
    // Base is the background of edit fields, which is where error and read-only colours show.
    p.setColor(QPalette::Base, winColor(colour));
    w->setPalette(p);
}
} // namespace

GridConditionPanel::GridConditionPanel(Kind kind, QWidget* parent) : QWidget(parent) {
    const bool list = kind == Kind::List;
    setObjectName(QStringLiteral("PNL010"));
    setFixedWidth(224);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, winColor(Look::idlePanel));
    setPalette(p);

    auto* label = new QLabel(QStringLiteral("【表示条件】"), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setFont(platform::screenFont(QStringLiteral("Tahoma"), 16));
    QPalette lp = label->palette();
    lp.setColor(QPalette::WindowText, winColor(platform::WinColors::clBlue));
    label->setPalette(lp);
    label->move(10, 10);
    label->adjustSize();

    // rowY places each row's operator and value; columnY places each row's column list 35 px above
    // that. Row 1's list spans the full width, while rows 2 and 3 start at x 60 to leave room for
    // the joiner at x 10.
    const int rowY[3] = {66, 137, 209};
    const int columnY[3] = {31, 102, 173};
    // In the List kind the value field is narrower, leaving room for the F1 button at x 163.
    const int valueWidth = list ? 100 : 148;
    for (int r = 0; r < 3; ++r) {
        const QString n = QString::number(r + 1);
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("fmiJY") + n + QStringLiteral("cb"));
        combo->setEditable(false);
        combo->setGeometry(r == 0 ? QRect(10, columnY[r], 199, 28) : QRect(60, columnY[r], 148, 28));
        columns_[static_cast<size_t>(r)] = combo;

        auto* op =
            makeButton(this, QStringLiteral("btnEZ") + n, QStringLiteral("="), QRect(10, rowY[r], 46, 28));
        operators_[static_cast<size_t>(r)] = op;
        // Each click moves the operator to GridConditions::nextOperator of its current text; every
        // row starts at "=".
        connect(op, &QPushButton::clicked, this,
                [op] { op->setText(GridConditions::nextOperator(op->text())); });

        auto* value = new QLineEdit(this);
        value->setObjectName(QStringLiteral("fmiJC") + n + QStringLiteral("e"));
        value->setGeometry(60, rowY[r], valueWidth, 28);
        values_[static_cast<size_t>(r)] = value;

        if (list) {
            auto* f1 = makeButton(this, QStringLiteral("btnJC") + n + QStringLiteral("F1"),
                                  QStringLiteral("F1"), QRect(r == 0 ? 163 : 164, rowY[r], 46, 28));
            f1_[static_cast<size_t>(r)] = f1;
            // The row is emitted 0-based, the same as setRow and mark use.
            connect(f1, &QPushButton::clicked, this, [this, r] { emit f1Clicked(r); });
        }
        if (r > 0) {
            auto* joiner = makeButton(this, QStringLiteral("btnAO") + QString::number(r),
                                      QStringLiteral("AND"), QRect(10, columnY[r], 46, 28));
            // The joiner built with row r is stored at r - 1, so joiners_[0] joins rows 1 and 2
            // and joiners_[1] joins rows 2 and 3.
            joiners_[static_cast<size_t>(r - 1)] = joiner;
            connect(joiner, &QPushButton::clicked, this,
                    [joiner] { joiner->setText(GridConditions::nextJoiner(joiner->text())); });
        }
    }
    // Row 1's unmarked palette is kept here, and clearMark uses it to restore the value field of
    // every row.
    normalField_ = values_[0]->palette();

    // The object names differ by kind: lowercase in the List kind, uppercase otherwise.
    search_ = makeButton(this, list ? QStringLiteral("btnSAC") : QStringLiteral("BTNSAC"),
                         QStringLiteral("検索(F5)"), QRect(10, 267, 78, 28));
    // StrongFocus puts this button back into the tab order, although makeButton took it out.
    search_->setFocusPolicy(Qt::StrongFocus); // the last stop of the tab order
    back_ = makeButton(this, list ? QStringLiteral("btnEND") : QStringLiteral("BTNRTN"),
                       QStringLiteral("戻る(F12)"), QRect(92, 267, 78, 28));
    // Two lines, for a condition's message wraps once on the panel's width; the export button
    // stands below them.
    message_ = new MessageLine(this, 2);
    message_->setFocusPolicy(Qt::ClickFocus);
    message_->setGeometry(10, 299, 199, message_->sizeHint().height());
    paintBase(message_, Look::readOnly);
    export_ = makeButton(this, list ? QStringLiteral("btnEXL") : QStringLiteral("BTNEXL"),
                         QStringLiteral("EXCEL(F10)"), QRect(10, message_->geometry().bottom() + 5, 109, 28));

    // Tab: row 1 column, row 1 value, row 2 column, row 2 value, row 3 column, row 3 value, search.
    QWidget* chain[] = {columns_[0], values_[0], columns_[1], values_[1], columns_[2], values_[2], search_};
    // Links each neighbour pair, six links in all; the loop condition i + 1 < size keeps chain[i +
    // 1] in range.
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

void GridConditionPanel::setCaptions(const QStringList& captions) {
    for (QComboBox* c : columns_) {
        c->clear();
        c->addItems(captions);
        // Index -1 leaves no column chosen, which input() then reads as an empty column.
        c->setCurrentIndex(-1);
    }
}

void GridConditionPanel::setRow(int row, const QString& caption, const QString& value) {
    QComboBox* c = columnList(row);
    // An empty caption clears the choice. A caption that is not in the list also gives -1 from
    // findText and clears it.
    c->setCurrentIndex(caption.isEmpty() ? -1 : c->findText(caption));
    valueField(row)->setText(value);
}

void GridConditionPanel::setValue(int row, const QString& value) {
    valueField(row)->setText(value);
}

void GridConditionPanel::clear() {
    // Only the lists, values and message are reset. Operator texts, joiner texts and marks stay as
    // they were.
    for (int r = 0; r < 3; ++r)
        setRow(r, QString(), QString());
    message_->clear();
}

ConditionRows GridConditionPanel::input() const {
    ConditionRows in;
    for (int r = 0; r < 3; ++r) {
        ConditionInput& row = in.rows[static_cast<size_t>(r)];
        // With no item chosen the column reads empty rather than taking currentText.
        row.column = columnList(r)->currentIndex() >= 0 ? columnList(r)->currentText() : QString();
        row.op = operatorButton(r)->text();
        row.value = valueField(r)->text();
    }
    in.joiner1 = joiners_[0]->text();
    in.joiner2 = joiners_[1]->text();
    return in;
}

bool GridConditionPanel::collectAndCheck(const GridColumns& columns, CollectedConditions& collected) {
    const ConditionRows in = input();
    // `collected` is filled even when the checks below fail.
    collected = GridConditions::collect(columns, in);
    message_->clear();
    // Every mark is cleared before the new ones are set, so a row that was corrected loses its
    // error colour.
    for (int r = 0; r < 3; ++r)
        clearMark(r);
    const QList<ConditionFailure> failures = GridConditions::check(in, collected);
    for (const ConditionFailure& f : failures)
        mark(f.row, f.message);
    // True only when GridConditions::check found no failure.
    return failures.isEmpty();
}

void GridConditionPanel::mark(int row, const QString& message) {
    QLineEdit* field = valueField(row);
    paintBase(field, Look::error);
    field->setProperty("zepuMarked", true);
    field->repaint();
    // Each mark takes the focus, so with several failures the focus ends on the field marked last.
    field->setFocus(Qt::OtherFocusReason);
    // The message line was cleared before marking, so only the first failure's message is shown.
    if (message_->text().isEmpty()) showMessage(message, Look::error);
}

void GridConditionPanel::clearMark(int row) {
    QLineEdit* field = valueField(row);
    field->setPalette(normalField_);
    field->setProperty("zepuMarked", false);
    field->repaint();
}

bool GridConditionPanel::isMarked(int row) const {
    return valueField(row)->property("zepuMarked").toBool();
}

void GridConditionPanel::showMessage(const QString& text, unsigned colour) {
    message_->setText(text);
    paintBase(message_, colour);
    // repaint paints at once, so the new colour shows without waiting for the event loop.
    message_->repaint();
}

} // namespace zepu::screens
