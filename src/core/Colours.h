#pragma once

#include <QtGlobal>

namespace cnorda {

// Colours as the settings store them: one integer 0x00BBGGRR (blue in the
// high byte), the form of the colour rows of the info table.
namespace Colour {

inline constexpr qint64 Black = 0x000000;
inline constexpr qint64 White = 0xFFFFFF;
inline constexpr qint64 DarkGreen = 0x008000;    // 32768
inline constexpr qint64 Green = 0x00C000;        // 49152
inline constexpr qint64 LightGreen = 0x80FF80;   // 8454016
inline constexpr qint64 LightYellow = 0xC0FFFF;  // 12648447
inline constexpr qint64 LightOrange = 0xC0E0FF;  // 12640511
inline constexpr qint64 PaleBlue = 0xE6D9BD;     // 15129021, the "off" shape
inline constexpr qint64 SilverGrey = 0xC0C0C0;   // 12632256, the idle status
inline constexpr qint64 Teal = 0x808000;         // 8421376
inline constexpr qint64 Periwinkle = 0xFF8080;   // 16744576
inline constexpr qint64 MintGreen = 0xC0FFC0;    // 12648384

// The colour settings' defaults.
inline constexpr qint64 InvoiceBackground = DarkGreen;
inline constexpr qint64 InvoiceGridBackground = LightOrange;
inline constexpr qint64 InvoiceGridText = Black;
inline constexpr qint64 InvoiceGridLine = White;
inline constexpr qint64 ScreenBackground = Teal;        // purchase, invoice view, card viewer
inline constexpr qint64 ScreenGridBackground = Periwinkle;
inline constexpr qint64 ScreenGridText = White;
inline constexpr qint64 ScreenGridLine = MintGreen;

} // namespace Colour
} // namespace cnorda
