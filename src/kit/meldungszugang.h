#pragma once

#include <QAccessibleWidget>

// What a screen reader learns of a label that reports something the teacher must hear at once
// (a refused value's reason, a login hint): an alert, named by its text, so that a screen
// reader speaks it as soon as it shows. A label becomes one with Meldungszugang::Markieren.
class Meldungszugang : public QAccessibleWidget {
public:
    explicit Meldungszugang(QWidget* label);

    QString text(QAccessible::Text art) const override;

    // Marks the label as such a report (before it is first shown).
    static void Markieren(QWidget* label);
    // Tells assistive technology that the label's report is new (shown or changed).
    static void Melden(QWidget* label);
};
