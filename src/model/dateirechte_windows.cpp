#include "dateirechte.h"

#include "betriebssystem.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

// On Windows a new file takes the access list its folder hands down, and the safe save's new
// file lies in the same folder as the one it replaces: it is open to whom the folder allows,
// never to more. Modes and owning groups do not exist there, so there is nothing to copy.

Dateirechte::Stand Dateirechte::Von(const QString& pfad)
{
    Stand stand;
    stand.bekannt = !pfad.isEmpty() && QFileInfo(pfad).isFile();
    return stand;
}

Dateirechte::Stand Dateirechte::FuerNeu(const QString& vorbild)
{
    return Von(vorbild);
}

QString Dateirechte::Anwenden(int, const Stand&, const QString&)
{
    return {};
}

int Dateirechte::OrdnerAnlegen(const QString& ordner, const QString&)
{
    const QFileInfo info(ordner);
    if (info.isSymLink() || info.isJunction())
        return ENOTDIR;
    if (info.exists())
        return info.isDir() ? 0 : EEXIST;
    if (QDir().mkdir(ordner))
        return 0;
    return QFileInfo(info.absolutePath()).isDir() ? EACCES : ENOENT;
}

int Dateirechte::Vorbereiten(const QString& pfad, const QString&, QString& hinweis)
{
    hinweis.clear();
    int nummer = 0;
    const int fd = Betriebssystem::Oeffnen(pfad, Betriebssystem::Art::NeuOderLeeren, nummer);
    if (fd < 0)
        return nummer;
    const bool datei = Betriebssystem::Groesse(fd) >= 0;
    Betriebssystem::Schliessen(fd);
    return datei ? 0 : EISDIR;
}
