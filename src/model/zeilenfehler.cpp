#include "zeilenfehler.h"

#include "dateischreiber.h"
#include "datenbestand.h"
#include "hilfsmittel.h"

namespace {

// "von „Bauer, Ben“", or by the number for a row whose student the file does not list.
QString Von(const Datenbestand& daten, qint64 id)
{
    for (qint64 i = 1; i <= daten.alleSchueler.AnzahlSchueler(); ++i)
        if (daten.alleSchueler.Zeigen(i).ID == id)
            return QStringLiteral("von „%1“")
                .arg(Hilfsmittel::Sichtbar(daten.alleSchueler.Zeigen(i).Name));
    return QStringLiteral("des Schülers mit der Nummer %1").arg(id);
}

// "Mathematik LK2", or the key for a row of a course the file does not list.
QString Kursname(const Datenbestand& daten, const QString& kuerzel)
{
    for (qint64 i = 1; i <= daten.alleKurse.AnzahlKurse(); ++i) {
        const KursZeiger k = daten.alleKurse.Zeigen(i);
        if (Hilfsmittel::GleichOhneGross(k->Kuerzel, kuerzel))
            return Hilfsmittel::Sichtbar(
                QStringLiteral("%1 %2%3").arg(k->Fach, k->KursArt).arg(k->kNr));
    }
    return Hilfsmittel::Sichtbar(kuerzel);
}

// The heading of entry column eintrag: the table's, else the catalogue's, else the entry's.
QString Spalte(const Datenbestand& daten, const Spaltenstruktur* struktur,
    const SchuelerKurs& zeile, qint64 eintrag)
{
    QString name;
    if (struktur && struktur->ErsteSpalte + eintrag < struktur->Spalten.size())
        name = struktur->Spalten.at(struktur->ErsteSpalte + eintrag).Ueberschrift;
    if (name.isEmpty() && eintrag < daten.alleEintraege.Anzahl())
        name = daten.alleEintraege.Bezeichnung(eintrag);
    if (name.isEmpty() && eintrag < zeile.Eintraege.Anzahl())
        name = zeile.Eintraege.ZeigeKursEintrag(eintrag).Bezeichnung;
    return Hilfsmittel::Sichtbar(name);
}

} // namespace

QString Zeilenfehler::Meldung(
    const DateiSchreiber& s, const Datenbestand& daten, const Spaltenstruktur* struktur)
{
    const DateiSchreiber::Fehlerort& ort = s.Ort();
    if (ort.zeile < 0 || ort.zeile >= daten.alleSchuelerKurse.AnzahlKurse())
        return s.fehler();
    const SchuelerKursZeiger zeile = daten.alleSchuelerKurse.ZeigePosition(ort.zeile + 1);
    const QString von = Von(daten, zeile->ID);
    const QString kurs = Kursname(daten, zeile->FachKuerzel);
    if (ort.eintrag < 0)
        return QStringLiteral("In der Kurszeile %1 im Kurs „%2“: %3").arg(von, kurs, s.fehler());
    const QString spalte = Spalte(daten, struktur, *zeile, ort.eintrag);
    if (ort.feld == QLatin1String("KursEintrag.datum"))
        return QStringLiteral("Der Eintrag %1 in der Spalte „%2“ im Kurs „%3“ ist mit %4 Bytes zu "
                              "lang; in der Kurslisten-Datei haben höchstens 255 Bytes Platz.")
            .arg(von, spalte, kurs)
            .arg(ort.laenge);
    return QStringLiteral("In der Kurszeile %1 im Kurs „%2“, Spalte „%3“: %4")
        .arg(von, kurs, spalte, s.fehler());
}
