#pragma once

#include "screens/GridConditions.h"
#include "screens/MessageLine.h"

#include <QWidget>
#include <array>

class QComboBox;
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
    MessageLine* messageLine() const { return message_; }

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
    MessageLine* message_ = nullptr;
    QPalette normalField_;
};

} // namespace zepu::screens
