#pragma once

#include <QColor>
#include <QFont>
#include <QString>

namespace zepu::platform {

// Colours in the system's documents are Windows values 0x00BBGGRR written in decimal.
inline QColor winColor(unsigned int bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// Named Windows colours the screens use.
namespace WinColors {
constexpr unsigned int clBlue = 16711680;
constexpr unsigned int clWhite = 16777215;
constexpr unsigned int clSkyBlue = 0xF0CAA6;
constexpr unsigned int clMoneyGreen = 0xC0DCC0;
constexpr unsigned int clHotLight = 0xCC6600;
} // namespace WinColors

// The screens ask for "Meiryo UI"; where it is missing a Japanese Gothic face stands in.
inline QFont screenFont(const QString& family, int pixelSize) {
    QFont f;
    f.setFamilies({family, QStringLiteral("IPAGothic"), QStringLiteral("IPAPGothic"),
                   QStringLiteral("Noto Sans CJK JP")});
    f.setPixelSize(pixelSize);
    return f;
}

} // namespace zepu::platform
