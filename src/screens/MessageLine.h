#pragma once

#include <QStringList>
#include <QWidget>

namespace zepu::screens {

// The message line `fmoERRe`: a read-only box with its message centred, painted in its palette's
// base colour as an edit is. A message longer than the line wraps within the box, which holds as
// many lines as its screen family's longest message needs, so every message reads whole without a
// pointer. A message that still does not fit (none of the program's) shows from its start and whole
// in the box's tool tip.
class MessageLine : public QWidget {
    Q_OBJECT
public:
    // A box `lines` lines of the message high.
    MessageLine(QWidget* parent, int lines);

    QString text() const { return text_; }
    void setText(const QString& text);
    void clear() { setText(QString()); }

    // The message as the box lays it out at its width, one entry a line.
    QStringList shownLines() const;
    // Whether every line of the message lies within the box.
    bool showsWhole() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textRect() const;
    int frameWidth() const;
    void updateTip();

    QString text_;
    int lines_ = 1;
};

} // namespace zepu::screens
