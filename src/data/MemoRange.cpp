#include "data/MemoRange.h"

#include "platform/TextCodec.h"

namespace zepu::data {

namespace {
constexpr int memoBytes = 50;
// A memo bound as the output compares it: trimmed, in the CP932 repertoire, cut to 50 bytes.
QString memoBound(const QString& text) {
    return platform::TextCodec::fitColumn(text, memoBytes);
}
} // namespace

bool MemoRange::holds(const QString& memo) const {
    return !memoLess(memo, from) && !memoLess(to, memo);
}

MemoRange MemoRange::between(const QString& fromText, const QString& toText) {
    return {memoBound(fromText), memoBound(toText), !toText.isEmpty()};
}

bool memoLess(const QString& a, const QString& b) {
    return a.toUtf8() < b.toUtf8();
}

} // namespace zepu::data
