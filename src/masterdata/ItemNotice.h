#pragma once

#include "platform/Dialogs.h"

#include <QString>

namespace cnorda {

// A message the item editor's logic hands to its screen: the exact text,
// title and icon to show. An empty notice shows nothing.
struct ItemNotice
{
    QString text;
    QString title;
    Dialogs::Icon icon = Dialogs::Icon::None;

    bool isEmpty() const { return text.isEmpty() && title.isEmpty(); }
    void show() const
    {
        if (!isEmpty())
            dialogs().message(text, title, icon);
    }

    static ItemNotice error(const QString &text, const QString &title)
    {
        return {text, title, Dialogs::Icon::Critical};
    }
    static ItemNotice warning(const QString &text, const QString &title)
    {
        return {text, title, Dialogs::Icon::Warning};
    }
    static ItemNotice info(const QString &text, const QString &title)
    {
        return {text, title, Dialogs::Icon::Information};
    }
};

} // namespace cnorda
