#pragma once

#include "screens/GridConditions.h"

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepu::screens {

// The condition panel PNL010 of the code search dialog and of the lists: three rows of column,
// operator and value joined by AND/OR buttons, the search and back buttons, the message line and the
// export button. The lists give each row an "F1" button of its own.
class GridConditionPanel : public QWidget {
    Q_OBJECT
public:
    enum class Kind { CodeSearch, List };
    GridConditionPanel(Kind kind, QWidget* parent);

    QComboBox* columnList(int row) const { return columns_[static_cast<size_t>(row)]; }
    QPushButton* operatorButton(int row) const { return operators_[static_cast<size_t>(row)]; }
    QLineEdit* valueField(int row) const { return values_[static_cast<size_t>(row)]; }
    QPushButton* joinerButton(int index) const { return joiners_[static_cast<size_t>(index)]; }
    QPushButton* f1Button(int row) const { return f1_[static_cast<size_t>(row)]; }
    QPushButton* searchButton() const { return search_; }
    QPushButton* backButton() const { return back_; }
    QPushButton* exportButton() const { return export_; }
    QLineEdit* messageLine() const { return message_; }

    // Every row offers these captions; no row has a column chosen afterwards.
    void setCaptions(const QStringList& captions);
    // Puts a row on the caption (none when empty or not offered) with the value.
    void setRow(int row, const QString& caption, const QString& value);
    void setValue(int row, const QString& value);
    // Empties the column choices, the values and the message line.
    void clear();

    ConditionRows input() const;

    // Collects the rows and runs the three checks; a failing row is marked and takes the focus, the
    // message line keeps the first message. True when every check passed.
    bool collectAndCheck(const GridColumns& columns, CollectedConditions& collected);

    void mark(int row, const QString& message);
    void clearMark(int row);
    bool isMarked(int row) const;
    // The message line: text and colour, repainted at once so it shows while the work runs.
    void showMessage(const QString& text, unsigned colour);

signals:
    void f1Clicked(int row);

private:
    std::array<QComboBox*, 3> columns_{};
    std::array<QPushButton*, 3> operators_{};
    std::array<QLineEdit*, 3> values_{};
    std::array<QPushButton*, 2> joiners_{};
    std::array<QPushButton*, 3> f1_{};
    QPushButton* search_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* export_ = nullptr;
    QLineEdit* message_ = nullptr;
    QPalette normalField_;
};

// What the code search dialog and the lists share around their panels.
namespace GridDialogs {

// The hourglass for the length of a handler, restored however it ends.
struct BusyCursor {
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A function key of the window (F5, F10, F12 …); an empty handler gives a key that does nothing.
void addKey(QWidget* window, Qt::Key key, std::function<void()> handler);

// Enter on a focused button presses it (elsewhere the Enter-as-Tab filter moves on); true when the
// key was Enter and is used up.
bool enterOnButton(QWidget* window, QKeyEvent* event);

} // namespace GridDialogs
} // namespace zepu::screens
