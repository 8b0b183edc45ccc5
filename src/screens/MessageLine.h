#pragma once

#include <QLineEdit>

namespace zepu::screens {

// The message line `fmoERRe`: a read-only edit with its text centred. A message longer than the
// line shows from its start, cut with "…" at the line's end, and whole as the line's tool tip; a
// line that takes the focus shows the whole message while it has it, for the cursor to scroll.
class MessageLine : public QLineEdit {
    Q_OBJECT
public:
    explicit MessageLine(QWidget* parent);

    // What the line shows: the message, or its start cut to the line's width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect textRect() const;
    bool fits() const;
    void updateTip();
};

} // namespace zepu::screens
