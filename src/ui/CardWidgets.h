#pragma once

#include <QLineEdit>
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

} // namespace cnorda::CardWidgets
