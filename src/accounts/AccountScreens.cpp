/*
 * Registers the voucher and customer report screens under their names, each with a function that
 * builds a new widget on the shared database when called.
 */
#include "CustomerReportDialog.h"
#include "VoucherScreen.h"

#include "core/Database.h"
#include "ui/ScreenRegistry.h"

namespace cnorda {

// The customer and supplier vouchers and the customer report.
void registerVoucherScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add(QStringLiteral("frmCRDN"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new VoucherScreen(Database::shared(), VoucherKind::customers(), parent);
    });
    // Same class as the customer vouchers; only the VoucherKind differs. The argument map is
    // ignored by all three.
    r.add(QStringLiteral("frmCRDNSup"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new VoucherScreen(Database::shared(), VoucherKind::suppliers(), parent);
    });
    r.add(QStringLiteral("FrmCust"), [](QWidget *parent, const QVariantMap &) -> QWidget * {
        return new CustomerReportDialog(Database::shared(), parent);
    });
}

} // namespace cnorda
