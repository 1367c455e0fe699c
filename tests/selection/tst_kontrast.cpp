// The contrast of what the teacher reads, measured on the rendered windows under a light, a dark
// and a high-contrast palette: grid text, deficits (also on a selected row), the state dots, a
// refusal's reason, the course list, the menu bar and the toolbar.

#include "farben.h"
#include "fenstertest.h"
#include "guitest.h"
#include "kursauswahlzugriff.h"
#include "kursfenster.h"
#include "kurslistenbauer.h"
#include "kursstatuszeile.h"
#include "kurstabelle.h"
#include "themenpalette.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>

using namespace Kursauswahlzugriff;

Q_DECLARE_METATYPE(Thema)

namespace {

// The contrast of the ink in an area against its ground: the ground is the colour most of the
// area has, the ink the pixel that stands out from it most.
double Tintenkontrast(const QImage& bild, const QRect& flaeche)
{
    QHash<QRgb, int> haeufig;
    for (int y = flaeche.top(); y <= flaeche.bottom(); ++y)
        for (int x = flaeche.left(); x <= flaeche.right(); ++x)
            ++haeufig[bild.pixel(x, y)];
    QRgb grund = 0;
    int meist = -1;
    for (auto it = haeufig.cbegin(); it != haeufig.cend(); ++it)
        if (it.value() > meist) {
            meist = it.value();
            grund = it.key();
        }
    double bester = 1.0;
    for (auto it = haeufig.cbegin(); it != haeufig.cend(); ++it)
        bester = qMax(bester, Farben::Kontrast(QColor(it.key()), QColor(grund)));
    return bester;
}

QRect Innen(const QRect& r, qreal faktor)
{
    // The cell without its grid lines and the focus frame.
    const QRect innen = r.adjusted(3, 3, -3, -3);
    return QRect(innen.topLeft() * faktor, innen.size() * faktor);
}

} // namespace

class TstKontrast : public Kursfenstertest {
    Q_OBJECT

private:
    void Messen(const char* was, double kontrast, double mindestens)
    {
        qInfo("%s %s: %.2f:1", QTest::currentDataTag(), was, kontrast);
        QVERIFY2(kontrast >= mindestens,
            qPrintable(QStringLiteral("%1 %2:1").arg(QString::fromUtf8(was)).arg(kontrast)));
    }

private slots:
    void cleanup()
    {
        Aufraeumen();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void thema_data()
    {
        QTest::addColumn<Thema>("thema");
        QTest::newRow("hell") << Thema::Hell;
        QTest::newRow("dunkel") << Thema::Dunkel;
        QTest::newRow("hoher Kontrast") << Thema::HoherKontrast;
    }

    void kursfenster_data() { thema_data(); }
    void kursfenster()
    {
        QFETCH(Thema, thema);
        QApplication::setPalette(Themenpalette(thema));
        // Row 1 (Brandt, Ben) has the deficit grade 3.
        QVERIFY(!Kurslistenbauer().Anlegen(ordner.path()).isEmpty());
        QPointer<Kursfenster> f = new Kursfenster(Daten.alleKurse.Zeigen(1));
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        Kurstabelle* t = f->meineTabelle();
        t->EditorSchliessen();
        t->clearSelection();
        const int note = int(TabellenStruktur.ErsteSpalte);
        const auto zelle
            = [t](int row, int column) { return t->visualRect(t->model()->index(row, column)); };
        QImage bild = t->viewport()->grab().toImage();
        const qreal faktor = bild.devicePixelRatio();
        Messen("Name", Tintenkontrast(bild, Innen(zelle(0, 3), faktor)), Farben::TextKontrast);
        Messen("Note", Tintenkontrast(bild, Innen(zelle(0, note), faktor)), Farben::TextKontrast);
        Messen(
            "Defizit", Tintenkontrast(bild, Innen(zelle(1, note), faktor)), Farben::TextKontrast);
        t->selectRow(1);
        bild = t->viewport()->grab().toImage();
        Messen("Defizit in gewählter Zeile", Tintenkontrast(bild, Innen(zelle(1, note), faktor)),
            Farben::TextKontrast);

        // A refused value: its reason in the status line.
        f->AktiviereEditZelle(0, note);
        t->Editor()->setText(QStringLiteral("16"));
        QVERIFY(!f->ZelleGeprueft(0, note));
        auto* grund = f->Statuszeile()->findChild<QLabel*>(QStringLiteral("Ablehnungsgrund"));
        QVERIFY(grund && grund->isVisible());
        const QImage text = grund->grab().toImage();
        Messen("Ablehnungsgrund", Tintenkontrast(text, text.rect()), Farben::TextKontrast);
    }

    void kursauswahl_data() { thema_data(); }
    void kursauswahl()
    {
        QFETCH(Thema, thema);
        QApplication::setPalette(Themenpalette(thema));
        Kurslistenbauer()
            .Kursflaggen("M", true, false, false)
            .Kursflaggen("D", true, true, false)
            .Kurs("E", "Englisch", "GK", 3, "Mü", "12")
            .Kursflaggen("E", true, true, true)
            .AlsGlobaleDaten();
        Kursauswahl fenster;
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QTableWidget* liste = Liste(fenster);
        const QImage bild = liste->viewport()->grab().toImage();
        const qreal faktor = bild.devicePixelRatio();
        const QColor grund = FarbeInZelle(fenster, 1, QPoint(17, 10));
        const char* namen[] = { "Punkt geändert", "Punkt gespeichert", "Punkt gesendet" };
        for (int zeile = 0; zeile < 3; ++zeile)
            Messen(namen[zeile], Farben::Kontrast(FarbeInZelle(fenster, zeile), grund),
                Farben::MarkenKontrast);
        Messen("Fach",
            Tintenkontrast(bild, Innen(liste->visualRect(liste->model()->index(1, 1)), faktor)),
            Farben::TextKontrast);
        const QImage leiste = fenster.menuBar()->grab().toImage();
        Messen("Menüleiste", Tintenkontrast(leiste, leiste.rect()), Farben::TextKontrast);
        QWidget* knopf = Werkzeuge(fenster)->widgetForAction(Knopf(fenster, "ToolItemHilfe"));
        const QImage hilfe = knopf->grab().toImage();
        // The lower part of the button: its caption "Hilfe" under the picture.
        const QRect beschriftung(0, hilfe.height() * 2 / 3, hilfe.width(), hilfe.height() / 3);
        Messen("Knopf Hilfe", Tintenkontrast(hilfe, beschriftung), Farben::TextKontrast);
    }
};

RAVIRIRERU_GUI_TEST_MAIN(TstKontrast)
#include "tst_kontrast.moc"
