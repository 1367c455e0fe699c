#include "meldungszugang.h"

#include <QLabel>

namespace {

const char* const Merkmal = "ravirireruMeldung";

QAccessibleInterface* Fabrik(const QString&, QObject* objekt)
{
    auto* label = qobject_cast<QLabel*>(objekt);
    if (label && label->property(Merkmal).toBool())
        return new Meldungszugang(label);
    return nullptr;
}

} // namespace

Meldungszugang::Meldungszugang(QWidget* label)
    : QAccessibleWidget(label, QAccessible::AlertMessage)
{
}

QString Meldungszugang::text(QAccessible::Text art) const
{
    if (art == QAccessible::Name)
        if (const auto* label = qobject_cast<const QLabel*>(widget()))
            return label->text().trimmed();
    return QAccessibleWidget::text(art);
}

void Meldungszugang::Markieren(QWidget* label)
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(&Fabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
    label->setProperty(Merkmal, true);
    // An interface made before (the label was created and filled with the bridge on) goes:
    // the next question gets the alert.
    QAccessibleInterface* alt = QAccessible::queryAccessibleInterface(label);
    if (alt && alt->role() != QAccessible::AlertMessage)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(alt));
}

void Meldungszugang::Melden(QWidget* label)
{
    QAccessibleEvent meldung(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&meldung);
    QAccessibleEvent name(label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
}
