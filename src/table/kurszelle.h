#pragma once

#include <QTableWidgetItem>

// A cell of the grade table. To a screen reader it says where it is and what it holds: its
// column's heading, the student and the value ("Note, Brandt, Ben: 3"), and in its description
// what the table shows by its look alone ("Defizit", "schreibt Klausur"). Worked out only when
// asked for, so that filling and painting the table cost nothing more.
class Kurszelle : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    explicit Kurszelle(const QTableWidgetItem& vorlage)
        : QTableWidgetItem(vorlage)
    {
    }

    QVariant data(int role) const override;
    QTableWidgetItem* clone() const override { return new Kurszelle(*this); }

    // "Note, Brandt, Ben": the heading of the column and the student of the row.
    static QString Ort(const QTableWidget* tabelle, int row, int column);
    // "Defizit", "schreibt Klausur" (joined with ", "), empty when the cell shows neither.
    static QString Merkmale(const QTableWidget* tabelle, int row, int column);
};
