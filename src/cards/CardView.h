#pragma once

#include "purchase/PurchaseLayout.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace cnorda {

class Database;

// The columns of a viewer line (CardLines), all held as text.
namespace ViewCol {
inline constexpr int Code = 0;
inline constexpr int Name = 1;
inline constexpr int TP = 2;        // Short: the unit cost (Per)
inline constexpr int Qty = 3;
inline constexpr int Disc = 4;
inline constexpr int Total = 5;
inline constexpr int Bonus = 6;
inline constexpr int SalePrice = 7; // Batch Expiry: the expiry month "MMM-yyyy"
inline constexpr int CDisc = 8;
inline constexpr int Retail = 9;
inline constexpr int CardNo = 10;
inline constexpr int Batch = 11;
inline constexpr int Party = 12;
inline constexpr int Stax = 13;
inline constexpr int Company = 14;
inline constexpr int AdvTax = 15;
inline constexpr int Count = 16;
} // namespace ViewCol

// What a purchase card viewer (StCard, ShStCard, StCardEx) shows, without
// widgets: the card or return of one number with its lines, the labels and
// totals, the twelve-row window over the lines and the cursor in it. The
// screen passes the keys on and draws what this holds.
class CardView
{
public:
    static constexpr int kVisible = 12;
    static constexpr int kMaxLines = 500;

    explicit CardView(PurchaseLayout layout);

    PurchaseLayout layout() const { return m_layout; }
    // The return box: loads and searches use the purchase returns.
    bool returns() const { return m_returns; }
    void setReturns(bool on) { m_returns = on; }

    // The opening: the newest purchase card.
    void open(const Database &db);
    // ShowCard: the card (or return) numbered cardNo() into the lines, the
    // labels and the totals. Adds to the totals: clearCard() comes first.
    void showCard(const Database &db);
    // ClearCard: no lines, no totals, empty labels but the supplier's and
    // the advance-tax and grand-total labels.
    void clearCard();

    // True when a text is a number as the card-number box takes it.
    static bool readsAsNumber(const QString &text);
    // Enter in the card-number box: the card of that number (rounded to a
    // whole number, halves to even). False when the text is no number; a
    // number that does not fit a card number shows nothing.
    bool enter(const Database &db, const QString &text);

    // The next / previous existing number (Down / Up in the card-number box).
    enum class Step {
        Nothing,  // already at the end: nothing changed
        Shown,    // a card was found and shown
        Cleared,  // none was left: the screen stays cleared
    };
    Step next(const Database &db);
    Step previous(const Database &db);
    // The Short viewer's date picker: the lowest-numbered card (or return)
    // of the day; false when the day has none (the screen stays cleared).
    bool showDay(const Database &db, const QDate &day);

    // The cursor in the grid (Down / Up in a code box). False when it does
    // not move. A move past the window scrolls it (scrolled() tells).
    bool moveDown(const Database &db);
    bool moveUp(const Database &db);
    // The cursor's line shows its card number and its company.
    void cursorShown(const Database &db);
    // ShowCompany: the supplier label shows the company of that line.
    void showCompany(const Database &db, int line);

    int lineCount() const { return m_lineCount; }
    int curRow() const { return m_curRow; }
    int curBox() const { return m_curBox; }
    // The first line the window shows.
    int firstShown() const { return m_curRow - m_curBox; }
    QString cell(int line, int column) const;
    // The cells a visible row shows (empty texts below the last line).
    QStringList visibleRow(int visible) const;

    qint64 cardNo() const { return m_cardNo; }
    qint64 topCardNo() const { return m_topCardNo; }
    double itemsTotal() const { return m_itemsTotal; }
    double advTaxTotal() const { return m_advTaxTotal; }

    // The labels.
    QString dateLabel() const { return m_dateLabel; }       // Label14
    QString cardNoLabel() const { return m_cardNoLabel; }   // Label2 (Batch Expiry: Label16)
    QString supplierLabel() const { return m_supplierLabel; } // Label1
    QString lineCountLabel() const { return m_lineCountLabel; } // Label13
    QString totalLabel() const { return m_totalLabel; }     // Label12
    QString advTaxLabel() const { return m_advTaxLabel; }   // Label4
    QString grandTotalLabel() const { return m_grandTotalLabel; } // Label7

    // The card as loaded, whatever the labels show since: its date and its
    // supplier (the supplier label shows a line's company once the cursor
    // is in the grid).
    QDate cardDate() const { return m_cardDate; }
    QString cardSupplier() const { return m_cardSupplier; }

    // The entry screen that edits this layout's cards.
    static QString entryScreen(PurchaseLayout layout);
    // The viewer's screen key.
    static QString screenKey(PurchaseLayout layout);

    static constexpr const char *kUnknownCompany = "Code : 000   Name : Unknown";

private:
    QString &at(int line, int column);
    void fillLine(int line, const QVariantList &row);
    void showCardNumber();
    QString headerTable() const;
    QString linesTable() const;

    PurchaseLayout m_layout;
    bool m_returns = false;
    std::vector<QString> m_lines;
    int m_lineCount = 0;
    int m_curRow = 0;
    int m_curBox = 0;
    bool m_firstDisplay = true; // retail shown as "0.00" until the window scrolls
    qint64 m_cardNo = 0;
    qint64 m_topCardNo = 0;
    double m_itemsTotal = 0;
    double m_advTaxTotal = 0;
    QDate m_cardDate;
    QString m_cardSupplier;
    QString m_dateLabel, m_cardNoLabel, m_supplierLabel, m_lineCountLabel, m_totalLabel, m_advTaxLabel,
        m_grandTotalLabel;
};

} // namespace cnorda
