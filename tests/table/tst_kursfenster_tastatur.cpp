// The course window by keyboard alone: "Sichern" (Ctrl+S), the "W" box (Ctrl+W), rows selected
// with Shift+arrows for copying, columns moved and widened from the "Kurs" menu's keys.

#include "aufzeichnendeplattform.h"
#include "fenstertest.h"
#include "guitest.h"
#include "kurstabelle.h"
#include "kurstabellentest.h"
#include "menue.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTest>

using namespace Kurstabellentest;

namespace {

// The rows the table has selected, in order.
QList<int> GewaehlteZeilen(const Kursfenster& f)
{
    QList<int> zeilen;
    for (const QModelIndex& i : f.meineTabelle()->selectionModel()->selectedRows())
        zeilen.append(i.row());
    std::sort(zeilen.begin(), zeilen.end());
    return zeilen;
}

// A key as the teacher presses it: to the widget that has the keyboard, shortcuts included.
void Druecke(Qt::Key taste, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget* fokus = QApplication::focusWidget();
    QVERIFY(fokus);
    QTest::keyClick(fokus, taste, mod);
}

} // namespace

class TestKursfensterTastatur : public Kursfenstertest {
    Q_OBJECT

private:
    QString pfad;

    QPointer<Kursfenster> Oeffne(bool warnung = true)
    {
        pfad = Anlegen(ordner.path(), Kurslistenbauer().Warnung(warnung).Bauen());
        if (pfad.isEmpty())
            return nullptr;
        QPointer<Kursfenster> f = Kurstabellentest::Oeffnen(QStringLiteral("M"));
        f->activateWindow();
        if (!QTest::qWaitForWindowActive(f))
            return nullptr;
        return f;
    }

private slots:
    void sichern_data()
    {
        QTest::addColumn<bool>("tippen");
        QTest::addColumn<bool>("menue");
        QTest::newRow("Strg+S nach einer Eingabe") << true << false;
        QTest::newRow("Menüpunkt Sichern nach einer Eingabe") << true << true;
        QTest::newRow("Strg+S ohne Eingabe") << false << false;
    }
    void sichern()
    {
        QFETCH(bool, tippen);
        QFETCH(bool, menue);
        QPointer<Kursfenster> f = Oeffne();
        QVERIFY(f);
        const int note = Spalte(QStringLiteral("Note"));
        f->AktiviereEditZelle(2, note);
        if (tippen)
            Tippen(*f, QStringLiteral("11"));
        if (menue)
            Menue::Instanz().Eintrag(QStringLiteral("KursSichern"))->trigger();
        else
            Druecke(Qt::Key_S, Qt::ControlModifier);
        if (tippen) {
            // The typed value is checked, saved into the file, and the window closes.
            QTRY_VERIFY(!f || !f->isVisible());
            QCOMPARE(Kurstabellentest::Kurs(QStringLiteral("M"))->geaendert, true);
            Datenbestand gelesen;
            Spaltenstruktur struktur;
            QVERIFY(Lesen(pfad, gelesen, struktur));
            const SchuelerKursZeiger zeile
                = gelesen.alleSchuelerKurse.Zeigen(QStringLiteral("M"), 13);
            QVERIFY(zeile);
            QCOMPARE(zeile->Eintraege.ZeigeKursEintrag(0).datum, QStringLiteral("11"));
        } else {
            // Nothing to save: the window stays as it was.
            QVERIFY(f && f->isVisible());
            QVERIFY(!Kurstabellentest::Kurs(QStringLiteral("M"))->geaendert);
        }
        QCOMPARE(plattform.pieps, 0);
    }

    void warnung_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("umgeschaltet");
        QTest::newRow("gültiger Wert im Feld") << QStringLiteral("9") << true;
        QTest::newRow("abgelehnter Wert im Feld") << QStringLiteral("16") << false;
    }
    void warnung()
    {
        QFETCH(QString, text);
        QFETCH(bool, umgeschaltet);
        QPointer<Kursfenster> f = Oeffne();
        QVERIFY(f);
        const int note = Spalte(QStringLiteral("Note"));
        f->AktiviereEditZelle(0, note);
        QVERIFY(!Gewarnt(*f, 0));
        Tippen(*f, text);
        Druecke(Qt::Key_W, Qt::ControlModifier);
        // As a press on the box: the open cell checked first; the editor stays on its cell.
        QCOMPARE(Gewarnt(*f, 0), umgeschaltet);
        QCOMPARE(EditorZelle(*f), QPoint(note, 0));
        QCOMPARE(plattform.pieps, umgeschaltet ? 0 : 1);
        QCOMPARE(f->LokalGeaendert(), umgeschaltet);
        if (umgeschaltet) {
            Druecke(Qt::Key_W, Qt::ControlModifier);
            QVERIFY(!Gewarnt(*f, 0));
        }
    }

    void warnungNurMitSpalte()
    {
        QPointer<Kursfenster> f = Oeffne(false);
        QVERIFY(f);
        Menue::Instanz().AktivierungAktualisieren();
        QVERIFY(!Menue::Instanz().Eintrag(QStringLiteral("KursWarnung"))->isEnabled());
        QVERIFY(Menue::Instanz().Eintrag(QStringLiteral("KursSichern"))->isEnabled());
    }

    void zeilenMarkieren()
    {
        QPointer<Kursfenster> f = Oeffne();
        QVERIFY(f);
        const int note = Spalte(QStringLiteral("Note"));
        f->AktiviereEditZelle(1, note);
        Tippen(*f, QStringLiteral("8"));
        Druecke(Qt::Key_Down, Qt::ShiftModifier);
        // The typed value is stored; the rows 1 and 2 are selected from the name column.
        QCOMPARE(Gespeichert(*f, 1, QStringLiteral("Note")), QStringLiteral("8"));
        QVERIFY(!Editor(*f));
        QCOMPARE(QApplication::focusWidget(), f->meineTabelle());
        QCOMPARE(GewaehlteZeilen(*f), (QList<int> { 1, 2 }));
        QCOMPARE(f->meineTabelle()->currentIndex().column(), 3); // "Name" after "A"
        QCOMPARE(f->meineTabelle()->currentIndex().row(), 2);
        Druecke(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(GewaehlteZeilen(*f), (QList<int> { 1, 2, 3 }));
        Druecke(Qt::Key_Up, Qt::ShiftModifier);
        QCOMPARE(GewaehlteZeilen(*f), (QList<int> { 1, 2 }));
        // Ctrl+C copies the selected rows.
        QGuiApplication::clipboard()->clear();
        Druecke(Qt::Key_C, Qt::ControlModifier);
        const QStringList zeilen
            = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(zeilen.size(), 2);
        QVERIFY(zeilen.at(0).contains(QStringLiteral("Brandt")));
        QVERIFY(zeilen.at(1).contains(QStringLiteral("Cordes")));
        // Return goes back into the cell of the row.
        Druecke(Qt::Key_Return);
        QVERIFY(Editor(*f));
        QCOMPARE(EditorZelle(*f).x(), note);
    }

    void zeilenMarkierenAbgelehnt()
    {
        QPointer<Kursfenster> f = Oeffne();
        QVERIFY(f);
        const int note = Spalte(QStringLiteral("Note"));
        f->AktiviereEditZelle(1, note);
        Tippen(*f, QStringLiteral("16"));
        Druecke(Qt::Key_Down, Qt::ShiftModifier);
        // A refused value keeps the editor on its cell: nothing is selected.
        QCOMPARE(plattform.pieps, 1);
        QCOMPARE(EditorZelle(*f), QPoint(note, 1));
        QVERIFY(GewaehlteZeilen(*f).isEmpty());
    }

    void spalteVerschieben_data()
    {
        QTest::addColumn<int>("eintrag"); // the active column as entry index
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("ziel"); // entry index afterwards, -1: does not move
        QTest::newRow("nach rechts") << 1 << int(Qt::Key_PageDown) << 2;
        QTest::newRow("nach links") << 1 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("erste nicht weiter links") << 0 << int(Qt::Key_PageUp) << -1;
        QTest::newRow("letzte nicht weiter rechts") << 5 << int(Qt::Key_PageDown) << -1;
    }
    void spalteVerschieben()
    {
        QFETCH(int, eintrag);
        QFETCH(int, taste);
        QFETCH(int, ziel);
        QPointer<Kursfenster> f = Oeffne();
        QVERIFY(f);
        const int erste = int(TabellenStruktur.ErsteSpalte);
        const QString kopf = TabellenStruktur.Spalten.at(erste + eintrag).Ueberschrift;
        f->AktiviereEditZelle(1, erste + eintrag);
        Tippen(*f, QStringLiteral("7"));
        Druecke(Qt::Key(taste), Qt::ControlModifier | Qt::ShiftModifier);
        const int neu = erste + (ziel < 0 ? eintrag : ziel);
        // The column, its heading and the open editor with its text move together.
        QCOMPARE(TabellenStruktur.Spalten.at(neu).Ueberschrift, kopf);
        QCOMPARE(f->meineTabelle()->horizontalHeaderItem(neu)->text(), kopf);
        QCOMPARE(EditorZelle(*f), QPoint(neu, 1));
        QCOMPARE(Editor(*f)->text(), QStringLiteral("7"));
        QCOMPARE(plattform.pieps, ziel < 0 ? 1 : 0);
    }

    void breite_data()
    {
        QTest::addColumn<int>("taste");
        QTest::addColumn<int>("mal");
        QTest::addColumn<int>("aenderung");
        QTest::newRow("breiter") << int(Qt::Key_Right) << 1 << 10;
        QTest::newRow("zweimal breiter") << int(Qt::Key_Right) << 2 << 20;
        QTest::newRow("schmaler") << int(Qt::Key_Left) << 1 << -10;
        // Never below 10 pixels.
        QTest::newRow("nicht unter 10") << int(Qt::Key_Left) << 8 << -50;
    }
    void breite()
    {
        QFETCH(int, taste);
        QFETCH(int, mal);
        QFETCH(int, aenderung);
        QPointer<Kursfenster> f = Oeffne();
        QVERIFY(f);
        const int note = Spalte(QStringLiteral("Note"));
        const qint64 vorher = TabellenStruktur.Spalten.at(note).Breite;
        QCOMPARE(vorher, 60);
        f->AktiviereEditZelle(0, note);
        for (int i = 0; i < mal; ++i)
            Druecke(Qt::Key(taste), Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(TabellenStruktur.Spalten.at(note).Breite, vorher + aenderung);
        QCOMPARE(f->meineTabelle()->columnWidth(note), int(vorher + aenderung));
        QVERIFY(Daten.wurdeGeaendert());
        QCOMPARE(EditorZelle(*f), QPoint(note, 0));
    }
};

RAVIRIRERU_GUI_TEST_MAIN(TestKursfensterTastatur)
#include "tst_kursfenster_tastatur.moc"
