#pragma once

#include <QString>
#include <stdexcept>

namespace zepu {

// The one error type of the program. Lower layers throw it with the error's own text; the routines
// that show numbered messages catch it, show theirs and rethrow, and the guard around each key
// handler shows the final box. Nothing compares the text.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace zepu
