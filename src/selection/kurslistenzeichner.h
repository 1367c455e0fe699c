#pragma once

#include "kurs.h"

#include <QColor>
#include <QStyledItemDelegate>
#include <functional>

// Paints the cells of the course list: column 0 is the course's state dot on the list's
// ground, with a shape of its own inside for each state; every other cell is drawn by the list
// itself in the palette's colours; while the list has the keyboard, a frame goes around its
// current row.
class KurslistenZeichner : public QStyledItemDelegate {
    Q_OBJECT
public:
    // kursZuZeile gives the course of a row, or nullptr.
    explicit KurslistenZeichner(
        std::function<KursZeiger(int)> kursZuZeile, QObject* parent = nullptr);
    // wirdGesendet tells whether the file of a row's course is on its way; such a row shows a
    // green ring around its dot.
    void setzeVersandAbfrage(std::function<bool(int)> wirdGesendet)
    {
        zWirdGesendet = std::move(wirdGesendet);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;

    enum class Zustand { Keiner, Geaendert, Gespeichert, Gesendet };
    // The state a course's dot shows: sent before saved before changed.
    static Zustand ZustandVon(const Kurs& kurs);
    // The colour of a course's dot for the palette: green when sent, else blue when saved,
    // else vermilion when changed; an invalid colour when the course shows no dot.
    static QColor PunktFarbe(const Kurs& kurs, const QPalette& palette = QPalette());
    // The state in words, as the dot's tooltip and a screen reader say it ("geändert",
    // "gespeichert", "gesendet", "nicht geändert"; ", wird gesendet" while its file is on
    // its way).
    static QString Zustandswort(const Kurs& kurs, bool wirdGesendet);

    // The dot's box inside its cell.
    static constexpr int PunktRand = 5;
    static constexpr int PunktGroesse = 10;
    // The ring of a running transfer, centred on the dot.
    static constexpr int RingRand = 2;
    static constexpr int RingGroesse = 16;
    // The width of the frame around the current row.
    static constexpr int Fokusbreite = 2;

private:
    // True when the background (and the whole cell) of column 0 was painted here.
    bool Liste_PaintCellBackground(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void Liste_PaintCellText(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;
    static void Zeichen(
        QPainter* painter, const QRectF& punkt, Zustand zustand, const QColor& grund);
    void FokusrahmenZeichnen(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const;

    std::function<KursZeiger(int)> zKursZuZeile;
    std::function<bool(int)> zWirdGesendet;
};
