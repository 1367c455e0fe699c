#include "altetemporaerdateien.h"

#include "betriebssystem.h"
#include "dateisperre.h"
#include "datenbestand.h"
#include "journalkennung.h"
#include "sicheresschreiben.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The bytes every course-list file begins with: no result file, format version 11.
const QByteArray Anfang = QByteArrayLiteral("\x00\x00\x0b");

// a's modification time is earlier than that of vergleich.
bool Aelter(const Betriebssystem::Merkmale& a, const Betriebssystem::Merkmale& vergleich)
{
    if (a.geaendertSek != vergleich.geaendertSek)
        return a.geaendertSek < vergleich.geaendertSek;
    return a.geaendertNsek < vergleich.geaendertNsek;
}

// The content is a version of the course-list file with this identity, or a cut-short
// beginning of one, or nothing.
bool InhaltUnserer(const QByteArray& bytes, const QString& kennung)
{
    if (bytes.isEmpty())
        return true;
    if (!bytes.startsWith(Anfang.left(qMin(bytes.size(), Anfang.size()))))
        return false;
    QBuffer puffer;
    puffer.setData(bytes);
    if (!puffer.open(QIODevice::ReadOnly))
        return false;
    Datenbestand daten;
    Spaltenstruktur struktur;
    QString meldung;
    if (Datenbestand::Lesen(puffer, daten, struktur, meldung))
        return Journalkennung::Von(daten) == kennung;
    // Not readable as a whole: a save cut short, when it begins as ours does.
    return bytes.startsWith(Anfang);
}

} // namespace

bool AlteTemporaerdateien::NameVon(const QString& name, const QString& dateiname)
{
    if (dateiname.isEmpty() || name.size() != dateiname.size() + 7 || !name.startsWith(dateiname)
        || name.at(dateiname.size()) != QLatin1Char('.'))
        return false;
    for (const QChar c : QStringView(name).mid(dateiname.size() + 1))
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    return true;
}

int AlteTemporaerdateien::Aufraeumen(const QString& kursliste, const Datenbestand& daten)
{
    const QString voll = Dateisperre::Vollpfad(kursliste);
    const Dateisperre& sperre = Kurslistensperre();
    if (!sperre.Gesperrt() || sperre.Datei() != voll)
        return 0;
    Betriebssystem::Merkmale gesperrt;
    if (!Betriebssystem::MerkmaleVon(Dateisperre::SperrdateiVon(voll), gesperrt))
        return 0;
    const QFileInfo info(voll);
    const QDir ordner = info.absoluteDir();
    const QStringList namen = ordner.entryList(
        { info.fileName() + QStringLiteral(".??????") }, QDir::Files | QDir::Hidden | QDir::System);
    int entfernt = 0;
    QString kennung; // made for the first leftover only: a save without one pays nothing
    for (const QString& name : namen) {
        if (!NameVon(name, info.fileName()))
            continue;
        const QString datei = ordner.filePath(name);
        // Only a plain file of this user's with no second name, older than our lock.
        Betriebssystem::Merkmale m;
        if (!Betriebssystem::EigeneDatei(datei) || !Betriebssystem::MerkmaleVon(datei, m)
            || m.verweise != 1 || !Aelter(m, gesperrt) || m.groesse > 64 * 1024 * 1024)
            continue;
        int fehler = 0;
        const int fd = Betriebssystem::Oeffnen(datei, Betriebssystem::Art::Lesen, fehler);
        if (fd < 0)
            continue;
        QByteArray bytes;
        QFile f;
        const bool passt
            = Betriebssystem::Groesse(fd) == m.groesse && f.open(fd, QIODevice::ReadOnly);
        if (passt)
            bytes = f.readAll();
        f.close();
        Betriebssystem::Schliessen(fd);
        if (passt && kennung.isEmpty())
            kennung = Journalkennung::Von(daten);
        if (passt && !kennung.isEmpty() && qint64(bytes.size()) == m.groesse
            && InhaltUnserer(bytes, kennung) && QFile::remove(datei))
            ++entfernt;
    }
    if (entfernt > 0)
        SicheresSchreiben::OrdnerSynchronisieren(ordner.absolutePath());
    return entfernt;
}
