#pragma once

#include "ItemNotice.h"

#include <QString>

namespace cnorda {

class Database;

// Renaming an item code or a company code: the checks of the previous and
// the new code, and the rename itself, which carries the new code into every
// table that refers to it in one transaction, so a failure changes nothing.
class ItemCodeChange
{
public:
    explicit ItemCodeChange(const Database &db) : m_db(db) {}

    // Which box a refusal sends the focus back to.
    enum class Box { None, Previous, New };

    struct Check
    {
        bool ok = false;
        QString name;       // the item's or company's name when ok
        ItemNotice notice;  // the refusal when not ok
        Box focus = Box::None;
    };

    // The previous item code must name exactly one item.
    Check checkPreviousItem(const QString &code) const;
    // The new item code must name no item.
    Check checkNewItem(const QString &code) const;
    // Renames the item (both checks again first). ok with the message
    // "Item code changed." or the refusal or failure.
    Check renameItem(const QString &previous, const QString &next) const;

    // The previous company code must name exactly one company.
    Check checkPreviousCompany(const QString &code) const;
    // The new company code must name no company.
    Check checkNewCompany(const QString &code) const;
    // The question asked before a new company code is accepted (Yes default).
    static QString companyQuestion();
    // Renames the company with the name given (both codes checked again).
    // ok with no message, or the refusal or failure.
    Check renameCompany(const QString &previous, const QString &next, const QString &name) const;

    // The item tables that keep an item code, as (table, column).
    static QList<QPair<QString, QString>> itemCodeColumns();
    // The tables that keep a company code in Cmp, after Company itself.
    static QStringList companyCodeTables();

private:
    qint64 count(const QString &sql, const QVariant &code) const;

    const Database &m_db;
};

} // namespace cnorda
