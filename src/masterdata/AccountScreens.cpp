#include "CashnHand.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

// The cash book, the bank ledger, the expenses and the balance sheet.
void registerAccountScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("CashnHand"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new CashnHand(Database::shared(), parent);
    });
}

} // namespace cnorda
