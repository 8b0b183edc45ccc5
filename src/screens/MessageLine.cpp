#include "screens/MessageLine.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextLayout>

#include <cmath>

namespace zepu::screens {

namespace {
// The room an edit keeps between its frame and its text.
constexpr int textMargin = 2;

// Lays the layout's text out in centred lines of `width`: a line breaks between words, as Japanese
// text may between most characters, and inside a run too long for a line (a path).
void layOut(QTextLayout& layout, int width) {
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

// The height of one line of the message in `font`, its Japanese and Latin letters together.
int lineHeight(const QFont& font) {
    QTextLayout layout(QStringLiteral("年度Ag"), font);
    layOut(layout, 1000);
    return static_cast<int>(std::ceil(layout.boundingRect().height()));
}
} // namespace

MessageLine::MessageLine(QWidget* parent, int lines) : QWidget(parent), lines_(lines) {
    setObjectName(QStringLiteral("fmoERRe"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MessageLine::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    updateTip();
    update();
}

int MessageLine::frameWidth() const {
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
}

QRect MessageLine::textRect() const {
    const int frame = frameWidth();
    return rect().adjusted(frame + textMargin, frame + 1, -frame - textMargin, -frame - 1);
}

QStringList MessageLine::shownLines() const {
    QTextLayout layout(text_, font());
    layOut(layout, textRect().width());
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i)
        lines << text_.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength());
    return lines;
}

bool MessageLine::showsWhole() const {
    QTextLayout layout(text_, font());
    layOut(layout, textRect().width());
    const QRectF bounds = layout.boundingRect();
    return bounds.height() <= textRect().height() && bounds.width() <= textRect().width();
}

QSize MessageLine::sizeHint() const {
    const int frame = frameWidth();
    return {fontMetrics().horizontalAdvance(QLatin1Char('x')) * 17 + 2 * (frame + textMargin),
            lines_ * lineHeight(font()) + 2 * (frame + 1)};
}

QSize MessageLine::minimumSizeHint() const {
    return {2 * (frameWidth() + textMargin), sizeHint().height()};
}

void MessageLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionFrame panel;
    panel.initFrom(this);
    panel.lineWidth = frameWidth();
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);

    const QRect r = textRect();
    QTextLayout layout(text_, font());
    layOut(layout, r.width());
    // Centred as a block; a message taller than the box keeps its start in view.
    const qreal height = layout.boundingRect().height();
    const qreal top = height <= r.height() ? r.top() + (r.height() - height) / 2 : r.top();
    p.setClipRect(r);
    p.setPen(palette().color(QPalette::Text));
    layout.draw(&p, QPointF(r.left(), top));
}

void MessageLine::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateTip();
}

void MessageLine::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        updateTip();
    }
}

void MessageLine::updateTip() {
    setToolTip(showsWhole() ? QString() : text_);
}

} // namespace zepu::screens
