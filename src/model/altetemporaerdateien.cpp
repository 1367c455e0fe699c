#include "altetemporaerdateien.h"

#include "dateisperre.h"
#include "datenbestand.h"
#include "journalkennung.h"
#include "sicheresschreiben.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The bytes every course-list file begins with: no result file, format version 11.
const QByteArray Anfang = QByteArrayLiteral("\x00\x00\x0b");

// st's modification time is earlier than that of vergleich.
bool Aelter(const struct stat& st, const struct stat& vergleich)
{
    if (st.st_mtim.tv_sec != vergleich.st_mtim.tv_sec)
        return st.st_mtim.tv_sec < vergleich.st_mtim.tv_sec;
    return st.st_mtim.tv_nsec < vergleich.st_mtim.tv_nsec;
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
    struct stat gesperrt { };
    if (::stat(QFile::encodeName(Dateisperre::SperrdateiVon(voll)).constData(), &gesperrt) != 0)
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
        const QByteArray datei = QFile::encodeName(ordner.filePath(name));
        const int fd = ::open(datei.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st { };
        QByteArray bytes;
        QFile f;
        const bool passt = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1
            && st.st_uid == ::geteuid() && Aelter(st, gesperrt) && st.st_size <= 64 * 1024 * 1024
            && f.open(fd, QIODevice::ReadOnly);
        if (passt)
            bytes = f.readAll();
        f.close();
        ::close(fd);
        if (passt && kennung.isEmpty())
            kennung = Journalkennung::Von(daten);
        if (passt && !kennung.isEmpty() && qint64(bytes.size()) == qint64(st.st_size)
            && InhaltUnserer(bytes, kennung) && ::unlink(datei.constData()) == 0)
            ++entfernt;
    }
    if (entfernt > 0)
        SicheresSchreiben::OrdnerSynchronisieren(ordner.absolutePath());
    return entfernt;
}
