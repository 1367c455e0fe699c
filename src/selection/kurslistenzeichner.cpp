#include "kurslistenzeichner.h"

#include "farben.h"

#include <QAbstractItemView>
#include <QPainter>

KurslistenZeichner::KurslistenZeichner(std::function<KursZeiger(int)> kursZuZeile, QObject* parent)
    : QStyledItemDelegate(parent)
    , zKursZuZeile(std::move(kursZuZeile))
{
}

KurslistenZeichner::Zustand KurslistenZeichner::ZustandVon(const Kurs& kurs)
{
    if (kurs.gesendet)
        return Zustand::Gesendet;
    if (kurs.gespeichert)
        return Zustand::Gespeichert;
    if (kurs.geaendert)
        return Zustand::Geaendert;
    return Zustand::Keiner;
}

QColor KurslistenZeichner::PunktFarbe(const Kurs& kurs, const QPalette& palette)
{
    switch (ZustandVon(kurs)) {
    case Zustand::Gesendet:
        return Farben::Gesendet(palette);
    case Zustand::Gespeichert:
        return Farben::Gespeichert(palette);
    case Zustand::Geaendert:
        return Farben::Geaendert(palette);
    case Zustand::Keiner:
        break;
    }
    return {};
}

QString KurslistenZeichner::Zustandswort(const Kurs& kurs, bool wirdGesendet)
{
    QString wort;
    switch (ZustandVon(kurs)) {
    case Zustand::Gesendet:
        wort = QStringLiteral("gesendet");
        break;
    case Zustand::Gespeichert:
        wort = QStringLiteral("gespeichert");
        break;
    case Zustand::Geaendert:
        wort = QStringLiteral("geändert");
        break;
    case Zustand::Keiner:
        wort = QStringLiteral("nicht geändert");
        break;
    }
    return wirdGesendet ? wort + QStringLiteral(", wird gesendet") : wort;
}

void KurslistenZeichner::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!Liste_PaintCellBackground(painter, option, index))
        Liste_PaintCellText(painter, option, index);
    FokusrahmenZeichnen(painter, option, index);
}

void KurslistenZeichner::FokusrahmenZeichnen(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The keyboard's place: a frame around the current row while the list has the focus.
    const auto* liste = qobject_cast<const QAbstractItemView*>(option.widget);
    // The dot column keeps its own background: the frame begins at the subject.
    if (!liste || !liste->hasFocus() || liste->currentIndex().row() != index.row()
        || index.column() == 0)
        return;
    const QRect r = option.rect;
    const QColor farbe = option.palette.color(QPalette::Text);
    painter->save();
    painter->fillRect(QRect(r.left(), r.top(), r.width(), Fokusbreite), farbe);
    painter->fillRect(QRect(r.left(), r.bottom() - Fokusbreite + 1, r.width(), Fokusbreite), farbe);
    if (index.column() == 1)
        painter->fillRect(QRect(r.left(), r.top(), Fokusbreite, r.height()), farbe);
    if (index.column() == index.model()->columnCount() - 1)
        painter->fillRect(
            QRect(r.right() - Fokusbreite + 1, r.top(), Fokusbreite, r.height()), farbe);
    painter->restore();
}

bool KurslistenZeichner::Liste_PaintCellBackground(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!index.isValid() || index.column() != 0 || index.row() >= index.model()->rowCount())
        return false;
    painter->save();
    // The dot column keeps the list's ground (white in a light theme), also in the selected row.
    const QColor grund = option.palette.color(QPalette::Active, QPalette::Base);
    painter->fillRect(option.rect, grund);
    const KursZeiger kurs = zKursZuZeile ? zKursZuZeile(index.row()) : nullptr;
    const QColor farbe = kurs ? PunktFarbe(*kurs, option.palette) : QColor();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (farbe.isValid()) {
        const QRectF punkt(option.rect.left() + PunktRand, option.rect.top() + PunktRand,
            PunktGroesse, PunktGroesse);
        painter->setPen(Qt::NoPen);
        painter->setBrush(farbe);
        painter->drawEllipse(punkt);
        Zeichen(painter, punkt, ZustandVon(*kurs), grund);
    }
    if (zWirdGesendet && zWirdGesendet(index.row())) {
        // The file is on its way: a ring in the colour the dot takes once it arrived.
        painter->setPen(QPen(Farben::Gesendet(option.palette), 2.0));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QRectF(option.rect.left() + RingRand + 1,
            option.rect.top() + RingRand + 1, RingGroesse - 2, RingGroesse - 2));
    }
    painter->restore();
    return true;
}

void KurslistenZeichner::Zeichen(
    QPainter* painter, const QRectF& punkt, Zustand zustand, const QColor& grund)
{
    // Besides its colour each state has its own shape, which greyscale and colour blindness
    // keep: a full dot (changed), a dot with a hole (saved), a dot with a tick (sent).
    const QPointF mitte = punkt.center();
    if (zustand == Zustand::Gespeichert) {
        painter->setBrush(grund);
        painter->drawEllipse(mitte, 2.0, 2.0);
    } else if (zustand == Zustand::Gesendet) {
        QPen haken(grund, 1.6);
        haken.setCapStyle(Qt::RoundCap);
        haken.setJoinStyle(Qt::RoundJoin);
        painter->setPen(haken);
        painter->setBrush(Qt::NoBrush);
        const QPointF linie[] = { mitte + QPointF(-2.6, 0.6), mitte + QPointF(-0.6, 2.4),
            mitte + QPointF(2.8, -1.4) };
        painter->drawPolyline(linie, 3);
        painter->setPen(Qt::NoPen);
    }
}

void KurslistenZeichner::Liste_PaintCellText(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem stil(option);
    stil.state &= ~QStyle::State_HasFocus; // the frame goes around the whole row instead
    // A cell with a colour of its own (a course delivered incomplete) keeps it when selected.
    if (const QVariant eigene = index.data(Qt::ForegroundRole); eigene.isValid())
        stil.palette.setColor(QPalette::HighlightedText, eigene.value<QColor>());
    QStyledItemDelegate::paint(painter, stil, index);
}
