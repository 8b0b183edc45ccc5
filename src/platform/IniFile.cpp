/*
 * Parses INI text into one hash keyed by section and key. load reads and decodes a file and hands
 * the text to parse, which fills the hash line by line. value looks a pair up through the same
 * slot() as parse, so case and outer blanks in names never decide a match.
 */
#include "platform/IniFile.h"

#include "platform/TextCodec.h"

#include <QFile>
#include <QStringList>

namespace zepu::platform {

namespace {
QString slot(const QString& section, const QString& key) {
    // Both names are trimmed and lowered and joined by a newline, which a split line cannot
    // contain. "[Main]" with " Path=x" is therefore found by value("main", "path").
    return section.trimmed().toLower() + QLatin1Char('\n') + key.trimmed().toLower();
}
} // namespace

IniFile IniFile::load(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return parse(TextCodec::decodeFile(f.readAll()));
}

IniFile IniFile::parse(const QString& text) {
    IniFile ini;
    QString section;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const QString head = line.trimmed();
        if (head.isEmpty() || head.startsWith(QLatin1Char(';'))) continue;
        if (head.startsWith(QLatin1Char('['))) {
            const qsizetype close = head.indexOf(QLatin1Char(']'));
            // A section line without "]" takes the rest of the line as its name, so "[Data" names
            // section "Data".
            section = close > 0 ? head.mid(1, close - 1) : head.mid(1);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // A line with no "=" or starting with "=" is skipped. So is a key line before any section
        // header, because section is still null then.
        if (eq <= 0 || section.isNull()) continue;
        // The key keeps its blanks here; slot() trims them.
        const QString key = line.left(eq);
        QString value = line.mid(eq + 1);
        // Leading blanks after "=" go; trailing blanks are part of the value.
        qsizetype lead = 0;
        while (lead < value.size() &&
               (value.at(lead) == QLatin1Char(' ') || value.at(lead) == QLatin1Char('\t')))
            ++lead;
        value = value.mid(lead);
        const QString k = slot(section, key);
        if (!ini.values_.contains(k)) ini.values_.insert(k, value); // the first one counts, as on Windows
    }
    return ini;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const {
    const auto it = values_.constFind(slot(section, key));
    if (it == values_.constEnd()) return std::nullopt;
    return *it;
}

} // namespace zepu::platform
