#include "betriebssystem.h"

#include "sicheresschreiben.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace {

// Windows' error codes that no number of <cerrno> stands for travel as this base plus the
// code, so that Fehlertext can still give the system's own words.
constexpr int WindowsBasis = 0x20000000;
// Not named by every set of Windows headers.
constexpr DWORD FehlerKontingent = 1295; // ERROR_DISK_QUOTA_EXCEEDED

// A path for the wide functions: absolute, with backslashes, and beyond the old limit of 260
// characters with the prefix that lifts it.
std::wstring Breit(const QString& pfad)
{
    QString p = QDir::toNativeSeparators(QFileInfo(pfad).absoluteFilePath());
    if (p.size() >= MAX_PATH - 12 && !p.startsWith(QLatin1String("\\\\?\\"))) {
        p = p.startsWith(QLatin1String("\\\\")) ? QStringLiteral("\\\\?\\UNC\\") + p.mid(2)
                                                : QStringLiteral("\\\\?\\") + p;
    }
    return p.toStdWString();
}

int Nummer(DWORD fehler)
{
    switch (fehler) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case FehlerKontingent:
        return EDQUOT;
    case ERROR_FILE_TOO_LARGE:
        return EFBIG;
    case ERROR_ACCESS_DENIED:
    case ERROR_PRIVILEGE_NOT_HELD:
    case ERROR_CANNOT_MAKE:
    case ERROR_NETWORK_ACCESS_DENIED:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
        return EBUSY;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_CANT_ACCESS_FILE:
    case ERROR_CANT_RESOLVE_FILENAME:
        return ELOOP;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_NOT_READY:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETNAME_DELETED:
        return EIO;
    default:
        return WindowsBasis + int(fehler);
    }
}

int LetzterFehler()
{
    return Nummer(GetLastError());
}

HANDLE Griff(int fd)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(fd));
}

bool Umleitung(DWORD attribute)
{
    return attribute != INVALID_FILE_ATTRIBUTES && (attribute & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A descriptor for the handle (which it then owns), or -1 with the handle closed.
int Descriptor(HANDLE h, int flags, int& fehler)
{
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), flags | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        fehler = EMFILE;
    }
    return fd;
}

} // namespace

int Betriebssystem::Oeffnen(const QString& pfad, Art art, int& fehler)
{
    DWORD zugriff = GENERIC_WRITE;
    DWORD anlegen = OPEN_EXISTING;
    int flags = _O_WRONLY;
    switch (art) {
    case Art::Lesen:
        zugriff = GENERIC_READ;
        flags = _O_RDONLY;
        break;
    case Art::LesenSchreiben:
        zugriff = GENERIC_READ | GENERIC_WRITE;
        flags = _O_RDWR;
        break;
    case Art::Anhaengen:
        break;
    case Art::AnhaengenOderNeu:
    case Art::NeuOderLeeren:
        anlegen = OPEN_ALWAYS;
        break;
    }
    // Others may read, write and rename it meanwhile, as on Linux; the journal's exclusive
    // lock keeps a second writer away.
    const HANDLE h = CreateFileW(Breit(pfad).c_str(), zugriff,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, anlegen,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        fehler = LetzterFehler();
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info {};
    if (GetFileInformationByHandle(h, &info) && Umleitung(info.dwFileAttributes)) {
        CloseHandle(h);
        fehler = ELOOP;
        return -1;
    }
    if (art == Art::NeuOderLeeren && !SetEndOfFile(h)) {
        fehler = LetzterFehler();
        CloseHandle(h);
        return -1;
    }
    fehler = 0;
    return Descriptor(h, flags, fehler);
}

void Betriebssystem::Schliessen(int fd)
{
    if (fd >= 0)
        _close(fd);
}

int Betriebssystem::Schreiben(int fd, const QByteArray& bytes)
{
    const HANDLE h = Griff(fd);
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    // Always at the end (a pipe or the console has none: nothing to move there).
    LARGE_INTEGER null {};
    SetFilePointerEx(h, null, nullptr, FILE_END);
    const char* daten = bytes.constData();
    qint64 rest = bytes.size();
    while (rest > 0) {
        const DWORD stueck = DWORD(qMin(rest, qint64(1) << 30));
        DWORD geschrieben = 0;
        if (!WriteFile(h, daten, stueck, &geschrieben, nullptr))
            return LetzterFehler();
        if (geschrieben == 0)
            return ENOSPC;
        daten += geschrieben;
        rest -= geschrieben;
    }
    return 0;
}

int Betriebssystem::Synchronisieren(int fd)
{
    const HANDLE h = Griff(fd);
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    return FlushFileBuffers(h) ? 0 : LetzterFehler();
}

int Betriebssystem::Kuerzen(int fd, qint64 laenge)
{
    const HANDLE h = Griff(fd);
    LARGE_INTEGER stelle {};
    stelle.QuadPart = laenge;
    if (h == INVALID_HANDLE_VALUE)
        return EBADF;
    if (!SetFilePointerEx(h, stelle, nullptr, FILE_BEGIN) || !SetEndOfFile(h))
        return LetzterFehler();
    return 0;
}

int Betriebssystem::Kopie(int fd)
{
    HANDLE neu = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), Griff(fd), GetCurrentProcess(), &neu, 0, FALSE,
            DUPLICATE_SAME_ACCESS))
        return -1;
    int fehler = 0;
    return Descriptor(neu, _O_WRONLY, fehler);
}

bool Betriebssystem::Sperren(int fd)
{
    OVERLAPPED bereich {};
    return LockFileEx(Griff(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
        MAXDWORD, &bereich);
}

void Betriebssystem::Entsperren(int fd)
{
    OVERLAPPED bereich {};
    UnlockFileEx(Griff(fd), 0, MAXDWORD, MAXDWORD, &bereich);
}

qint64 Betriebssystem::Groesse(int fd)
{
    const HANDLE h = Griff(fd);
    BY_HANDLE_FILE_INFORMATION info {};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info)
        || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return -1;
    return (qint64(info.nFileSizeHigh) << 32) | qint64(info.nFileSizeLow);
}

void Betriebssystem::DateiSynchronisieren(const QString& pfad)
{
    const HANDLE h = CreateFileW(Breit(pfad).c_str(), GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    FlushFileBuffers(h);
    CloseHandle(h);
}

void Betriebssystem::OrdnerSynchronisieren(const QString&)
{
    // The rename of a save is written through (MOVEFILE_WRITE_THROUGH); a folder cannot be
    // flushed on its own here.
}

int Betriebssystem::Schreibbar(const QString& pfad)
{
    const std::wstring name = Breit(pfad);
    const DWORD attribute = GetFileAttributesW(name.c_str());
    if (attribute == INVALID_FILE_ATTRIBUTES)
        return LetzterFehler();
    if (attribute & FILE_ATTRIBUTE_DIRECTORY) {
        // A folder's own read-only mark means nothing on Windows: only a try tells, with a
        // file that is gone again when its handle closes.
        const std::wstring probe = Breit(pfad + QStringLiteral("/.RAVIRIreru-Probe-")
            + QString::number(GetCurrentProcessId()) + QStringLiteral(".tmp"));
        const HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const int fehler = LetzterFehler();
            return fehler == EEXIST ? 0 : fehler;
        }
        CloseHandle(h);
        return 0;
    }
    if (attribute & FILE_ATTRIBUTE_READONLY)
        return EACCES;
    // Another program that holds the file without letting others write (an open table in a
    // spreadsheet, a virus scanner) makes the rename fail later: said now.
    const HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return LetzterFehler();
    CloseHandle(h);
    return 0;
}

bool Betriebssystem::MerkmaleVon(const QString& pfad, Merkmale& merkmale)
{
    const HANDLE h = CreateFileW(Breit(pfad).c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info {};
    FILE_BASIC_INFO zeiten {};
    const bool gelesen = GetFileInformationByHandle(h, &info)
        && !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    const bool mitStatus
        = gelesen && GetFileInformationByHandleEx(h, FileBasicInfo, &zeiten, sizeof zeiten);
    CloseHandle(h);
    if (!gelesen)
        return false;
    // Times in units of 100 ns since 1601.
    const qint64 geaendert = (qint64(info.ftLastWriteTime.dwHighDateTime) << 32)
        | qint64(info.ftLastWriteTime.dwLowDateTime);
    const qint64 status = mitStatus ? qint64(zeiten.ChangeTime.QuadPart) : geaendert;
    merkmale.groesse = (qint64(info.nFileSizeHigh) << 32) | qint64(info.nFileSizeLow);
    merkmale.geaendertSek = geaendert / 10000000;
    merkmale.geaendertNsek = (geaendert % 10000000) * 100;
    merkmale.statusSek = status / 10000000;
    merkmale.statusNsek = (status % 10000000) * 100;
    merkmale.knoten = (quint64(info.nFileIndexHigh) << 32) | quint64(info.nFileIndexLow);
    merkmale.geraet = quint64(info.dwVolumeSerialNumber);
    merkmale.verweise = quint64(info.nNumberOfLinks);
    return true;
}

bool Betriebssystem::EigeneDatei(const QString& pfad)
{
    const DWORD attribute = GetFileAttributesW(Breit(pfad).c_str());
    return attribute != INVALID_FILE_ATTRIBUTES
        && !(attribute & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
}

qint64 Betriebssystem::Prozess()
{
    return qint64(GetCurrentProcessId());
}

bool Betriebssystem::ProzessLaeuft(qint64 prozess)
{
    if (prozess <= 0 || prozess > qint64(MAXDWORD))
        return true;
    const HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, DWORD(prozess));
    if (!h)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    const bool laeuft = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
    CloseHandle(h);
    return laeuft;
}

QString Betriebssystem::Fehlertext(int nummer)
{
    if (nummer < WindowsBasis)
        return QStringLiteral("Fehler %1 (%2)")
            .arg(nummer)
            .arg(QString::fromLocal8Bit(std::strerror(nummer)));
    const DWORD code = DWORD(nummer - WindowsBasis);
    wchar_t* text = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString worte
        = n > 0 ? QString::fromWCharArray(text, int(n)).trimmed() : QStringLiteral("unbekannt");
    if (text)
        LocalFree(text);
    return QStringLiteral("Fehler %1 (%2)").arg(code).arg(worte);
}

void Betriebssystem::Einrichten()
{
    // A stick pulled out or a drive without a medium is a failed call the program reports,
    // not a system dialog that asks to insert a disk.
    SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
}

// --- the new file of a safe save ----------------------------------------------------------------

Betriebssystem::NeueDatei::NeueDatei() = default;

Betriebssystem::NeueDatei::~NeueDatei()
{
    if (zFd >= 0)
        _close(zFd);
    if (!zName.isEmpty())
        DeleteFileW(Breit(zName).c_str());
}

int Betriebssystem::NeueDatei::Anlegen(const QString& ziel)
{
    zZiel = ziel;
    for (int n = 0;; ++n) {
        const QString versuch = SicheresSchreiben::Temporaerdatei(ziel, Prozess(), n);
        // Nobody else opens it while it is written.
        const HANDLE h = CreateFileW(Breit(versuch).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            const int fehler = LetzterFehler();
            if (fehler == EEXIST)
                continue;
            return fehler;
        }
        zName = versuch;
        int fehler = 0;
        zFd = Descriptor(h, _O_WRONLY, fehler);
        return fehler;
    }
}

int Betriebssystem::NeueDatei::Einsetzen(bool ersetzen)
{
    // Windows renames no file that is open without leave to.
    _close(zFd);
    zFd = -1;
    const DWORD art = MOVEFILE_WRITE_THROUGH | (ersetzen ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExW(Breit(zName).c_str(), Breit(zZiel).c_str(), art))
        return LetzterFehler();
    zName.clear();
    return 0;
}
