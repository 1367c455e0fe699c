#pragma once

#include "journalformat.h"

#include <QList>
#include <QString>

class Datenbestand;

// Which course-list file a recovery journal belongs to, in a way that survives moving the
// file: the journal's name stands for the file's full path, so after a renamed folder or a
// stick mounted under another name it no longer reaches its file. Beside each journal lies a
// small file with the identity of its course-list file (a hash of the teachers, the
// half-year, the course keys and the students' IDs: what no entry of this program changes),
// in the folder "Kennungen" of the journals, where older versions of the program never look.
// It is written whole or not at all and synced, and goes with its journal.
class Journalkennung {
public:
    // The identity of the course-list file daten holds; empty for a file without courses
    // (there is nothing to tell it from another one).
    static QString Von(const Datenbestand& daten);

    // The identity file beside the journal file journal.
    static QString DateiZu(const QString& journal);
    // Writes it (replacing one there before; a link in its place is removed, never followed).
    static bool Schreiben(const QString& journal, const QString& kennung);
    // The identity noted for the journal file, empty when there is none.
    static QString Lesen(const QString& journal);
    // Removes the identity file of journal (nothing when there is none).
    static void Entfernen(const QString& journal);
    // The journal file was renamed from alt to neu: its identity file follows.
    static void Umbenennen(const QString& alt, const QString& neu);
    // Removes the journal file and its identity file. False when the journal stays.
    static bool JournalLoeschen(const QString& journal);

    // The journals a course-list file with this identity left under another path, for the
    // file at kursliste, which has none under its own: those of the path written last, when
    // that path no longer holds the same course-list file (moved, renamed, a stick mounted
    // elsewhere), none a running copy writes. They are read as at the start (damaged tails
    // cut off). Identity files whose journal is gone are removed on the way.
    static QList<Journalformat::Gelesen> Verwaiste(
        const QString& kennung, const QString& kursliste);
};
