/*
 * Builds key codes and the standard rows of function buttons that screens share, out of the
 * KeyAction makers in the header.
 */
#include "screens/FunctionKey.h"

namespace zepu::screens {

KeyCode KeyCode::function(int number) {
    // The number is padded to two digits: 1 gives "F01" and 12 gives "F12".
    return KeyCode(number, QStringLiteral("F%1").arg(number, 2, 10, QLatin1Char('0')));
}

QList<FunctionKeyRow> recordKeys(std::function<void()> search, const FunctionKeyRow& modeKeys,
                                 KeyAction update, FunctionKey f14, KeyAction history) {
    FunctionKeyRow first = {
        {.number = 1, .caption = QStringLiteral("検索(F1)"), .action = storeAndCall(std::move(search))},
        {.number = 3, .caption = QStringLiteral("終了(F3)"), .action = closeScreen()}};
    // The mode keys go between F3 and F8, so the first row keeps its key numbers in rising order.
    first << modeKeys;
    first << FunctionKeyRow{
        {.number = 8, .caption = QStringLiteral("次頁(F8)"), .action = runWaitingStep()},
        {.number = 9, .caption = QStringLiteral("前頁(F9)"), .action = runWaitingStep()},
        {.number = 10, .caption = QStringLiteral("次候(F10)"), .action = runStep(Step::KOH)},
        {.number = 11, .caption = QStringLiteral("前候(F11)"), .action = runStep(Step::KOH)},
    };
    const FunctionKeyRow second = {
        {.number = 2, .caption = QStringLiteral("更新(F2)"), .action = std::move(update)},
        {.number = 12, .caption = QStringLiteral("戻る(F12)"), .action = runWaitingStep()},
        {.number = 13, .caption = QStringLiteral("次へ(F13)"), .action = runAgain()},
        std::move(f14),
        {.number = 15, .caption = QStringLiteral("履歴(F15)"), .action = std::move(history)},
    };
    return {first, second};
}

// A job row has no update key, no paging keys and no second row.
FunctionKeyRow jobKeys(std::function<void()> search) {
    return {
        {.number = 1, .caption = QStringLiteral("検索(F1)"), .action = storeAndCall(std::move(search))},
        {.number = 3, .caption = QStringLiteral("終了(F3)"), .action = closeScreen()},
        {.number = 12, .caption = QStringLiteral("戻る(F12)"), .action = runWaitingStep()},
        {.number = 13, .caption = QStringLiteral("次へ(F13)"), .action = runAgain()},
    };
}

} // namespace zepu::screens
