// What the model asks of the operating system, on every system the program is built for: the
// same test runs on Linux and, built for Windows, under Wine.

#include "betriebssystem.h"
#include "dateihelfer.h"
#include "dateistand.h"
#include "sicheresschreiben.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestBetriebssystem : public QObject {
    Q_OBJECT

private slots:
    // Every test in a folder of its own.
    void init()
    {
        zOrdner = std::make_unique<QTemporaryDir>();
        QVERIFY(zOrdner->isValid());
    }

    void sichernErsetztUndLaesstNichtsZurueck_data();
    void sichernErsetztUndLaesstNichtsZurueck();
    void nieErsetzenLaesstDieAlteDatei();
    void schreibgeschuetzteDateiBleibt();
    void langerPfad();
    void sperreSchliesstEinenZweitenAus();
    void anhaengenUndKuerzen();
    void merkmaleErkennenEineNeueDatei();
    void laufenderUndBeendeterProzess();
    void aufraeumenNimmtNurVerwaisteDateien();
    void grundIstDeutsch_data();
    void grundIstDeutsch();

private:
    QString Pfad(const QString& name) const { return zOrdner->filePath(name); }
    // Everything in the folder, hidden files too.
    QStringList Inhalt() const
    {
        return QDir(zOrdner->path())
            .entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<QTemporaryDir> zOrdner;
};

void TestBetriebssystem::sichernErsetztUndLaesstNichtsZurueck_data()
{
    QTest::addColumn<QByteArray>("vorher");
    QTest::addColumn<QByteArray>("nachher");
    QTest::newRow("neue Datei") << QByteArray() << QByteArray("neu");
    QTest::newRow("ersetzt") << QByteArray("alt, länger als neu") << QByteArray("neu");
    QTest::newRow("leer") << QByteArray("alt") << QByteArray();
    QTest::newRow("groß") << QByteArray("alt") << QByteArray(3 * 1024 * 1024, 'x');
}

void TestBetriebssystem::sichernErsetztUndLaesstNichtsZurueck()
{
    QFETCH(QByteArray, vorher);
    QFETCH(QByteArray, nachher);
    const QString datei = Pfad(QStringLiteral("Kurs.zln"));
    if (!vorher.isEmpty())
        QVERIFY(Dateihelfer::Schreiben(datei, vorher));
    const SicheresSchreiben::Ergebnis e = SicheresSchreiben::Schreiben(datei, nachher);
    QVERIFY2(e.ok, qPrintable(e.grund));
    QCOMPARE(Dateihelfer::Inhalt(datei), nachher);
    QCOMPARE(Inhalt(), QStringList { QStringLiteral("Kurs.zln") });
}

void TestBetriebssystem::nieErsetzenLaesstDieAlteDatei()
{
    const QString datei = Pfad(QStringLiteral("Sicherung.zln"));
    QVERIFY(Dateihelfer::Schreiben(datei, "alt"));
    const SicheresSchreiben::Ergebnis e
        = SicheresSchreiben::Schreiben(datei, "neu", QString(), SicheresSchreiben::Ersetzen::Nie);
    QVERIFY(!e.ok);
    QCOMPARE(e.fehlernummer, EEXIST);
    QCOMPARE(Dateihelfer::Inhalt(datei), QByteArray("alt"));
    QCOMPARE(Inhalt(), QStringList { QStringLiteral("Sicherung.zln") });
}

void TestBetriebssystem::schreibgeschuetzteDateiBleibt()
{
    const QString datei = Pfad(QStringLiteral("Kurs.zln"));
    QVERIFY(Dateihelfer::Schreiben(datei, "alt"));
    QVERIFY(QFile::setPermissions(datei, QFile::ReadOwner | QFile::ReadUser));
    if (QFileInfo(datei).isWritable())
        QSKIP("Dieser Benutzer darf auch schreibgeschützte Dateien schreiben (root).");
    const SicheresSchreiben::Ergebnis e = SicheresSchreiben::Schreiben(datei, "neu");
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!e.ok);
    QCOMPARE(e.fehlernummer, EACCES);
    QVERIFY2(e.grund.startsWith(QStringLiteral("Keine Schreibrechte für „")), qPrintable(e.grund));
    QCOMPARE(Dateihelfer::Inhalt(datei), QByteArray("alt"));
    QCOMPARE(Inhalt(), QStringList { QStringLiteral("Kurs.zln") });
}

// Windows' old limit of 260 characters for a path does not hold for the program's files.
void TestBetriebssystem::langerPfad()
{
    QString ordner = zOrdner->path();
    while (ordner.size() < 300)
        ordner += QStringLiteral("/Halbjahr-2026-27-Leistungskurse");
    QVERIFY(QDir().mkpath(ordner));
    const QString datei = ordner + QStringLiteral("/Kurs.zln");
    for (const QByteArray& inhalt : { QByteArray("erste"), QByteArray("zweite Fassung") }) {
        const SicheresSchreiben::Ergebnis e = SicheresSchreiben::Schreiben(datei, inhalt);
        QVERIFY2(e.ok, qPrintable(e.grund));
        QCOMPARE(Dateihelfer::Inhalt(datei), inhalt);
    }
    Betriebssystem::Merkmale m;
    QVERIFY(Betriebssystem::MerkmaleVon(datei, m));
    QCOMPARE(m.groesse, qint64(14));
    QCOMPARE(Betriebssystem::Schreibbar(datei), 0);
    QCOMPARE(Betriebssystem::Schreibbar(ordner), 0);
}

void TestBetriebssystem::sperreSchliesstEinenZweitenAus()
{
    const QString datei = Pfad(QStringLiteral("journal"));
    int fehler = -1;
    const int erster
        = Betriebssystem::Oeffnen(datei, Betriebssystem::Art::AnhaengenOderNeu, fehler);
    QVERIFY2(erster >= 0, qPrintable(SicheresSchreiben::Grund(fehler, datei)));
    const int zweiter = Betriebssystem::Oeffnen(datei, Betriebssystem::Art::Anhaengen, fehler);
    QVERIFY(zweiter >= 0);
    QVERIFY(Betriebssystem::Sperren(erster));
    QVERIFY(!Betriebssystem::Sperren(zweiter));
    Betriebssystem::Entsperren(erster);
    QVERIFY(Betriebssystem::Sperren(zweiter));
    Betriebssystem::Schliessen(zweiter);
    // Closing ends the lock too.
    QVERIFY(Betriebssystem::Sperren(erster));
    Betriebssystem::Schliessen(erster);
}

void TestBetriebssystem::anhaengenUndKuerzen()
{
    const QString datei = Pfad(QStringLiteral("journal"));
    int fehler = -1;
    QCOMPARE(Betriebssystem::Oeffnen(datei, Betriebssystem::Art::Anhaengen, fehler), -1);
    QCOMPARE(fehler, ENOENT);
    int fd = Betriebssystem::Oeffnen(datei, Betriebssystem::Art::AnhaengenOderNeu, fehler);
    QVERIFY(fd >= 0);
    QCOMPARE(Betriebssystem::Schreiben(fd, "Kopf|Satz1|"), 0);
    QCOMPARE(Betriebssystem::Kuerzen(fd, 5), 0);
    QCOMPARE(Betriebssystem::Schreiben(fd, "Satz2|"), 0);
    QCOMPARE(Betriebssystem::Synchronisieren(fd), 0);
    // A copy syncs the same file (as the journal's sync on another thread does).
    const int kopie = Betriebssystem::Kopie(fd);
    QVERIFY(kopie >= 0);
    QCOMPARE(Betriebssystem::Synchronisieren(kopie), 0);
    Betriebssystem::Schliessen(kopie);
    QCOMPARE(Betriebssystem::Groesse(fd), qint64(11));
    Betriebssystem::Schliessen(fd);
    QCOMPARE(Dateihelfer::Inhalt(datei), QByteArray("Kopf|Satz2|"));

    fd = Betriebssystem::Oeffnen(datei, Betriebssystem::Art::NeuOderLeeren, fehler);
    QVERIFY(fd >= 0);
    Betriebssystem::Schliessen(fd);
    QCOMPARE(Dateihelfer::Inhalt(datei), QByteArray());
    QCOMPARE(Betriebssystem::Oeffnen(zOrdner->path(), Betriebssystem::Art::Anhaengen, fehler), -1);
}

void TestBetriebssystem::merkmaleErkennenEineNeueDatei()
{
    const QString datei = Pfad(QStringLiteral("Kurs.zln"));
    QVERIFY(SicheresSchreiben::Schreiben(datei, "alt").ok);
    Betriebssystem::Merkmale vorher, gleich, nachher;
    QVERIFY(Betriebssystem::MerkmaleVon(datei, vorher));
    QVERIFY(Betriebssystem::MerkmaleVon(datei, gleich));
    QCOMPARE(gleich, vorher);
    QCOMPARE(vorher.groesse, qint64(3));
    // Another program puts a new file of the same size in its place.
    QVERIFY(SicheresSchreiben::Schreiben(datei, "neu").ok);
    QVERIFY(Betriebssystem::MerkmaleVon(datei, nachher));
    QVERIFY(nachher != vorher);
    QVERIFY(!Betriebssystem::MerkmaleVon(zOrdner->path(), nachher));
    QVERIFY(!Betriebssystem::MerkmaleVon(Pfad(QStringLiteral("fehlt")), nachher));

    const Dateistand stand = Dateistand::Von(datei, "neu");
    QVERIFY(!stand.Geaendert(datei));
    QVERIFY(Dateihelfer::Schreiben(datei, "anders"));
    QVERIFY(stand.Geaendert(datei));
}

void TestBetriebssystem::laufenderUndBeendeterProzess()
{
    QVERIFY(Betriebssystem::ProzessLaeuft(Betriebssystem::Prozess()));
    QProcess kind;
    kind.start(QCoreApplication::applicationFilePath(), { QStringLiteral("-functions") });
    QVERIFY(kind.waitForStarted());
    const qint64 nummer = kind.processId();
    QVERIFY(kind.waitForFinished());
    QVERIFY(!Betriebssystem::ProzessLaeuft(nummer));
}

void TestBetriebssystem::aufraeumenNimmtNurVerwaisteDateien()
{
    const QString datei = Pfad(QStringLiteral("Kurs.zln"));
    QVERIFY(Dateihelfer::Schreiben(datei, "alt"));
    QProcess kind;
    kind.start(QCoreApplication::applicationFilePath(), { QStringLiteral("-functions") });
    QVERIFY(kind.waitForStarted());
    const qint64 tot = kind.processId();
    QVERIFY(kind.waitForFinished());
    const QString verwaist = SicheresSchreiben::Temporaerdatei(datei, tot);
    const QString eigene = SicheresSchreiben::Temporaerdatei(datei, Betriebssystem::Prozess());
    const QString fremd = Pfad(QStringLiteral(".Kurs.zln.andere.tmp"));
    for (const QString& p : { verwaist, eigene, fremd })
        QVERIFY(Dateihelfer::Schreiben(p, "Noten"));
    QCOMPARE(SicheresSchreiben::Aufraeumen(datei), 1);
    QVERIFY(!QFileInfo::exists(verwaist));
    QVERIFY(QFileInfo::exists(eigene));
    QVERIFY(QFileInfo::exists(fremd));
}

void TestBetriebssystem::grundIstDeutsch_data()
{
    QTest::addColumn<int>("nummer");
    QTest::addColumn<QString>("anfang");
    QTest::newRow("voll") << ENOSPC << QStringLiteral("Der Datenträger ist voll.");
    QTest::newRow("Kontingent") << EDQUOT << QStringLiteral("Der Speicherplatz, der Ihnen");
    QTest::newRow("Rechte") << EACCES << QStringLiteral("Keine Schreibrechte für „");
    QTest::newRow("belegt") << EBUSY << QStringLiteral("„");
    QTest::newRow("zu lang") << ENAMETOOLONG << QStringLiteral("Der Name „");
    QTest::newRow("fehlt") << ENOENT << QStringLiteral("Den Ordner „");
}

void TestBetriebssystem::grundIstDeutsch()
{
    QFETCH(int, nummer);
    QFETCH(QString, anfang);
    const QString grund = SicheresSchreiben::Grund(nummer, Pfad(QStringLiteral("Kurs.zln")));
    QVERIFY2(grund.startsWith(anfang), qPrintable(grund));
    if (nummer == EBUSY)
        QVERIFY2(grund.contains(QStringLiteral("in einem anderen Programm geöffnet")),
            qPrintable(grund));
}

QTEST_GUILESS_MAIN(TestBetriebssystem)
#include "tst_betriebssystem.moc"
