/*
 * Turns the card an entry screen or a viewer holds into a CardPrintJob and sends it to the kind of
 * printer the options name. fromEntry() and fromViewer() build the job, so print() works on the
 * same fields whichever screen asks. On the dot-matrix path the lines are staged through the
 * database first, and the rows that come back go either to the port as bytes or onto a drawn page.
 * On the other path layoutFor() picks a page or thermal layout with its arguments, and CardLayouts
 * runs it.
 */
#include "CardPrint.h"
#include "CardDotStyles.h"
#include "CardPageStyles.h"
#include "CardView.h"

#include "core/BusinessInfo.h"
#include "core/Database.h"
#include "core/DbError.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/RawPrinter.h"
#include "platform/Workstation.h"
#include "printing/InvoicePrint.h"
#include "printing/PageLayouts.h"
#include "printing/PageOutput.h"
#include "printing/PrintStaging.h"
#include "printing/TextPrinter.h"
#include "purchase/PurchasePrinting.h"

#include <QDebug>

namespace cnorda::CardPrint {

namespace {

using Layout = CardLayouts::Layout;

CardScreen entryScreenOf(PurchaseLayout layout)
{
    switch (layout) {
    case PurchaseLayout::Detailed: return CardScreen::Stock;
    case PurchaseLayout::Short: return CardScreen::ShStock;
    case PurchaseLayout::BatchExpiry: break;
    }
    return CardScreen::StockEx;
}

CardScreen viewerOf(PurchaseLayout layout)
{
    switch (layout) {
    case PurchaseLayout::Detailed: return CardScreen::StCard;
    case PurchaseLayout::Short: return CardScreen::ShStCard;
    case PurchaseLayout::BatchExpiry: break;
    }
    return CardScreen::StCardEx;
}

// The screens that ask before a dot-matrix print.
bool asksFirst(CardScreen screen)
{
    return screen == CardScreen::StockEx || isViewer(screen);
}

// Copies the lines in screen order into the form PrintStaging takes; stp and expiry are not handed
// over.
QList<PrintLine> stagedLines(const CardPrintJob &job)
{
    QList<PrintLine> out;
    for (const CardPrintLine &l : job.lines) {
        PrintLine p;
        p.code = l.code;
        p.name = l.name;
        p.qty = l.qty;
        p.bonus = l.bonus;
        p.price = l.tp;
        p.net = l.net;
        p.disc = l.disc;
        p.stax = l.stax;
        p.retail = l.retail;
        p.batch = l.batch;
        p.advTx = l.advTx;
        out.append(p);
    }
    return out;
}

// The screen's own supplier and lines, for a card not saved yet.
AskingScreen askerOf(const CardPrintJob &job)
{
    AskingScreen a;
    a.supplierCode = job.supplierCode;
    a.supplierName = job.supplier;
    for (int i = 0; i < job.lines.size(); ++i) {
        const CardPrintLine &l = job.lines.at(i);
        CardLineToPrint c;
        c.sn = i;
        c.code = l.code;
        c.name = l.name;
        c.stock = l.qty;
        c.bon = l.bonus;
        c.tp = l.tp;
        c.stp = l.stp;
        c.disc = l.disc;
        c.stax = l.stax;
        c.advTx = l.advTx;
        c.net = l.net;
        c.retail = l.retail;
        c.batch = l.batch;
        c.expiry = l.expiry;
        a.cardLines.append(c);
    }
    return a;
}

void say(const QString &text, const QString &title)
{
    dialogs().message(text, title, Dialogs::Icon::Critical);
}

// The technical reason goes to the log alone; the user gets the same fixed text for every failure
// reported here.
void printerError(const QString &reason)
{
    qWarning().noquote() << "Card print failed:" << reason;
    say(QString::fromLatin1(InvoicePrint::kPrinterErrorText), QString::fromLatin1(InvoicePrint::kPrinterErrorTitle));
}

void notAvailable(const QString &function)
{
    dialogs().message(InvoicePrint::notAvailableText(function), QString::fromLatin1(InvoicePrint::kNotAvailableTitle),
                      Dialogs::Icon::Information);
}

// Styles 2 and 6 on the current printer, on a page sized by the line count.
void printOnPage(int style, CardDotText &text, Result &r)
{
    // A reference into the live settings, not a copy, so that the line height set below outlasts
    // this print.
    SharedValues &shared = Settings::live().shared;
    // Style 6 sizes its page by its own line height and keeps it for the
    // rest of the run (not saved), as the invoice's page style does.
    if (style == 6)
        shared.printLineHeight = CardPageStyles::kStyle6LineHeight;
    // Must be read after the style 6 assignment above. A style 2 print later in the run also gets
    // 200 twips a line, unless the setting is changed in between.
    text.lineHeight = shared.printLineHeight;
    text.fontSize = shared.printFontSize;
    // Style 6 with 20 lines, no blank lines and the business heading asks for (20 + 17) * 200 =
    // 7400 twips. With 200 lines it would ask for 43400 and is held at 32767.
    const int height = CardPageStyles::printedPageTwips(style, text);
    r.pageTwips = QSizeF(CardPageStyles::kPageWidthTwips, height);
    if (height <= 0) {
        // No printer takes a page without height (a line height of 0).
        printerError(QStringLiteral("A page %1 twips high cannot be printed.").arg(height));
        r.outcome = Outcome::Failed;
        return;
    }
    // The drawing callback holds the card by reference, so the text must stay alive until the
    // print has finished.
    const PageOutput::Result out = PageOutput::print(r.pageTwips, [style, &text](TextSink &sink) {
        TextPrinter p(sink);
        CardPageStyles::draw(style, p, text);
    });
    // Copied before the check of ok, so a failed print also reports the runs it drew.
    r.drawn = out.runs;
    if (!out.ok) {
        printerError(out.reason);
        r.outcome = Outcome::Failed;
        return;
    }
    r.outcome = Outcome::Printed;
}

// The order matters: the question comes before staging and staging before any output. Declining
// therefore leaves the staging rows untouched, and a staging error means that nothing reaches the
// printer.
Result printDotMatrix(const Database &db, const CardPrintJob &job)
{
    Result r;
    if (asksFirst(job.screen)
        && !dialogs().question(printReadyText(int(job.lines.size())), QString::fromLatin1(kPrintReadyTitle)))
        return r;
    const SharedValues &shared = Settings::live().shared;
    // Needed before staging, because the style decides where nameCut() cuts the item names.
    const int style = shared.dotStyle;
    QList<StagedRow> rows;
    try {
        rows = PrintStaging::stage(db, Workstation::tag(), stagedLines(job), CardDotStyles::nameCut(style));
    } catch (const DbError &e) {
        say(QStringLiteral("The card could not be made ready for printing. Nothing was printed.\n") + e.message(),
            QString::fromLatin1(InvoicePrint::kPrinterErrorTitle));
        r.outcome = Outcome::Failed;
        return r;
    }
    if (style < 0 || style > 6)
        return r; // no style of that number: the rows stay staged

    CardDotText text;
    text.cardNumber = cardNumberText(job, style);
    text.supplier = job.supplier;
    text.date = job.date;
    text.dateLabel = job.dateLabel;
    text.total = job.total;
    text.viewer = isViewer(job.screen);
    text.businessHeading = Settings::live().options.printSalePointName;
    text.discountPercent = Settings::live().options.printDiscountAmount;
    text.bizName = BusinessInfo::headingOf(shared.bizName);
    text.bizAddress = shared.bizAddress;
    text.bizPhone = shared.bizPhone;
    text.blankLines = shared.blankLines;
    text.lineCount = int(job.lines.size());
    text.rows = rows;

    // Styles 2 and 6 end here; 0, 1, 3, 4 and 5 go on to the port as raw bytes.
    if (CardPageStyles::has(style)) {
        printOnPage(style, text, r);
        return r;
    }

    const RawPrintResult sent = RawPrinter::print(RawPrinter::portName(shared.lptPort), CardDotStyles::bytes(style, text));
    if (!sent.ok()) {
        printerError(sent.reason);
        r.outcome = Outcome::Failed;
        return r;
    }
    r.outcome = Outcome::Printed;
    return r;
}

} // namespace

bool isViewer(CardScreen screen)
{
    return screen == CardScreen::StCard || screen == CardScreen::ShStCard || screen == CardScreen::StCardEx;
}

QString printReadyText(int lines)
{
    return QStringLiteral("Do you want to print these %1 records?").arg(lines);
}

CardPrintJob fromEntry(const PurchasePrintJob &j, const QDate &today)
{
    CardPrintJob c;
    c.screen = entryScreenOf(j.layout);
    c.cardNo = j.cardNo;
    // A reopened card with unsaved changes has editMode set and j.saved false. It counts as saved
    // here while screenLines becomes true, so layoutFor() takes the branch for saved cards but
    // hands over the screen's lines.
    c.saved = j.saved || j.editMode;
    // A reopened card being edited prints what its screen holds, on every
    // printer alike, as the dot-matrix styles do.
    c.screenLines = !j.saved;
    c.isReturn = j.isReturn;
    const bool batchExpiry = j.layout == PurchaseLayout::BatchExpiry;
    for (const QStringList &cells : j.lines) {
        CardPrintLine l;
        // value() gives an empty text for a missing column, so a row with too few cells does not
        // fail here.
        l.code = cells.value(CardCol::Code);
        l.name = cells.value(CardCol::Name).trimmed();
        if (batchExpiry)
            l.name = l.name.toUpper();
        l.tp = Numbers::leadingNumber(cells.value(CardCol::TP));
        l.qty = Numbers::leadingNumber(cells.value(CardCol::Qty));
        l.disc = Numbers::leadingNumber(cells.value(CardCol::Disc));
        l.net = Numbers::leadingNumber(cells.value(CardCol::Net));
        l.bonus = Numbers::leadingNumber(cells.value(CardCol::Bonus));
        l.stax = Numbers::leadingNumber(cells.value(CardCol::Stax));
        // Every screen prints the batch the line carries.
        l.batch = cells.value(CardCol::Batch).trimmed();
        if (batchExpiry) {
            // This layout keeps the expiry month in the sale-price column
            // and sells at the trade price.
            l.expiry = cells.value(CardCol::SalePrice).trimmed();
            l.stp = l.tp;
        } else {
            l.stp = Numbers::leadingNumber(cells.value(CardCol::SalePrice));
        }
        l.advTx = Numbers::leadingNumber(cells.value(CardCol::AdvTax));
        l.retail = Numbers::leadingNumber(cells.value(CardCol::Retail));
        c.lines.append(l);
    }
    // The prefix is part of the text here: card 57 becomes "Card # : 57", which cardNumberText()
    // returns unchanged for the entry screens.
    c.cardNumber = QStringLiteral("Card # : ") + QString::number(j.cardNo);
    c.supplier = j.supplierName;
    c.supplierCode = j.supplierCode;
    c.date = j.editMode && j.date.isValid() ? j.date : today;
    // The detailed screen prints its grand total, the others the items total.
    c.total = Numbers::fmt2(c.screen == CardScreen::Stock ? j.itemsTotal + j.advTaxTotal : j.itemsTotal);
    return c;
}

// With saved set and screenLines left false, a page layout reads the card's stored rows. The lines
// copied here serve the dot-matrix text and the check for an empty card.
CardPrintJob fromViewer(const CardView &view)
{
    CardPrintJob c;
    c.screen = viewerOf(view.layout());
    c.cardNo = view.cardNo();
    c.saved = true;
    c.isReturn = view.returns();
    // In the batch-expiry viewer the sale-price column holds the expiry text, so stp stays 0. No
    // page layout sees that 0, because askerOf() is not called for a stored card.
    const bool batchExpiry = view.layout() == PurchaseLayout::BatchExpiry;
    for (int i = 0; i < view.lineCount(); ++i) {
        CardPrintLine l;
        l.code = view.cell(i, ViewCol::Code);
        l.name = view.cell(i, ViewCol::Name).trimmed();
        l.tp = Numbers::leadingNumber(view.cell(i, ViewCol::TP));
        l.qty = Numbers::leadingNumber(view.cell(i, ViewCol::Qty));
        l.disc = Numbers::leadingNumber(view.cell(i, ViewCol::Disc));
        l.net = Numbers::leadingNumber(view.cell(i, ViewCol::Total));
        l.bonus = Numbers::leadingNumber(view.cell(i, ViewCol::Bonus));
        l.stax = Numbers::leadingNumber(view.cell(i, ViewCol::Stax));
        l.batch = view.cell(i, ViewCol::Batch).trimmed();
        if (batchExpiry)
            l.expiry = view.cell(i, ViewCol::SalePrice);
        else
            l.stp = Numbers::leadingNumber(view.cell(i, ViewCol::SalePrice));
        l.advTx = Numbers::leadingNumber(view.cell(i, ViewCol::AdvTax));
        l.retail = Numbers::leadingNumber(view.cell(i, ViewCol::Retail));
        c.lines.append(l);
    }
    c.cardNumber = view.cardNoLabel();
    // The card's own supplier: the label may show a line's company by now.
    c.supplier = view.cardSupplier();
    c.date = view.cardDate();
    c.dateLabel = view.dateLabel();
    c.total = view.totalLabel();
    return c;
}

// The viewers supply the number and get their prefix here, while the entry screens already hold
// the whole caption. For card 57, StCard gives "Card # 57" and StCardEx "Card # : 57"; ShStCard
// gives "Card No :57" in style 0 and "Card # 57" in the others.
QString cardNumberText(const CardPrintJob &job, int style)
{
    switch (job.screen) {
    case CardScreen::StCard:
        return QStringLiteral("Card # ") + job.cardNumber;
    case CardScreen::StCardEx:
        return QStringLiteral("Card # : ") + job.cardNumber;
    case CardScreen::ShStCard:
        return (style == 0 ? QStringLiteral("Card No :") : QStringLiteral("Card # ")) + job.cardNumber;
    default:
        return job.cardNumber;
    }
}

// The first matching rule wins: batch expiry, then saved cards, then the unsaved Short card, then
// the other unsaved cards. With lines to print and a printer that is not dot-matrix, some layout
// is always chosen.
std::optional<LayoutChoice> layoutFor(const CardPrintJob &job, const Options &o)
{
    if (job.lines.isEmpty() || o.printerKind == Options::PrinterKind::DotMatrix)
        return std::nullopt;
    const int choice = Settings::laserChoiceOfCode(o.laserStyle);
    const bool general = choice == 0;                                             // "1- General Simple Style"
    const bool batch = o.printerKind == Options::PrinterKind::Laser && choice == 2; // "3- Batch Expiry Distribution"
    // A thermal style outside 1 to 3 does not count as thermal and falls through to the page
    // layouts.
    const bool thermal = o.printerKind == Options::PrinterKind::Thermal && o.thermalStyle >= 1 && o.thermalStyle <= 3;
    const int source = isViewer(job.screen) ? 4 : 3;
    const bool shortForm = job.screen == CardScreen::ShStock || job.screen == CardScreen::ShStCard;
    const auto choose = [&](Layout layout, bool fromSaved, bool fromShortForm) {
        // A card not saved yet prints what its screen holds, never the
        // autosave rows.
        const bool stored = fromSaved && !job.screenLines;
        // A stored card is found by its number, so the asking screen stays empty; otherwise it
        // carries the supplier and the lines.
        const AskingScreen asker = stored ? AskingScreen{} : askerOf(job);
        return LayoutChoice{layout, PageLayouts::cardPrint(job.cardNo, source, stored, job.isReturn, asker,
                                                           fromShortForm)};
    };

    // The Short viewer has no batch-expiry branch: its cards print on the
    // card layout.
    if (batch && job.screen != CardScreen::ShStCard)
        return choose(Layout::Batch, job.saved, false);
    if (job.saved) {
        // Tested before thermal, so the general choice wins when both hold. In this branch General
        // is the one layout that is told of the Short form.
        if (general)
            return choose(Layout::General, true, shortForm);
        if (thermal)
            return choose(Layout::Thermal, true, false);
        return choose(Layout::Card, true, false);
    }
    // An unsaved Short card swaps the two page layouts: the general choice gives Card, and any
    // other choice without thermal gives General in its short form.
    if (job.screen == CardScreen::ShStock) {
        if (general)
            return choose(Layout::Card, false, false);
        if (thermal)
            return choose(Layout::Thermal, false, false);
        return choose(Layout::General, false, true);
    }
    // Stock, and StockEx as Stock.
    if (general)
        return choose(Layout::General, false, false);
    return choose(Layout::Card, false, false);
}

Result print(const Database &db, const CardPrintJob &job)
{
    if (job.lines.isEmpty())
        return {};
    const Options &o = Settings::live().options;
    // Dot-matrix must branch off before layoutFor(), which has no layout for it and would end the
    // print without a word.
    if (o.printerKind == Options::PrinterKind::DotMatrix)
        return printDotMatrix(db, job);
    Result r;
    r.layout = layoutFor(job, o);
    if (!r.layout)
        return r;
    // r.layout stays filled whether or not the layout ran, so the caller can see which one was
    // chosen.
    if (CardLayouts::run(db, r.layout->layout, r.layout->call)) {
        r.outcome = Outcome::LayoutCalled;
    } else {
        notAvailable(CardLayouts::functionOf(r.layout->layout));
        r.outcome = Outcome::NotAvailable;
    }
    return r;
}

} // namespace cnorda::CardPrint
