/*
 * Turns a wanted name into a sheet name of at most 31 UTF-16 units, replacing forbidden
 * characters, control characters and an edge quote with "_". It then makes that name distinct from
 * the taken names by adding the first free numbered suffix. Names are compared without regard to
 * letter case.
 */
#include "reports/SheetNames.h"

namespace zepu::reports {

namespace {
constexpr int maxLength = 31;

// Cuts to at most n UTF-16 units without splitting a surrogate pair.
QString cut(const QString& s, int n) {
    if (s.size() <= n) return s;
    // A high surrogate as the last kept unit would lose its low partner, so it goes too: with n =
    // 31 and a pair at units 30–31, only 30 units are kept.
    if (n > 0 && s.at(n - 1).isHighSurrogate()) --n;
    return s.left(n);
}

bool isTaken(const QString& name, const QStringList& taken) {
    return taken.contains(name, Qt::CaseInsensitive);
}
} // namespace

QString validSheetName(const QString& wanted, const QString& fallback) {
    QString s = wanted;
    for (QChar& c : s) {
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    }
    if (s.startsWith(QLatin1Char('\''))) s[0] = QLatin1Char('_');
    // The end quote is checked only after the cut, because cutting can leave a quote at the new
    // end.
    s = cut(s, maxLength);
    if (s.endsWith(QLatin1Char('\''))) s[s.size() - 1] = QLatin1Char('_');
    // An empty fallback ends the recursion with "Sheet".
    if (s.isEmpty()) return fallback.isEmpty() ? QStringLiteral("Sheet") : validSheetName(fallback, QString());
    return s;
}

QString uniqueSheetName(const QString& valid, const QStringList& taken) {
    if (!isTaken(valid, taken)) return valid;
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // With " (2)" (4 units) the name is cut to 27 units; with " (10)" it is cut to 26.
        const QString candidate = cut(valid, maxLength - static_cast<int>(suffix.size())) + suffix;
        if (!isTaken(candidate, taken)) return candidate;
    }
}

} // namespace zepu::reports
