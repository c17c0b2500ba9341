/*
 * Connects the card viewers and the card print to the rest of the program. Both functions only
 * store callbacks here; viewers and prints are made when those run.
 */
#include "CardViewerScreens.h"
#include "CardLayouts.h"
#include "CardPrint.h"
#include "CardViewer.h"

#include "core/Database.h"
#include "platform/Clock.h"
#include "purchase/PurchasePrinting.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

void registerCardViewers()
{
    for (const PurchaseLayout layout : {PurchaseLayout::Detailed, PurchaseLayout::Short, PurchaseLayout::BatchExpiry}) {
        ScreenRegistry::instance().add(CardView::screenKey(layout), [layout](QWidget *parent) -> QWidget * {
            return new CardViewer(Database::shared(), layout, parent);
        });
    }
}

void installCardPrinting()
{
    CardLayouts::installPageLayouts();
    PurchasePrinting::setRoutine([](const PurchasePrintJob &job) {
        // The date is read for each job, so a program left running past midnight prints the new
        // day.
        CardPrint::print(Database::shared(), CardPrint::fromEntry(job, Clock::today()));
    });
}

} // namespace cnorda
