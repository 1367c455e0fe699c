#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>

// Error numbers some C libraries do not name (Windows' has no disk quota error); the numbers
// are those of Linux, never seen there unless the system means them.
#ifndef EDQUOT
#define EDQUOT 122
#endif

// Everything the model asks of the operating system beyond Qt: the safe save's new file and
// its rename, syncing to the disk, locking the recovery journal, which file a path names and
// whether a program still runs. One implementation per system (betriebssystem_posix.cpp,
// betriebssystem_windows.cpp); no other file asks which system it runs on.
//
// Files are the C library's descriptors on every system (on Windows made from a handle, so
// the handle's own functions do the work). Every failure is a number from <cerrno>: Windows'
// error codes are mapped to them (a full disk to ENOSPC, a file another program has open to
// EBUSY, a path too long to ENAMETOOLONG), so one function (SicheresSchreiben::Grund) says
// why in German.
class Betriebssystem {
public:
    enum class Art {
        Lesen,
        LesenSchreiben,
        Anhaengen, // writes go to the end; the file must exist
        AnhaengenOderNeu, // the same, made (for the user alone) when missing
        NeuOderLeeren, // made or emptied, for the user alone when made
    };
    // Opens the file at pfad, never through a link (or, on Windows, a reparse point) in its
    // last part: that fails with ELOOP. The descriptor, or -1 with fehler set.
    static int Oeffnen(const QString& pfad, Art art, int& fehler);
    static void Schliessen(int fd);
    // Writes all bytes at the file's end; 0 or the error number. A write that makes no
    // progress without an error counts as a full disk.
    static int Schreiben(int fd, const QByteArray& bytes);
    // The file's content and size on the disk, not only in the system's cache. 0 or the
    // error number.
    static int Synchronisieren(int fd);
    static int Kuerzen(int fd, qint64 laenge);
    // A second descriptor of the same open file (for a sync on another thread), or -1.
    static int Kopie(int fd);
    // An exclusive lock on the whole file, not waiting: false when another holder has one.
    // It ends with Entsperren or when the file is closed.
    static bool Sperren(int fd);
    static void Entsperren(int fd);
    // The size of the open file when it is a regular file, else -1.
    static qint64 Groesse(int fd);

    // The file at pfad synced (a lock file just written). Nothing when it cannot be opened.
    static void DateiSynchronisieren(const QString& pfad);
    // Syncs a folder, so that a file made, renamed or removed in it is on the disk. A folder
    // that cannot be synced (some file systems, Windows, where the rename itself is written
    // through) changes nothing.
    static void OrdnerSynchronisieren(const QString& ordner);
    // 0 when the file or folder at pfad may be written by this program now, else why not
    // (a read-only file, a folder without rights, a file another program holds).
    static int Schreibbar(const QString& pfad);

    // What tells one file from another and a changed file from the same one, without reading
    // it: its size, the times of its last change of content and of any kind (to the
    // nanosecond where the system keeps them), and which file on which volume it is.
    struct Merkmale {
        qint64 groesse = -1;
        qint64 geaendertSek = 0;
        qint64 geaendertNsek = 0;
        qint64 statusSek = 0;
        qint64 statusNsek = 0;
        quint64 knoten = 0;
        quint64 geraet = 0;
        quint64 verweise = 0; // how many names the file has
        bool operator==(const Merkmale&) const = default;
    };
    // false when pfad (links followed) is no regular file or cannot be looked at.
    static bool MerkmaleVon(const QString& pfad, Merkmale& merkmale);
    // True when pfad is a regular file of this user's, not a link.
    static bool EigeneDatei(const QString& pfad);

    // This program's process number, and whether the program with that number on this
    // computer may still run (true when that cannot be told).
    static qint64 Prozess();
    static bool ProzessLaeuft(qint64 prozess);

    // The system's own words for an error number no German sentence of ours covers, with
    // its number ("Fehler 5 (…)").
    static QString Fehlertext(int nummer);

    // Once at the start: a write beyond a size limit fails with EFBIG instead of ending the
    // program.
    static void Einrichten();

    // The new file of one safe save: made in the target's folder (without a name where the
    // system can, so a program killed meanwhile leaves nothing), and removed again unless it
    // took the target's place.
    class NeueDatei {
    public:
        NeueDatei();
        ~NeueDatei();
        NeueDatei(const NeueDatei&) = delete;
        NeueDatei& operator=(const NeueDatei&) = delete;

        // Makes the file for target ziel (its folder must exist). 0 or the error number.
        int Anlegen(const QString& ziel);
        int fd() const { return zFd; }
        // Puts the written (and synced) file in place of ziel (ersetzen) or under ziel where
        // nothing is (else EEXIST). The file is closed then. 0 or the error number.
        int Einsetzen(bool ersetzen);

    private:
        QString zZiel;
        QString zName; // the temporary file's path while it has one
        int zOrdner = -1;
        int zFd = -1;
    };
};
