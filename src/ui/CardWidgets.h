#pragma once

#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace cnorda::CardWidgets {

// A named box of the card screens; maxLength 0 leaves the default.
inline QLineEdit *box(const char *name, QWidget *parent, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// A named button; Enter on it while it has the focus presses it.
inline QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(true);
    return b;
}

// A named date box as the card and account screens show it ("05-Mar-2024",
// English month names whatever the machine's language), with a calendar.
inline QDateEdit *datePicker(const char *name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setLocale(QLocale(QLocale::English));
    d->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace cnorda::CardWidgets
