/*
 * Makes names that a workbook accepts for its sheets and keeps them unique within one book.
 * validSheetName replaces forbidden characters and quotes at either end, and cuts the name to 31
 * UTF-16 units. SheetNameSet compares names case-folded. For a taken name, it tries numbered
 * suffixes starting from the one remembered for that name.
 */
#include "workbook/SheetNames.h"

#include <algorithm>

namespace zepu::workbook {

namespace {
constexpr int maxLength = 31;

// Cuts to at most n UTF-16 units without splitting a surrogate pair.
QString cut(const QString& s, int n) {
    if (s.size() <= n) return s;
    // If the last unit kept would be a high surrogate, one unit fewer is kept, so no lone half of
    // a pair remains.
    if (n > 0 && s.at(n - 1).isHighSurrogate()) --n;
    return s.left(n);
}
} // namespace

QString validSheetName(const QString& wanted, const QString& fallback) {
    QString s = wanted;
    for (QChar& c : s) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    }
    if (s.startsWith(QLatin1Char('\''))) s[0] = QLatin1Char('_');
    s = cut(s, maxLength);
    // Checked after cutting, because cutting can bring a quote to the end.
    if (s.endsWith(QLatin1Char('\''))) s[s.size() - 1] = QLatin1Char('_');
    // The fallback goes through the same rules with no fallback of its own, so "Sheet" is the last
    // resort.
    if (s.isEmpty())
        return fallback.isEmpty() ? QStringLiteral("Sheet") : validSheetName(fallback, QString());
    return s;
}

QString SheetNameSet::add(const QString& valid) {
    const QString folded = valid.toCaseFolded();
    if (!taken_.contains(folded)) {
        taken_.insert(folded);
        return valid;
    }
    // Suffixes below the remembered one were taken when it was tried, and names are never freed.
    int& next = nextSuffix_[folded];
    for (int n = std::max(next, 2);; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // Example: a 31-unit name with the suffix " (2)", four units long, keeps its first 27
        // units.
        const QString candidate = cut(valid, maxLength - static_cast<int>(suffix.size())) + suffix;
        if (!taken_.contains(candidate.toCaseFolded())) {
            next = n + 1;
            taken_.insert(candidate.toCaseFolded());
            return candidate;
        }
    }
}

QString uniqueSheetName(const QString& valid, const QStringList& taken) {
    SheetNameSet names;
    for (const QString& t : taken)
        names.insert(t);
    return names.add(valid);
}

} // namespace zepu::workbook
