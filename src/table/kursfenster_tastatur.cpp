// The course window: the commands of the "Kurs" menu that the keyboard reaches ("Sichern",
// the "W" box, columns moved and widened) and the selection of rows with Shift+arrows.

#include "kursfenster.h"

#include "datenbestand.h"
#include "hilfsmittel.h"
#include "kurstabelle.h"
#include "menue.h"
#include "plattform.h"

#include <QAction>
#include <QLineEdit>

void Kursfenster::TastaturEinrichten()
{
    Menue& menue = Menue::Instanz();
    menue.HandlerAnmelden(this, QStringLiteral("KursSichern"), [this] {
        // Nothing typed, nothing changed: nothing to save (as the disabled button).
        if (HatUngesicherteEingaben())
            WerkzeugGedrueckt(zToolSichern);
        return true;
    });
    if (Daten.mitWarnung)
        menue.HandlerAnmelden(
            this, QStringLiteral("KursWarnung"), [this] { return WarnungUmschalten(); });
    menue.HandlerAnmelden(
        this, QStringLiteral("SpalteLinks"), [this] { return SpalteMitTaste(-1); });
    menue.HandlerAnmelden(
        this, QStringLiteral("SpalteRechts"), [this] { return SpalteMitTaste(1); });
    menue.HandlerAnmelden(
        this, QStringLiteral("SpalteBreiter"), [this] { return BreiteMitTaste(Breitenschritt); });
    menue.HandlerAnmelden(
        this, QStringLiteral("SpalteSchmaler"), [this] { return BreiteMitTaste(-Breitenschritt); });
}

int Kursfenster::Namensspalte() const
{
    const int erste = int(TabellenStruktur.ErsteSpalte);
    for (int c = 0; c < erste && c < TabellenStruktur.Spalten.size(); ++c)
        if (Hilfsmittel::GleichOhneGross(
                TabellenStruktur.Spalten.at(c).Ueberschrift, QStringLiteral("Name")))
            return c;
    return -1;
}

int Kursfenster::ZeileDerTastatur() const
{
    // With the editor open its row, else the row the table's keyboard stands on.
    if (zTabelle->Editor())
        return activeRow;
    const QModelIndex aktuell = zTabelle->currentIndex();
    return aktuell.isValid() ? aktuell.row() : activeRow;
}

bool Kursfenster::WarnungUmschalten()
{
    const int spalte = int(TabellenStruktur.ErsteSpalte) - 1;
    if (!Daten.mitWarnung || zTabelle->rowCount() <= 0)
        return false;
    const bool editor = zTabelle->Editor() != nullptr;
    const int row = ZeileDerTastatur();
    // As a press on the box: the open cell is checked first and stays open.
    if (editor && !ZelleGeprueft(activeRow, activeColumn)) {
        AktiviereEditZelle(activeRow, activeColumn);
        return true;
    }
    ZelleAendern(row, spalte, ZellWert(row, spalte).isEmpty() ? QStringLiteral("X") : QString());
    if (editor)
        AktiviereEditZelle(row, activeColumn);
    return true;
}

bool Kursfenster::SpalteMitTaste(int richtung)
{
    const int ziel = activeColumn + richtung;
    if (!IstEintragsspalte(activeColumn) || !IstEintragsspalte(ziel)) {
        // The first entry column cannot go further left, the last no further right.
        Plattform::aktuell().Piep();
        return true;
    }
    if (!VerschiebeSpalte(activeColumn, ziel))
        Plattform::aktuell().Piep();
    return true;
}

bool Kursfenster::BreiteMitTaste(int schritt)
{
    const int spalte = activeColumn;
    if (!IstEintragsspalte(spalte) || spalte >= TabellenStruktur.Spalten.size())
        return false;
    const qint64 alt = TabellenStruktur.Spalten.at(spalte).Breite;
    const qint64 neu
        = qBound(Spaltenstruktur::KleinsteBreite, alt + schritt, Spaltenstruktur::GroessteBreite);
    if (neu == alt) {
        Plattform::aktuell().Piep();
        return true;
    }
    // As a drag of the divider in the header: this window, then every other one.
    BreiteZiehen(spalte, neu);
    BreiteGeaendert(spalte);
    return true;
}

void Kursfenster::ZeilenAuswahlBeginnen(int row, int column, int schritt)
{
    // Leaving the cell is a move like any other: a refused value keeps the editor there.
    if (!ZelleGeprueft(row, column)) {
        AktiviereEditZelle(row, column);
        return;
    }
    zTabelle->EditorSchliessen();
    const int name = Namensspalte();
    const int bis = qBound(0, row + schritt, zTabelle->rowCount() - 1);
    zTabelle->ZeilenAuswaehlen(row, bis, name >= 0 ? name : 1);
    zTabelle->setFocus(Qt::ShortcutFocusReason);
}
