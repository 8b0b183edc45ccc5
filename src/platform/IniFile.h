#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace zepu::platform {

// A read-only reader of Windows INI files. Section and key names compare without case, as on
// Windows; values keep their trailing blanks ("tulvo   "). Files may be UTF-8 or code page 932.
class IniFile {
public:
    // A missing or unreadable file reads as empty.
    static IniFile load(const QString& path);
    static IniFile parse(const QString& text);

    // The key's text, or nothing when the section or key is missing. An empty value is an empty text.
    std::optional<QString> value(const QString& section, const QString& key) const;

private:
    QHash<QString, QString> values_; // "section\nkey" in lower case -> value
};

} // namespace zepu::platform
