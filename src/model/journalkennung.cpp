#include "journalkennung.h"

#include "dateirechte.h"
#include "datenbestand.h"
#include "eingabejournal.h"
#include "sicheresschreiben.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The first line of an identity file; the second is the identity.
const QByteArray Kopfzeile = QByteArrayLiteral("RAVIRIreru-Journalkennung 1\n");
const QString Endung = QStringLiteral(".kennung");
const QString JournalEndung = QStringLiteral(".journal");

QString KennungsOrdner()
{
    return Eingabejournal::Ordner() + QStringLiteral("/Kennungen");
}

// The texts of a list, each once, without regard to letter case, in a fixed order.
QStringList Geordnet(QStringList texte)
{
    for (QString& t : texte)
        t = t.toCaseFolded();
    std::sort(texte.begin(), texte.end());
    texte.erase(std::unique(texte.begin(), texte.end()), texte.end());
    return texte;
}

// The part of a journal's name that stands for its course-list file's path.
QString PfadTeil(const QString& journalname)
{
    return journalname.section(QLatin1Char('-'), 0, 0);
}

// The course-list file at pfad is still the one with this identity.
bool NochDort(const QString& pfad, const QString& kennung)
{
    QFile datei(pfad);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile() || !datei.open(QIODevice::ReadOnly))
        return false;
    Datenbestand daten;
    Spaltenstruktur struktur;
    QString meldung;
    return Datenbestand::Lesen(datei, daten, struktur, meldung)
        && Journalkennung::Von(daten) == kennung;
}

} // namespace

QString Journalkennung::Von(const Datenbestand& daten)
{
    if (daten.alleKurse.AnzahlKurse() <= 0)
        return {};
    QStringList lehrer;
    QStringList kurse;
    for (qint64 i = 1; i <= daten.alleKurse.AnzahlKurse(); ++i) {
        lehrer.append(daten.alleKurse.Zeigen(i)->Lehrer);
        kurse.append(daten.alleKurse.Zeigen(i)->Kuerzel);
    }
    QList<qint64> schueler;
    schueler.reserve(daten.alleSchueler.AnzahlSchueler());
    for (qint64 i = 1; i <= daten.alleSchueler.AnzahlSchueler(); ++i)
        schueler.append(daten.alleSchueler.Zeigen(i).ID);
    std::sort(schueler.begin(), schueler.end());
    schueler.erase(std::unique(schueler.begin(), schueler.end()), schueler.end());

    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto feld = [&hash](const QString& text) {
        hash.addData(text.toUtf8());
        hash.addData(QByteArrayView("\x1f", 1));
    };
    feld(QString::number(daten.Halbjahr));
    feld(daten.HalbjahrKuerzel.toCaseFolded());
    feld(daten.Halbjahrbezeichnung.toCaseFolded());
    feld(Geordnet(lehrer).join(QLatin1Char('\x1e')));
    feld(Geordnet(kurse).join(QLatin1Char('\x1e')));
    for (const qint64 id : std::as_const(schueler))
        feld(QString::number(id));
    return QString::fromLatin1(hash.result().toHex());
}

QString Journalkennung::DateiZu(const QString& journal)
{
    return KennungsOrdner() + QLatin1Char('/') + QFileInfo(journal).completeBaseName() + Endung;
}

bool Journalkennung::Schreiben(const QString& journal, const QString& kennung)
{
    if (kennung.isEmpty())
        return false;
    const QString ordner = KennungsOrdner();
    if (Dateirechte::OrdnerAnlegen(ordner) != 0)
        return false;
    const QString datei = DateiZu(journal);
    // Whatever was there (a link too: the link goes, never what it names) makes room; the
    // new file takes only a free name.
    QFile::remove(datei);
    const bool ok = SicheresSchreiben::Schreiben(
        datei, Kopfzeile + kennung.toLatin1() + '\n', QString(), SicheresSchreiben::Ersetzen::Nie)
                        .ok;
    SicheresSchreiben::OrdnerSynchronisieren(ordner);
    return ok;
}

QString Journalkennung::Lesen(const QString& journal)
{
    const QString datei = DateiZu(journal);
    if (QFileInfo(datei).isSymLink())
        return {};
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = f.read(Kopfzeile.size() + 66);
    if (!bytes.startsWith(Kopfzeile) || !bytes.endsWith('\n'))
        return {};
    const QByteArray kennung = bytes.mid(Kopfzeile.size()).chopped(1);
    if (kennung.size() != 64)
        return {};
    for (const char c : kennung)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return {};
    return QString::fromLatin1(kennung);
}

void Journalkennung::Entfernen(const QString& journal)
{
    const QString datei = DateiZu(journal);
    if (QFileInfo(datei).exists() || QFileInfo(datei).isSymLink()) {
        QFile::remove(datei);
        SicheresSchreiben::OrdnerSynchronisieren(KennungsOrdner());
    }
}

void Journalkennung::Umbenennen(const QString& alt, const QString& neu)
{
    const QString kennung = Lesen(alt);
    Entfernen(alt);
    if (!kennung.isEmpty())
        Schreiben(neu, kennung);
}

bool Journalkennung::JournalLoeschen(const QString& journal)
{
    if (QFileInfo::exists(journal) && !QFile::remove(journal))
        return false;
    Entfernen(journal);
    return true;
}

QList<Journalformat::Gelesen> Journalkennung::Verwaiste(
    const QString& kennung, const QString& kursliste)
{
    if (kennung.isEmpty())
        return {};
    const QString ordner = Eingabejournal::Ordner();
    const QString eigener = Eingabejournal::Schluessel(kursliste);
    // The journals of this identity, by the path they stand for.
    QHash<QString, QStringList> nachPfad;
    const QStringList namen
        = QDir(KennungsOrdner()).entryList({ QStringLiteral("*") + Endung }, QDir::Files);
    for (const QString& name : namen) {
        const QString journal
            = ordner + QLatin1Char('/') + QFileInfo(name).completeBaseName() + JournalEndung;
        if (!QFileInfo(journal).isFile()) {
            Entfernen(journal); // the journal went without it (an older version)
            continue;
        }
        if (PfadTeil(name) != eigener && Lesen(journal) == kennung)
            nachPfad[PfadTeil(name)].append(journal);
    }
    // The path whose entries are the newest; its journals as they are, untouched so far.
    QString bester;
    QDateTime zuletzt;
    QString alterPfad;
    for (auto it = nachPfad.cbegin(); it != nachPfad.cend(); ++it) {
        for (const QString& journal : it.value()) {
            const Journalformat::Gelesen j = Eingabejournal::LiesDatei(journal, false);
            if (j.belegt || !j.fehler.isEmpty() || j.kursliste.isEmpty())
                continue;
            if (bester.isEmpty() || j.Zuletzt() > zuletzt) {
                bester = it.key();
                zuletzt = j.Zuletzt();
                alterPfad = j.kursliste;
            }
        }
    }
    // Where the file still lies under its old path, its journal still reaches it there.
    if (bester.isEmpty() || NochDort(alterPfad, kennung))
        return {};
    QList<Journalformat::Gelesen> liste;
    QStringList journale = nachPfad.value(bester);
    journale.sort();
    for (const QString& journal : std::as_const(journale)) {
        Journalformat::Gelesen j = Eingabejournal::LiesDatei(journal, true);
        if (!j.belegt)
            liste.append(j);
    }
    return liste;
}
