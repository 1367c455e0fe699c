#pragma once

// The palettes the program is looked at and measured under: the style's light one, a dark
// scheme as Fusion themes bring it, and a high-contrast one (white on black, yellow selection).

#include <QPalette>
#include <QString>

enum class Thema { Hell, Dunkel, HoherKontrast };

QPalette Themenpalette(Thema thema);
// "hell", "dunkel", "kontrast"; anything else is the light one.
Thema ThemaVon(const QString& name);
