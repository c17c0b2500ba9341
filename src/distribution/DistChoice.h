#pragma once

#include "DistControls.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace cnorda {

// What the launcher's controls hold at the moment a button runs, by the
// controls' names (Text1, Combo3, DTps, Check5, Option1, List1 ...), and
// which panels are shown. Every report command reads its inputs here.
struct DistChoice {
    QString item;              // the menu item that opened the launcher
    QVariantMap values;        // control name -> text, date, tick or ticked rows
    QSet<QString> shownPanels; // panel captions

    QString text(const QString &control) const { return values.value(control).toString(); }
    QDate date(const QString &control) const { return values.value(control).toDate(); }
    bool ticked(const QString &control) const { return values.value(control).toBool(); }
    QStringList rows(const QString &control) const { return values.value(control).toStringList(); }
    bool shown(const QString &panel) const { return shownPanels.contains(panel); }

    // The code at the start of a list entry ("12      Name" -> 12); 0 when none.
    qint64 code(const QString &control) const;
    // "LPT1 (Direct Print) non installed" is selected: text to the port.
    bool dotMatrix() const { return ticked(QLatin1String(DistControls::dotMatrix)); }
    // The period of the "Date" panel.
    QDate from() const { return date(QLatin1String(DistControls::from)); }
    QDate to() const { return date(QLatin1String(DistControls::to)); }
};

} // namespace cnorda
