#include "betriebssystem.h"

#include "sicheresschreiben.h"

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Name(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

} // namespace

int Betriebssystem::Oeffnen(const QString& pfad, Art art, int& fehler)
{
    int flags = O_NOFOLLOW | O_CLOEXEC;
    switch (art) {
    case Art::Lesen:
        flags |= O_RDONLY;
        break;
    case Art::LesenSchreiben:
        flags |= O_RDWR;
        break;
    case Art::Anhaengen:
        flags |= O_WRONLY | O_APPEND;
        break;
    case Art::AnhaengenOderNeu:
        flags |= O_WRONLY | O_APPEND | O_CREAT;
        break;
    case Art::NeuOderLeeren:
        // Not waiting for a reader at a pipe someone put in the file's place.
        flags |= O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK;
        break;
    }
    const int fd = ::open(Name(pfad).constData(), flags, 0600);
    fehler = fd < 0 ? errno : 0;
    return fd;
}

void Betriebssystem::Schliessen(int fd)
{
    if (fd >= 0)
        ::close(fd);
}

int Betriebssystem::Schreiben(int fd, const QByteArray& bytes)
{
    const char* daten = bytes.constData();
    qint64 rest = bytes.size();
    while (rest > 0) {
        const ssize_t n = ::write(fd, daten, size_t(rest));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return ENOSPC;
        daten += n;
        rest -= n;
    }
    return 0;
}

int Betriebssystem::Synchronisieren(int fd)
{
    return ::fsync(fd) == 0 ? 0 : errno;
}

int Betriebssystem::Kuerzen(int fd, qint64 laenge)
{
    return ::ftruncate(fd, off_t(laenge)) == 0 ? 0 : errno;
}

int Betriebssystem::Kopie(int fd)
{
    return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

bool Betriebssystem::Sperren(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

void Betriebssystem::Entsperren(int fd)
{
    // The lock goes now, not when a copy of the descriptor (a sync on its way) is closed.
    ::flock(fd, LOCK_UN);
}

qint64 Betriebssystem::Groesse(int fd)
{
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

void Betriebssystem::DateiSynchronisieren(const QString& pfad)
{
    const int fd = ::open(Name(pfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void Betriebssystem::OrdnerSynchronisieren(const QString& ordner)
{
    const int fd = ::open(Name(ordner).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

int Betriebssystem::Schreibbar(const QString& pfad)
{
    return ::access(Name(pfad).constData(), W_OK) == 0 ? 0 : errno;
}

bool Betriebssystem::MerkmaleVon(const QString& pfad, Merkmale& merkmale)
{
    struct stat st { };
    if (::stat(Name(pfad).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    merkmale.groesse = qint64(st.st_size);
    merkmale.geaendertSek = qint64(st.st_mtim.tv_sec);
    merkmale.geaendertNsek = qint64(st.st_mtim.tv_nsec);
    merkmale.statusSek = qint64(st.st_ctim.tv_sec);
    merkmale.statusNsek = qint64(st.st_ctim.tv_nsec);
    merkmale.knoten = quint64(st.st_ino);
    merkmale.geraet = quint64(st.st_dev);
    merkmale.verweise = quint64(st.st_nlink);
    return true;
}

bool Betriebssystem::EigeneDatei(const QString& pfad)
{
    struct stat st { };
    return ::lstat(Name(pfad).constData(), &st) == 0 && S_ISREG(st.st_mode)
        && st.st_uid == ::geteuid();
}

qint64 Betriebssystem::Prozess()
{
    return qint64(::getpid());
}

bool Betriebssystem::ProzessLaeuft(qint64 prozess)
{
    return prozess <= 0 || ::kill(pid_t(prozess), 0) == 0 || errno != ESRCH;
}

QString Betriebssystem::Fehlertext(int nummer)
{
    return QStringLiteral("Fehler %1 (%2)")
        .arg(nummer)
        .arg(QString::fromLocal8Bit(std::strerror(nummer)));
}

void Betriebssystem::Einrichten()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

// --- the new file of a safe save ----------------------------------------------------------------

Betriebssystem::NeueDatei::NeueDatei() = default;

Betriebssystem::NeueDatei::~NeueDatei()
{
    if (zFd >= 0)
        ::close(zFd);
    if (!zName.isEmpty())
        ::unlinkat(zOrdner, Name(zName).constData(), 0);
    if (zOrdner >= 0)
        ::close(zOrdner);
}

namespace {

QByteArray Proc(int fd)
{
    return "/proc/self/fd/" + QByteArray::number(fd);
}

QString Temporaer(const QString& ziel, int n)
{
    return QFileInfo(SicheresSchreiben::Temporaerdatei(ziel, Betriebssystem::Prozess(), n))
        .fileName();
}

} // namespace

// Everything happens relative to the folder opened first: a folder renamed or replaced
// meanwhile never receives the file.
int Betriebssystem::NeueDatei::Anlegen(const QString& ziel)
{
    zZiel = ziel;
    zOrdner = ::open(
        Name(QFileInfo(ziel).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (zOrdner < 0)
        return errno;
    static const bool namenlos = ::access("/proc/self/fd", X_OK) == 0;
    if (namenlos) {
        zFd = ::openat(zOrdner, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (zFd >= 0)
            return 0;
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return errno;
    }
    for (int n = 0;; ++n) {
        const QString versuch = Temporaer(ziel, n);
        zFd = ::openat(zOrdner, Name(versuch).constData(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (zFd >= 0) {
            zName = versuch;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
}

int Betriebssystem::NeueDatei::Einsetzen(bool ersetzen)
{
    const QByteArray ziel = Name(QFileInfo(zZiel).fileName());
    if (!ersetzen) {
        const int r = zName.isEmpty()
            ? ::linkat(
                AT_FDCWD, Proc(zFd).constData(), zOrdner, ziel.constData(), AT_SYMLINK_FOLLOW)
            : ::linkat(zOrdner, Name(zName).constData(), zOrdner, ziel.constData(), 0);
        return r == 0 ? 0 : errno;
    }
    // A nameless file gets a name only for the moment before the rename.
    for (int n = 0; zName.isEmpty(); ++n) {
        const QString versuch = Temporaer(zZiel, n);
        if (::linkat(AT_FDCWD, Proc(zFd).constData(), zOrdner, Name(versuch).constData(),
                AT_SYMLINK_FOLLOW)
            == 0)
            zName = versuch;
        else if (errno != EEXIST)
            return errno;
    }
    if (::renameat(zOrdner, Name(zName).constData(), zOrdner, ziel.constData()) != 0)
        return errno;
    zName.clear();
    ::close(zFd);
    zFd = -1;
    return 0;
}
