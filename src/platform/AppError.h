#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <utility>

namespace zepu {

// The one error type of the program. Lower layers throw it with the error's own text; each routine
// that has a numbered message adds it on the way out ("[011]マスターファイルの追加に失敗しました")
// and rethrows, and the guard around the key handler that started the work shows the messages,
// innermost first, then the error's own text. Lower layers never open a dialog; nothing compares texts.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }
    const QStringList& messages() const { return messages_; }
    void addMessage(const QString& numbered) { messages_ << numbered; }

private:
    QString text_;
    QStringList messages_;
};

// Runs `work`; an AppError leaving it carries `numbered` as the next message of its chain.
template <class Work> decltype(auto) withMessage(const QString& numbered, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (AppError& e) {
        e.addMessage(numbered);
        throw;
    }
}

} // namespace zepu
