#pragma once

#include "ItemNotice.h"

#include <QList>
#include <QString>

namespace cnorda {

class Database;

// The boxes of the item card as texts, the way the screen shows them.
struct ItemCardData
{
    QString code;        // Txt1 Itemcode
    QString name;        // Txt2 ItemName
    QString stock;       // Txt5 Stock (shown only)
    QString company;     // Combo1 "code     name"
    QString retail;      // Txt9
    QString compDisc;    // Txt10 CDisc
    QString tradePrice;  // Txt11
    QString discount;    // Txt16 Disc (shown only)
    QString bonusPrice;  // Txt12 BonP
    QString costPrice;   // Txt13 Perpr
    QString saleTax;     // Txt14 Stax
    QString salePrice;   // Txt15 STP
    QString group;       // Txt17 Grop
    QString pack;        // Text2 Pack
    bool advTax = false; // Check1 Advt

    bool operator==(const ItemCardData &) const = default;
};

// One item a find matched.
struct ItemMatch
{
    QString code;
    QString name;
    double tradePrice = 0;
    QString stock;      // the stored stock as shown
    ItemCardData card;  // every box filled from the item
};

// The item card of the item master editor: finding an item by code or by the
// beginning of its name, and writing the card back to the item.
class ItemCard
{
public:
    explicit ItemCard(const Database &db) : m_db(db) {}

    // The items whose name begins with the trimmed text or whose code is the
    // text, ordered by name; the item of that code is recounted first. Items
    // whose company is missing are never found. A blank text finds nothing.
    QList<ItemMatch> find(const QString &text) const;
    // One item by its exact code after recounting its stock (the pick list's
    // choice); an empty match (no code) when it is gone.
    ItemMatch take(const QString &code) const;

    // "Item with code X does not exist"
    static ItemNotice notFound(const QString &text);

    enum class Outcome { Nothing, Refused, Saved, Failed };
    struct SaveResult
    {
        Outcome outcome = Outcome::Nothing;
        ItemNotice notice;
    };
    // Writes the card to the item named in its code box, in one transaction
    // with the item's batch prices. loadedCode is the code of the item the
    // card was last filled from: a card not filled from the item in the code
    // box is refused, so one item's boxes never land on another.
    SaveResult save(const ItemCardData &card, const QString &loadedCode) const;

private:
    QList<ItemMatch> read(const QString &condition, const QVariantList &binds) const;

    const Database &m_db;
};

} // namespace cnorda
