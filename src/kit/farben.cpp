#include "farben.h"

#include <QtMath>

namespace Farben {

namespace {

double Kanal(double wert)
{
    return wert <= 0.04045 ? wert / 12.92 : qPow((wert + 0.055) / 1.055, 2.4);
}

QColor Grundfarbe(const QPalette& palette)
{
    return palette.color(QPalette::Active, QPalette::Base);
}

} // namespace

double Leuchtdichte(const QColor& farbe)
{
    const QColor rgb = farbe.toRgb();
    return 0.2126 * Kanal(rgb.redF()) + 0.7152 * Kanal(rgb.greenF()) + 0.0722 * Kanal(rgb.blueF());
}

double Kontrast(const QColor& a, const QColor& b)
{
    const double la = Leuchtdichte(a);
    const double lb = Leuchtdichte(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

bool Dunkel(const QPalette& palette)
{
    return Leuchtdichte(Grundfarbe(palette)) < Leuchtdichte(palette.color(QPalette::Text));
}

QColor Lesbar(const QColor& wunsch, const QColor& grund, double mindestens)
{
    if (Kontrast(wunsch, grund) >= mindestens)
        return wunsch;
    // Towards white on a dark ground, towards black on a light one, in small steps of
    // lightness (the hue stays).
    const bool heller = Leuchtdichte(grund) < 0.18;
    const QColor hsl = wunsch.toHsl();
    for (int schritt = 1; schritt <= 40; ++schritt) {
        const double l = heller ? hsl.lightnessF() + (1.0 - hsl.lightnessF()) * schritt / 40.0
                                : hsl.lightnessF() * (1.0 - schritt / 40.0);
        const QColor versuch = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l).toRgb();
        if (Kontrast(versuch, grund) >= mindestens)
            return versuch;
    }
    return heller ? QColor(Qt::white) : QColor(Qt::black);
}

QColor Defizit(const QPalette& palette)
{
    // Vermilion: red to everyone, not the olive that pure red turns into without red cones.
    return Lesbar(Dunkel(palette) ? QColor(255, 140, 100) : DefizitAufPapier, Grundfarbe(palette),
        TextKontrast);
}

QColor Geaendert(const QPalette& palette)
{
    return Lesbar(QColor(213, 94, 0), Grundfarbe(palette), MarkenKontrast);
}

QColor Gespeichert(const QPalette& palette)
{
    return Lesbar(Dunkel(palette) ? QColor(86, 180, 233) : QColor(0, 114, 178), Grundfarbe(palette),
        MarkenKontrast);
}

QColor Gesendet(const QPalette& palette)
{
    return Lesbar(QColor(0, 158, 115), Grundfarbe(palette), MarkenKontrast);
}

QColor Grund(const QPalette& palette)
{
    return Lesbar(Dunkel(palette) ? QColor(255, 140, 100) : QColor(180, 0, 0),
        palette.color(QPalette::Active, QPalette::Window), TextKontrast);
}

QColor Unvollstaendig(const QPalette& palette)
{
    return Lesbar(Dunkel(palette) ? QColor(255, 170, 80) : QColor(192, 80, 0), Grundfarbe(palette),
        TextKontrast);
}

QColor BestaetigungGrund(const QPalette& palette)
{
    return Dunkel(palette) ? QColor(20, 60, 25) : QColor(232, 245, 233);
}

QColor BestaetigungText(const QPalette& palette)
{
    return Lesbar(Dunkel(palette) ? QColor(170, 230, 170) : QColor(27, 94, 32),
        BestaetigungGrund(palette), TextKontrast);
}

QColor AbgelehntGrund(const QPalette& palette)
{
    return Dunkel(palette) ? QColor(90, 52, 0) : QColor(255, 222, 173);
}

QColor AbgelehntText(const QPalette& palette)
{
    return Lesbar(
        palette.color(QPalette::Active, QPalette::Text), AbgelehntGrund(palette), TextKontrast);
}

} // namespace Farben
