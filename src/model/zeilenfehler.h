#pragma once

#include <QString>

class Datenbestand;
class DateiSchreiber;
class Spaltenstruktur;

// The message of a write that failed within the course rows, in the teacher's terms: which
// student, which course and which column hold the value the file cannot take ("Der Eintrag
// von „Bauer, Ben“ in der Spalte „Hinweis“ …"), not the name of the field in the format.
namespace Zeilenfehler {

// The message for the failed writer s of daten's rows; struktur (when given) names the
// columns as the table shows them, else the catalogue does. The writer's own message when
// the failure lies outside the rows.
QString Meldung(
    const DateiSchreiber& s, const Datenbestand& daten, const Spaltenstruktur* struktur);

} // namespace Zeilenfehler
