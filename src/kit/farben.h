#pragma once

#include <QColor>
#include <QPalette>

// The program's own colours (deficits, the state dots, a refused value's reason), chosen for
// the palette in use: each keeps its hue where the palette allows and is made lighter or darker
// until it stands out from its background by the contrast it needs (WCAG: text 4.5:1, marks
// and graphics 3:1). The hues come from a palette that people with red-green colour blindness
// tell apart (Okabe and Ito); a second mark besides the colour is the caller's.
namespace Farben {

inline constexpr double TextKontrast = 4.5;
inline constexpr double MarkenKontrast = 3.0;

// The relative luminance of a colour (0 black .. 1 white) and the contrast of two colours
// (1 .. 21).
double Leuchtdichte(const QColor& farbe);
double Kontrast(const QColor& a, const QColor& b);
// Whether the palette draws light text on a dark ground.
bool Dunkel(const QPalette& palette);
// wunsch, made lighter (on a dark ground) or darker (on a light one) until its contrast to
// grund reaches mindestens; black or white when no shade of it does.
QColor Lesbar(const QColor& wunsch, const QColor& grund, double mindestens);

// A deficit grade's text on the palette's Base, and on paper.
QColor Defizit(const QPalette& palette);
inline const QColor DefizitAufPapier = QColor(190, 50, 0);
// The state dots on the palette's Base: changed, saved, sent.
QColor Geaendert(const QPalette& palette);
QColor Gespeichert(const QPalette& palette);
QColor Gesendet(const QPalette& palette);
// The reason of a refusal and warnings in the status line, on the palette's Window.
QColor Grund(const QPalette& palette);
// The count of a course delivered incomplete, on the palette's Base.
QColor Unvollstaendig(const QPalette& palette);
// A calm confirmation: its ground and its text.
QColor BestaetigungGrund(const QPalette& palette);
QColor BestaetigungText(const QPalette& palette);
// A cell that kept its value against a pasted one: its ground and the text on it.
QColor AbgelehntGrund(const QPalette& palette);
QColor AbgelehntText(const QPalette& palette);

} // namespace Farben
