#include "themenpalette.h"

#include <QApplication>
#include <QStyle>

QPalette Themenpalette(Thema thema)
{
    if (thema == Thema::Hell)
        return QApplication::style()->standardPalette();
    // Every role, as a desktop's colour scheme sets them (the shades of frames, boxes and grid
    // lines come from Light, Mid and Dark).
    const bool dunkel = thema == Thema::Dunkel;
    const QColor text = dunkel ? QColor(230, 230, 230) : QColor(Qt::white);
    const QColor knopf = dunkel ? QColor(53, 53, 53) : QColor(Qt::black);
    const QColor hell = dunkel ? QColor(110, 110, 110) : QColor(Qt::white);
    const QColor dunkler = dunkel ? QColor(30, 30, 30) : QColor(200, 200, 200);
    const QColor mitte = dunkel ? QColor(90, 90, 90) : QColor(170, 170, 170);
    const QColor grund = dunkel ? QColor(42, 42, 42) : QColor(Qt::black);
    QPalette p(text, knopf, hell, dunkler, mitte, text, QColor(Qt::white), grund, knopf);
    for (const auto gruppe : { QPalette::Active, QPalette::Inactive }) {
        p.setColor(
            gruppe, QPalette::Highlight, dunkel ? QColor(42, 130, 218) : QColor(255, 255, 0));
        p.setColor(gruppe, QPalette::HighlightedText, Qt::black);
        p.setColor(
            gruppe, QPalette::AlternateBase, dunkel ? QColor(66, 66, 66) : QColor(Qt::black));
        p.setColor(gruppe, QPalette::ToolTipBase, grund);
        p.setColor(gruppe, QPalette::ToolTipText, text);
        p.setColor(gruppe, QPalette::PlaceholderText, mitte);
    }
    p.setColor(QPalette::Disabled, QPalette::Text, mitte);
    p.setColor(QPalette::Disabled, QPalette::WindowText, mitte);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, mitte);
    return p;
}

Thema ThemaVon(const QString& name)
{
    if (name == QLatin1String("dunkel"))
        return Thema::Dunkel;
    if (name == QLatin1String("kontrast"))
        return Thema::HoherKontrast;
    return Thema::Hell;
}
