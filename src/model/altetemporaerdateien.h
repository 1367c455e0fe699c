#pragma once

#include <QString>

class Datenbestand;

// The temporary files earlier versions of the program left beside a course-list file when
// they died in the middle of a save: "Kursliste.zln.aB3xY9", the file's name, a point and six
// letters or digits, each a whole copy with every grade. They go at the next open or save, but
// only what is certainly such a file and owned by no running program:
// - the name is exactly that, in the folder the file lies in (links resolved);
// - a plain file (no link, no second name) of the user;
// - this program holds the file's lock, and the leftover is older than the lock (so nothing
//   that holds the file now is writing it);
// - its content is a version of this very course-list file (the same identity, Journalkennung),
//   or the beginning of one that was cut short, or nothing.
// Anything else of that name (a copy the teacher made, another file) is left alone.
class AlteTemporaerdateien {
public:
    // Whether name is such a name for the course-list file dateiname.
    static bool NameVon(const QString& name, const QString& dateiname);
    // Removes the leftovers of the course-list file kursliste, whose content daten holds.
    // How many went.
    static int Aufraeumen(const QString& kursliste, const Datenbestand& daten);
};
