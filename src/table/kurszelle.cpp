#include "kurszelle.h"

#include "datenbestand.h"
#include "hilfsmittel.h"
#include "kursfenster.h"

#include <QStringList>

namespace {

const Kursfenster* FensterVon(const QTableWidget* tabelle)
{
    return tabelle ? qobject_cast<const Kursfenster*>(tabelle->window()) : nullptr;
}

QString Text(const QTableWidget* tabelle, int row, int column)
{
    const QTableWidgetItem* zelle = tabelle->item(row, column);
    return zelle ? zelle->text() : QString();
}

} // namespace

QString Kurszelle::Ort(const QTableWidget* tabelle, int row, int column)
{
    if (!tabelle)
        return {};
    const QTableWidgetItem* kopf = tabelle->horizontalHeaderItem(column);
    QString ort = kopf ? kopf->text() : QString();
    for (int c = 0; c < TabellenStruktur.ErsteSpalte && c < TabellenStruktur.Spalten.size(); ++c) {
        if (c != column
            && Hilfsmittel::GleichOhneGross(
                TabellenStruktur.Spalten.at(c).Ueberschrift, QStringLiteral("Name")))
            ort += QStringLiteral(", ") + Text(tabelle, row, c);
    }
    return ort;
}

QString Kurszelle::Merkmale(const QTableWidget* tabelle, int row, int column)
{
    const Kursfenster* fenster = FensterVon(tabelle);
    if (!fenster)
        return {};
    QStringList merkmale;
    if (fenster->IstDefizitZelle(row, column))
        merkmale << QStringLiteral("Defizit");
    const KursZeiger& kurs = fenster->AngezeigterKurs();
    if (kurs && kurs->KlausurSchueler.Enthalten(Text(tabelle, row, 0)))
        merkmale << QStringLiteral("schreibt Klausur");
    return merkmale.join(QStringLiteral(", "));
}

QVariant Kurszelle::data(int role) const
{
    if (role == Qt::AccessibleTextRole) {
        const QTableWidget* tabelle = tableWidget();
        QString wert = text();
        if (QTableWidgetItem::data(Qt::CheckStateRole).isValid())
            wert = checkState() == Qt::Checked ? QStringLiteral("ja") : QStringLiteral("nein");
        return Ort(tabelle, row(), column()) + QStringLiteral(": ") + wert;
    }
    if (role == Qt::AccessibleDescriptionRole)
        return Merkmale(tableWidget(), row(), column());
    return QTableWidgetItem::data(role);
}
