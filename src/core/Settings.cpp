#include "Settings.h"
#include "ComputerFiles.h"
#include "Database.h"
#include "Info.h"
#include "Numbers.h"
#include "SecretBox.h"
#include "TextRoutines.h"
#include "WriteTransaction.h"

namespace cnorda {

using Info::Col;

namespace {

constexpr int kLaserCodes[] = {1, 3, 4, 8, 5, 6, 12, 10};

// A cell read as a whole number; fallback when empty or not a number.
int cellInt(const Database &db, int nbr, Col col, int fallback)
{
    const QString t = Info::text(db, nbr, col).trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? int(Numbers::roundHalfAway(d)) : fallback;
}

double cellDouble(const Database &db, int nbr, Col col, double fallback)
{
    bool ok = false;
    const double d = Info::text(db, nbr, col).trimmed().toDouble(&ok);
    return ok ? d : fallback;
}

bool cellIsOne(const Database &db, int nbr, Col col = Col::Vallu0)
{
    return cellInt(db, nbr, col, 0) == 1;
}

// Writes the program's default into a Null cell; a failure leaves it Null.
void defaultIfNull(const Database &db, int nbr, Col col, const QString &value)
{
    try {
        Info::setIfNull(db, nbr, col, value);
    } catch (const DbError &) {
    }
}

QString flag(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The shortest decimal text of a rate ("0.5", "1").
QString rateText(double v) { return QString::number(v, 'g', 10); }

} // namespace

Settings &Settings::live()
{
    static Settings settings;
    return settings;
}

int Settings::laserCodeOfChoice(int choice)
{
    return choice >= 0 && choice < 8 ? kLaserCodes[choice] : 1;
}

int Settings::laserChoiceOfCode(int code)
{
    if (code == 2)
        return 1;
    for (int i = 0; i < 8; ++i)
        if (kLaserCodes[i] == code)
            return i;
    return -1;
}

void Settings::readAdvanceTax(const Database &db, Options &o)
{
    o.advTaxOn = cellIsOne(db, 1, Col::Vallu4);
    o.advRateFiler = cellDouble(db, 2, Col::Vallu4, 0.5);
    o.advRateNonFiler = cellDouble(db, 3, Col::Vallu4, 1.0);
}

Options Settings::loadOptions(const Database &db)
{
    Options o;
    defaultIfNull(db, 1, Col::Vallu4, QStringLiteral("0"));
    defaultIfNull(db, 2, Col::Vallu4, QStringLiteral("0.5"));
    defaultIfNull(db, 3, Col::Vallu4, QStringLiteral("1"));
    readAdvanceTax(db, o);

    ComputerFiles::ensure(ComputerFiles::kPrintLocation, QStringLiteral("0"));

    defaultIfNull(db, 52, Col::Vallu2, QStringLiteral("1"));
    switch (cellInt(db, 52, Col::Vallu2, 1)) {
    case 0: o.printerKind = Options::PrinterKind::DotMatrix; break;
    case 1: o.printerKind = Options::PrinterKind::Laser; break;
    default: o.printerKind = Options::PrinterKind::Thermal; break;
    }
    const int port = cellInt(db, 3, Col::Vallu2, 1);
    o.port = (port == 1 || port == 2) ? port : 3;
    o.printRemote = Numbers::toInt(ComputerFiles::readLine(ComputerFiles::kPrintLocation)) != 0;
    o.blankLines = qBound(0, cellInt(db, 39, Col::Vallu0, 0), 50);
    o.feedLines = qBound(0, cellInt(db, 72, Col::Vallu0, 0), 50);
    o.boldFonts = cellIsOne(db, 73);
    const int dot = cellInt(db, 37, Col::Vallu0, 0);
    o.dotStyle = (dot >= 0 && dot <= 6) ? dot : 0;
    const int laser = laserChoiceOfCode(cellInt(db, 51, Col::Vallu0, 1));
    o.laserStyle = laserCodeOfChoice(laser < 0 ? 0 : laser);
    defaultIfNull(db, 51, Col::Vallu2, QStringLiteral("0"));
    const int thermal = cellInt(db, 51, Col::Vallu2, 0);
    o.thermalStyle = (thermal == 1 || thermal == 2) ? thermal : 3;
    o.printDirectly = cellInt(db, 79, Col::Vallu0, 1) == 0;

    o.allowDoubleEntries = Info::text(db, 5).trimmed() == QLatin1String("Y");
    o.allowBonus = cellIsOne(db, 58);
    o.runDataCheck = cellIsOne(db, 59);
    o.printSalePointName = cellIsOne(db, 7);
    o.showDailyProfit = cellIsOne(db, 8);
    o.allowNegativeStock = cellIsOne(db, 9);
    o.printPreviousBalance = cellIsOne(db, 49);
    o.printDiscountAmount = cellIsOne(db, 50);

    switch (cellInt(db, 75, Col::Vallu0, 3)) {
    case 1: o.itemNameStyle = Options::ItemNameStyle::InitialCapital; break;
    case 2: o.itemNameStyle = Options::ItemNameStyle::ProperCase; break;
    default: o.itemNameStyle = Options::ItemNameStyle::AllCapital; break;
    }
    switch (cellInt(db, 41, Col::Vallu0, 0)) {
    case 1: o.warranty = Options::Warranty::Warranty1; break;
    case 2: o.warranty = Options::Warranty::Warranty2; break;
    default: o.warranty = Options::Warranty::None; break;
    }
    switch (cellInt(db, 56, Col::Vallu0, 2)) {
    case 0: o.purchaseLayout = Options::PurchaseLayout::Detailed; break;
    case 1: o.purchaseLayout = Options::PurchaseLayout::Short; break;
    default: o.purchaseLayout = Options::PurchaseLayout::BatchExpiry; break;
    }
    switch (cellInt(db, 77, Col::Vallu0, 3)) {
    case 1: o.paymentMode = Options::PaymentMode::AlwaysCredit; break;
    case 2: o.paymentMode = Options::PaymentMode::AlwaysCash; break;
    default: o.paymentMode = Options::PaymentMode::RecoveryOnPermission; break;
    }
    return o;
}

bool Settings::saveOptions(const Database &db, const Options &o)
{
    WriteTransaction tx(db);
    const int oldStyle = cellInt(db, 75, Col::Vallu0, 0);

    Info::set(db, 1, Col::Vallu4, flag(o.advTaxOn));
    Info::set(db, 2, Col::Vallu4, rateText(o.advRateFiler));
    Info::set(db, 3, Col::Vallu4, rateText(o.advRateNonFiler));
    Info::set(db, 52, Col::Vallu2, QString::number(int(o.printerKind)));
    Info::set(db, 3, Col::Vallu2, QString::number(o.port));
    Info::set(db, 39, Col::Vallu0, QString::number(o.blankLines));
    Info::set(db, 73, Col::Vallu0, flag(o.boldFonts));
    Info::set(db, 72, Col::Vallu0, QString::number(o.feedLines));
    Info::set(db, 37, Col::Vallu0, QString::number(o.dotStyle));
    Info::set(db, 51, Col::Vallu0, QString::number(o.laserStyle));
    Info::set(db, 51, Col::Vallu2, QString::number(o.thermalStyle));
    Info::set(db, 79, Col::Vallu0, o.printDirectly ? QStringLiteral("0") : QStringLiteral("1"));
    Info::set(db, 5, Col::Vallu0, o.allowDoubleEntries ? QStringLiteral("Y") : QStringLiteral("N"));
    Info::set(db, 58, Col::Vallu0, flag(o.allowBonus));
    Info::set(db, 59, Col::Vallu0, flag(o.runDataCheck));
    Info::set(db, 7, Col::Vallu0, flag(o.printSalePointName));
    Info::set(db, 8, Col::Vallu0, flag(o.showDailyProfit));
    Info::set(db, 9, Col::Vallu0, flag(o.allowNegativeStock));
    Info::set(db, 49, Col::Vallu0, flag(o.printPreviousBalance));
    Info::set(db, 50, Col::Vallu0, flag(o.printDiscountAmount));
    Info::set(db, 75, Col::Vallu0, QString::number(int(o.itemNameStyle)));
    if (oldStyle != int(o.itemNameStyle))
        rewriteItemNames(db, o.itemNameStyle);
    Info::set(db, 41, Col::Vallu0, QString::number(int(o.warranty)));
    Info::set(db, 56, Col::Vallu0, QString::number(int(o.purchaseLayout)));
    Info::set(db, 77, Col::Vallu0, QString::number(int(o.paymentMode)));
    tx.commit();

    return ComputerFiles::writeLine(ComputerFiles::kPrintLocation,
                                    o.printRemote ? QStringLiteral("1") : QStringLiteral("0"));
}

void Settings::rewriteItemNames(const Database &db, Options::ItemNameStyle style)
{
    static const char *tables[] = {"Stock", "StCard", "Invoice", "Return"};
    WriteTransaction tx(db);
    for (const char *t : tables) {
        const QString table = QStringLiteral("[%1]").arg(QLatin1String(t));
        switch (style) {
        case Options::ItemNameStyle::InitialCapital:
            db.exec(QStringLiteral("UPDATE %1 SET ItemName = upper(substr(ItemName, 1, 1)) || lower(substr(ItemName, 2)) "
                                   "WHERE ItemName IS NOT NULL AND ItemName <> ''").arg(table));
            break;
        case Options::ItemNameStyle::AllCapital:
            db.exec(QStringLiteral("UPDATE %1 SET ItemName = upper(ItemName) WHERE ItemName IS NOT NULL").arg(table));
            break;
        case Options::ItemNameStyle::ProperCase: {
            Statement set(db, QStringLiteral("UPDATE %1 SET ItemName = ? WHERE rowid = ?").arg(table));
            const Rows rows = db.rows(QStringLiteral("SELECT rowid, ItemName FROM %1 WHERE ItemName IS NOT NULL").arg(table));
            for (const Row &r : rows) {
                const QString name = r[1].toString();
                const QString proper = ProperText(name);
                if (proper != name)
                    set.run({proper, r[0]});
            }
            break;
        }
        }
    }
    tx.commit();
}

SharedValues Settings::loadShared(const Database &db)
{
    SharedValues s;
    s.bizName = Info::text(db, 1);
    s.bizOwner = Info::text(db, 14);
    s.bizAddress = Info::text(db, 15);
    s.bizPhone = Info::text(db, 16);
    s.lptPort = cellInt(db, 3, Col::Vallu2, 1);
    s.printFontSize = cellInt(db, 10, Col::Vallu0, 0);
    s.printLineHeight = cellInt(db, 35, Col::Vallu0, 0);
    s.blankLines = cellInt(db, 39, Col::Vallu0, 0);
    s.feedLines = cellInt(db, 72, Col::Vallu0, 0);
    s.dotStyle = Numbers::toInt(ComputerFiles::readLine(ComputerFiles::kDotStyle));
    s.loginPwd = ComputerFiles::readLine(ComputerFiles::kLoginPassword).trimmed();
    s.adminPwd = Info::text(db, 57);
    s.loginInUse = Info::text(db, 4).trimmed() != QLatin1String("0");
    const QString backup = Info::text(db, 81);
    s.backupFolder = backup.trimmed().isEmpty() ? QString() : backup;
    s.dataSchemaVer = cellInt(db, 13, Col::Vallu2, 0);
    s.smsKind = cellInt(db, 14, Col::Vallu4, 0);
    // The gateway secrets (rows 16, 19, 20) are kept sealed; one left in the
    // clear by an older installation is sealed at once. The shipped "0"
    // means "not set" and is no secret.
    auto secret = [&db](int nbr) {
        const QString stored = Info::text(db, nbr, Col::Vallu4);
        if (!stored.isEmpty() && stored != QLatin1String("0") && !SecretBox::isProtected(stored)) {
            if (const auto sealed = SecretBox::protect(stored)) {
                try {
                    Info::set(db, nbr, Col::Vallu4, *sealed);
                } catch (const DbError &) {
                }
            }
        }
        return SecretBox::unprotect(stored);
    };
    const QString phonePassword = secret(16);
    const QString providerPassword = secret(19);
    const QString providerToken = secret(20);
    if (s.smsKind == 1) {
        s.smsS1 = Info::text(db, 15, Col::Vallu4);
        s.smsS2 = phonePassword;
        s.smsS3 = Info::text(db, 17, Col::Vallu4);
    } else if (s.smsKind == 2) {
        s.smsS1 = Info::text(db, 18, Col::Vallu4);
        s.smsS2 = providerPassword;
        s.smsS3 = providerToken;
        s.smsS4 = Info::text(db, 21, Col::Vallu4);
    } else {
        s.smsS1 = s.smsS2 = s.smsS3 = s.smsS4 = QStringLiteral("0");
    }
    const Rows printer = [&] {
        try {
            return db.rows(QStringLiteral("SELECT SNO, PrinterName FROM DefaultPrinter WHERE Def <> 0 ORDER BY SNO LIMIT 1"));
        } catch (const DbError &) {
            return Rows();
        }
    }();
    if (!printer.isEmpty()) {
        s.queuePrinterNo = printer.first().value(0).toInt();
        s.queuePrinterName = printer.first().value(1).toString();
    }
    return s;
}

} // namespace cnorda
