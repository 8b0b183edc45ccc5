#pragma once

#include <QString>

namespace zepu::data {

// The memo range of report criteria. It applies when its TO is not empty as typed; both bounds are
// compared trimmed and cut to 50 bytes, so a TO of blanks keeps only the lines without a memo.
struct MemoRange {
    QString from, to;
    bool given = false; // the TO as typed is not empty
    bool applies() const { return given; }
    bool holds(const QString& memo) const;
    // From the texts of its FROM and TO as typed.
    static MemoRange between(const QString& fromText, const QString& toText);
};

// The one order of memo texts, the database's: their UTF-8 bytes.
bool memoLess(const QString& a, const QString& b);

} // namespace zepu::data
