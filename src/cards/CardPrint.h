#pragma once

#include "CardLayouts.h"

#include "printing/PagePainterSink.h"
#include "printing/PrintLayouts.h"

#include <QDate>
#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

namespace cnorda {

class CardView;
class Database;
struct Options;
struct PurchasePrintJob;

// The six screens that print a purchase card: the entry screens in their
// three layouts and the three viewers.
enum class CardScreen { Stock, ShStock, StockEx, StCard, ShStCard, StCardEx };

// One line of the card to print, as its screen holds it.
struct CardPrintLine
{
    QString code;
    QString name;
    double tp = 0;     // trade price (Short: the cost price)
    double qty = 0;
    double disc = 0;   // percent (Short entry screen: the margin)
    double net = 0;    // line net (viewers: the line total)
    double bonus = 0;
    double stax = 0;   // per unit
    QString batch;     // the line's own batch
    // For the page layouts of a card not saved yet.
    double stp = 0;
    double advTx = 0;
    double retail = 0;
    QString expiry;    // Batch Expiry: "MMM-yyyy"
};

// What the card print reads of the screen that asks.
struct CardPrintJob
{
    CardScreen screen = CardScreen::Stock;
    qint64 cardNo = 0;
    bool saved = false;      // saved, or a saved card reopened
    // The lines to print are the screen's, not the stored ones: a card not
    // saved yet, or a reopened card with changes not saved.
    bool screenLines = false;
    bool isReturn = false;   // the screen's return box
    QList<CardPrintLine> lines;
    // The heading values the dot-matrix styles print.
    QString cardNumber;      // the card-number label's caption
    QString supplier;        // the card's supplier text
    QDate date;              // the card's date (invalid: none)
    QString dateLabel;       // a viewer's date caption, as it shows it
    QString total;           // the card total's caption (T)
    // A card not saved yet: the supplier box, for the page layouts.
    QString supplierCode;
};

// The one card print of the six screens: dot-matrix text through this
// workstation's staging rows, or a page or thermal layout.
namespace CardPrint {

bool isViewer(CardScreen screen);

// The job of an entry screen's card ("&Print", F4): the lines and heading
// as the screen holds them; the date is the reopened card's, else today.
CardPrintJob fromEntry(const PurchasePrintJob &job, const QDate &today);
// The job of the card a viewer shows.
CardPrintJob fromViewer(const CardView &view);

// The card-number text a dot-matrix style prints for the screen.
QString cardNumberText(const CardPrintJob &job, int style);

// The page or thermal layout the options choose, with its arguments;
// none when nothing is to be printed.
struct LayoutChoice
{
    CardLayouts::Layout layout = CardLayouts::Layout::Card;
    PrintLayouts::Call call;
};
std::optional<LayoutChoice> layoutFor(const CardPrintJob &job, const Options &options);

enum class Outcome {
    Nothing,       // no lines, "Print Ready" declined, or no style of that number
    Printed,       // the text went to the port or the page printer
    Failed,        // staging or the port failed (said already)
    LayoutCalled,  // a page or thermal layout took it
    NotAvailable,  // the page or thermal layout is not set up (said already)
};
struct Result
{
    Outcome outcome = Outcome::Nothing;
    std::optional<LayoutChoice> layout;
    // A style drawn on the page printer: the page asked for and what was
    // drawn on it.
    QSizeF pageTwips;
    QList<PagePainterSink::Run> drawn;
};

Result print(const Database &db, const CardPrintJob &job);

inline constexpr const char *kPrintReadyTitle = "Print Ready";
QString printReadyText(int lines);

} // namespace CardPrint
} // namespace cnorda
