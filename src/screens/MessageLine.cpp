#include "screens/MessageLine.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace zepu::screens {

namespace {
// The room QLineEdit keeps on either side of its text.
constexpr int textMargin = 2;
} // namespace

MessageLine::MessageLine(QWidget* parent) : QLineEdit(parent) {
    setObjectName(QStringLiteral("fmoERRe"));
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    connect(this, &QLineEdit::textChanged, this, &MessageLine::updateTip);
}

QRect MessageLine::textRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return contents.marginsRemoved(textMargins()).adjusted(textMargin, 0, -textMargin, 0);
}

bool MessageLine::fits() const {
    return fontMetrics().horizontalAdvance(text()) <= textRect().width();
}

QString MessageLine::shownText() const {
    if (fits() || hasFocus()) return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, textRect().width());
}

void MessageLine::paintEvent(QPaintEvent* event) {
    // The edit itself scrolls a long text to its end, where the message's subject is lost.
    if (fits() || hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter p(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
    p.setPen(palette().color(QPalette::Text));
    p.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

void MessageLine::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    updateTip();
}

void MessageLine::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) updateTip();
}

void MessageLine::updateTip() {
    setToolTip(fits() ? QString() : text());
}

} // namespace zepu::screens
