// Shows the course selection window over courses in every state and the window of course
// "M" (deficits, an exam student, a refused value's reason), for looking at them
// (screenshots). Not a test: it runs until it is closed or ended. The first argument names the
// palette: hell (the default), dunkel or kontrast.

#include "datenbestand.h"
#include "kursauswahl.h"
#include "kursfenster.h"
#include "kurslistenbauer.h"
#include "kurstabelle.h"
#include "ravirireru.h"
#include "themenpalette.h"

#include <QApplication>
#include <QLineEdit>

int main(int argc, char** argv)
{
    RAVIRIreru app(argc, argv, RAVIRIreru::Test);
    // The pictures live in the static window library; pull them in.
    Q_INIT_RESOURCE(ravirireru);
    QApplication::setPalette(
        Themenpalette(ThemaVon(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString())));
    Kurslistenbauer()
        .Kursflaggen("M", true, false, false)
        .Kursflaggen("D", true, true, false)
        .Kurs("E", "Englisch", "GK", 12, "MEI", "12,13")
        .Kursflaggen("E", true, true, true)
        .Kurs("PH", "Physik", "GK", 1, "MEI", "11")
        .Kurs("GE", "Geschichte", "GK", 3, "MEI", "13")
        .Kursflaggen("GE", true, false, false)
        .Kurs("CH", "Chemie", "LK", 2, "MEI", ",")
        .Kurs("IF", "Informatik", "GK", 4, "MEI", "11,13")
        .Kursflaggen("IF", false, false, true)
        .Kurs("BI", "Biologie", "GK", 5, "MEI", "11,12")
        .Kursflaggen("BI", true, true, false)
        .AlsGlobaleDaten();
    Kursauswahl fenster;
    // Biologie's file is on its way (a transfer that never reports): the ring around its dot.
    fenster.setzeVersand([](const Mailversand::Auftrag&) {});
    fenster.Senden(Daten.alleKurse.Zeigen(Daten.alleKurse.AnzahlKurse()),
        QStringLiteral("/tmp/Noten 12.1-BI-GK5-MEI.zle"));
    fenster.show();
    // Course "M" beside it, with row 2 selected and a refused value in row 0.
    auto* kurs = new Kursfenster(Daten.alleKurse.Zeigen(1));
    kurs->setAttribute(Qt::WA_DeleteOnClose);
    kurs->show();
    const int note = int(TabellenStruktur.ErsteSpalte);
    kurs->AktiviereEditZelle(0, note);
    kurs->meineTabelle()->Editor()->setText(QStringLiteral("16"));
    kurs->ZelleGeprueft(0, note);
    kurs->meineTabelle()->EditorSchliessen();
    kurs->meineTabelle()->selectRow(1);
    return app.exec();
}
