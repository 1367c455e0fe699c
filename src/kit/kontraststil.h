#pragma once

#include <QProxyStyle>

// The style of the program's grids over the application's own: grid lines and the frames of
// check boxes stand out from the cells by at least 3:1 in every palette (the style draws them
// as a shade of the window colour, which vanishes on a black high-contrast ground).
class Kontraststil : public QProxyStyle {
public:
    // Lives as long as its owner (the widget that uses it).
    explicit Kontraststil(QObject* besitzer);

    int styleHint(StyleHint hinweis, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr, QStyleHintReturn* antwort = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

    // The colour of grid lines and box frames for a palette.
    static QColor Linienfarbe(const QPalette& palette);
};
