#include "kontraststil.h"

#include "farben.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

Kontraststil::Kontraststil(QObject* besitzer)
    : QProxyStyle(QApplication::style()->name())
{
    setParent(besitzer);
}

QColor Kontraststil::Linienfarbe(const QPalette& palette)
{
    const QColor schatten = palette.color(QPalette::Active, QPalette::Window).darker(120);
    return Farben::Lesbar(
        schatten, palette.color(QPalette::Active, QPalette::Base), Farben::MarkenKontrast);
}

int Kontraststil::styleHint(StyleHint hinweis, const QStyleOption* option, const QWidget* widget,
    QStyleHintReturn* antwort) const
{
    if (hinweis == SH_Table_GridLineColor && option)
        return int(Linienfarbe(option->palette).rgba());
    return QProxyStyle::styleHint(hinweis, option, widget, antwort);
}

void Kontraststil::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
    QPainter* painter, const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorItemViewItemCheck || !option)
        return;
    // The box's own frame, drawn once more where it would not stand out.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Linienfarbe(option->palette));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
