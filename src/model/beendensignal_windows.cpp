#include "beendensignal.h"

// Windows ends a program by messages, not signals: the session's end reaches the program
// through the application's own session handling. Nothing to catch here.

Beendensignal& Beendensignal::Instanz()
{
    static Beendensignal instanz;
    return instanz;
}

bool Beendensignal::Einrichten()
{
    return true;
}

void Beendensignal::Aufheben() { }

void Beendensignal::Lesen() { }
