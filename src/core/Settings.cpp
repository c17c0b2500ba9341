/*
 * Translates between the text cells of the info table and typed values. loadOptions() and
 * saveOptions() are the two directions for the options, with the remote print choice going through
 * ComputerFiles instead of a cell; loadShared() gathers business, printing, login and message
 * gateway values. Loading can also write: Null cells receive defaults, and gateway secrets found
 * in the clear are sealed. Numeric cells pass through small helpers, so empty or unreadable text
 * ends in a fallback.
 */
#include "Settings.h"
#include "ComputerFiles.h"
#include "Database.h"
#include "Info.h"
#include "InfoCells.h"
#include "Numbers.h"
#include "SecretBox.h"
#include "TextRoutines.h"
#include "WriteTransaction.h"

namespace cnorda {

namespace {

// The position is the choice and the value is the stored code: choice 3 is code 8, choice 4 is
// code 5.
constexpr int kLaserCodes[] = {1, 3, 4, 8, 5, 6, 12, 10};

// A cell read as a whole number; fallback when empty or not a number.
int cellInt(const Database &db, InfoCell cell, int fallback)
{
    const QString t = Info::text(db, cell).trimmed();
    bool ok = false;
    // Parsed as a decimal number and then rounded, so "2.0" is accepted as 2 where a plain integer
    // conversion would refuse it.
    const double d = t.toDouble(&ok);
    return ok ? int(Numbers::roundHalfAway(d)) : fallback;
}

double cellDouble(const Database &db, InfoCell cell, double fallback)
{
    bool ok = false;
    const double d = Info::text(db, cell).trimmed().toDouble(&ok);
    return ok ? d : fallback;
}

bool cellIsOne(const Database &db, InfoCell cell)
{
    // On means exactly 1 after rounding; empty text, "Y" and 2 are all off.
    return cellInt(db, cell, 0) == 1;
}

// Writes the program's default into a Null cell; a failure leaves it Null.
// Outside a transaction the write waits for nobody: while another
// connection writes (the start's own steps beside the screens, another
// workstation's save) the cell stays Null, read as the default, and the
// next load writes it.
void defaultIfNull(const Database &db, InfoCell cell, const QString &value)
{
    if (!Info::isNull(db, cell))
        return;
    try {
        if (db.inTransaction()) {
            Info::setIfNull(db, cell, value);
        } else {
            // Named so that it lives until the end of the block; an unnamed temporary would be
            // gone before the write.
            const Database::NoWait putOff(db);
            Info::setIfNull(db, cell, value);
        }
    } catch (const DbError &) {
        // Safe: the load reads a Null cell as this same default, and the
        // next load tries the write again. Inside a transaction the caller
        // must see the failure.
        if (db.inTransaction())
            throw;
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
    // Choices outside 0 to 7 fall back to code 1.
    return choice >= 0 && choice < 8 ? kLaserCodes[choice] : 1;
}

// The reverse lookup, with -1 for an unknown code. Code 2 is not in the table and is treated as
// choice 1, so once loaded it is saved as 3.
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
    o.advTaxOn = cellIsOne(db, InfoCells::AdvanceTaxOn);
    // These fallbacks repeat the defaults that loadOptions() writes into Null cells; change both
    // together, or a cell whose default could not be written would read differently from one that
    // was filled.
    o.advRateFiler = cellDouble(db, InfoCells::FilerRate, 0.5);
    o.advRateNonFiler = cellDouble(db, InfoCells::NonFilerRate, 1.0);
}

bool Settings::readAverageCost(const Database &db)
{
    bool ok = false;
    const double v = Info::text(db, InfoCells::Costing).trimmed().toDouble(&ok);
    // Any number but 0 turns it on, unlike cellIsOne(); empty or non-numeric text is off.
    return ok && v != 0;
}

Options Settings::loadOptions(const Database &db)
{
    Options o;
    defaultIfNull(db, InfoCells::AdvanceTaxOn, QStringLiteral("0"));
    defaultIfNull(db, InfoCells::FilerRate, QStringLiteral("0.5"));
    defaultIfNull(db, InfoCells::NonFilerRate, QStringLiteral("1"));
    readAdvanceTax(db, o);

    ComputerFiles::ensure(ComputerFiles::kPrintLocation, QStringLiteral("0"));

    defaultIfNull(db, InfoCells::PrinterKind, QStringLiteral("1"));
    // An empty cell gives 1, laser; a number other than 0 and 1, even a negative one, gives
    // thermal.
    switch (cellInt(db, InfoCells::PrinterKind, 1)) {
    case 0: o.printerKind = Options::PrinterKind::DotMatrix; break;
    case 1: o.printerKind = Options::PrinterKind::Laser; break;
    default: o.printerKind = Options::PrinterKind::Thermal; break;
    }
    const int port = cellInt(db, InfoCells::DotMatrixPort, 1);
    // Numbers other than 1 and 2 become 3, so a stored 7 loads as 3, while an empty cell has
    // already become 1.
    o.port = (port == 1 || port == 2) ? port : 3;
    o.printRemote = Numbers::toInt(ComputerFiles::readLine(ComputerFiles::kPrintLocation)) != 0;
    // Held between 0 and 50: a stored 75 loads as 50 and -4 as 0.
    o.blankLines = qBound(0, cellInt(db, InfoCells::BlankLines, 0), 50);
    o.feedLines = qBound(0, cellInt(db, InfoCells::FeedLines, 0), 50);
    o.boldFonts = cellIsOne(db, InfoCells::BoldPrint);
    const int dot = cellInt(db, InfoCells::DotMatrixStyle, 0);
    o.dotStyle = (dot >= 0 && dot <= 6) ? dot : 0;
    const int laser = laserChoiceOfCode(cellInt(db, InfoCells::LaserStyle, 1));
    // Going to a choice and back leaves one of the eight table codes: 2 becomes 3, and an unknown
    // 7 becomes 1.
    o.laserStyle = laserCodeOfChoice(laser < 0 ? 0 : laser);
    defaultIfNull(db, InfoCells::ThermalStyle, QStringLiteral("0"));
    const int thermal = cellInt(db, InfoCells::ThermalStyle, 0);
    // The default 0 has no style of its own and loads as 3, like every number except 1 and 2.
    o.thermalStyle = (thermal == 1 || thermal == 2) ? thermal : 3;
    // The cell has the opposite sense of the option: 0 means print directly, and an empty cell
    // counts as 1, show first.
    o.printDirectly = cellInt(db, InfoCells::ShowBeforePrint, 1) == 0;

    // Only a capital Y switches this on; the cell holds Y or N, not 1 or 0.
    o.allowDoubleEntries = Info::text(db, InfoCells::AllowDoubleEntries).trimmed() == QLatin1String("Y");
    o.allowBonus = cellIsOne(db, InfoCells::AllowBonus);
    o.runDataCheck = cellIsOne(db, InfoCells::RunDataCheck);
    o.printSalePointName = cellIsOne(db, InfoCells::PrintSalePointName);
    o.showDailyProfit = cellIsOne(db, InfoCells::ShowDailyProfit);
    o.allowNegativeStock = cellIsOne(db, InfoCells::AllowNegativeStock);
    o.printPreviousBalance = cellIsOne(db, InfoCells::PrintPreviousBalance);
    o.printDiscountAmount = cellIsOne(db, InfoCells::PrintDiscountAmount);

    // In this switch and the three below, an empty cell lands in the default branch. The case
    // numbers must agree with the enumerators' own values, because saveOptions() writes those as
    // integers.
    switch (cellInt(db, InfoCells::ItemNameStyle, 3)) {
    case 1: o.itemNameStyle = Options::ItemNameStyle::InitialCapital; break;
    case 2: o.itemNameStyle = Options::ItemNameStyle::ProperCase; break;
    default: o.itemNameStyle = Options::ItemNameStyle::AllCapital; break;
    }
    switch (cellInt(db, InfoCells::Warranty, 0)) {
    case 1: o.warranty = Options::Warranty::Warranty1; break;
    case 2: o.warranty = Options::Warranty::Warranty2; break;
    default: o.warranty = Options::Warranty::None; break;
    }
    switch (cellInt(db, InfoCells::PurchaseLayout, 2)) {
    case 0: o.purchaseLayout = Options::PurchaseLayout::Detailed; break;
    case 1: o.purchaseLayout = Options::PurchaseLayout::Short; break;
    default: o.purchaseLayout = Options::PurchaseLayout::BatchExpiry; break;
    }
    switch (cellInt(db, InfoCells::PaymentMode, 3)) {
    case 1: o.paymentMode = Options::PaymentMode::AlwaysCredit; break;
    case 2: o.paymentMode = Options::PaymentMode::AlwaysCash; break;
    default: o.paymentMode = Options::PaymentMode::RecoveryOnPermission; break;
    }
    return o;
}

bool Settings::saveOptions(const Database &db, const Options &o, QString *error)
{
    // The cell writes and the renaming of items share one transaction, and commit() is reached
    // only when none of them threw.
    WriteTransaction tx(db);
    // Read before the new style overwrites it. The fallback 0 is none of the numbers loadOptions()
    // uses for a style, so an empty cell counts as a change as long as no enumerator is 0.
    const int oldStyle = cellInt(db, InfoCells::ItemNameStyle, 0);

    Info::set(db, InfoCells::AdvanceTaxOn, flag(o.advTaxOn));
    Info::set(db, InfoCells::FilerRate, rateText(o.advRateFiler));
    Info::set(db, InfoCells::NonFilerRate, rateText(o.advRateNonFiler));
    Info::set(db, InfoCells::PrinterKind, QString::number(int(o.printerKind)));
    Info::set(db, InfoCells::DotMatrixPort, QString::number(o.port));
    Info::set(db, InfoCells::BlankLines, QString::number(o.blankLines));
    Info::set(db, InfoCells::BoldPrint, flag(o.boldFonts));
    Info::set(db, InfoCells::FeedLines, QString::number(o.feedLines));
    Info::set(db, InfoCells::DotMatrixStyle, QString::number(o.dotStyle));
    Info::set(db, InfoCells::LaserStyle, QString::number(o.laserStyle));
    Info::set(db, InfoCells::ThermalStyle, QString::number(o.thermalStyle));
    Info::set(db, InfoCells::ShowBeforePrint, o.printDirectly ? QStringLiteral("0") : QStringLiteral("1"));
    Info::set(db, InfoCells::AllowDoubleEntries, o.allowDoubleEntries ? QStringLiteral("Y") : QStringLiteral("N"));
    Info::set(db, InfoCells::AllowBonus, flag(o.allowBonus));
    Info::set(db, InfoCells::RunDataCheck, flag(o.runDataCheck));
    Info::set(db, InfoCells::PrintSalePointName, flag(o.printSalePointName));
    Info::set(db, InfoCells::ShowDailyProfit, flag(o.showDailyProfit));
    Info::set(db, InfoCells::AllowNegativeStock, flag(o.allowNegativeStock));
    Info::set(db, InfoCells::PrintPreviousBalance, flag(o.printPreviousBalance));
    Info::set(db, InfoCells::PrintDiscountAmount, flag(o.printDiscountAmount));
    Info::set(db, InfoCells::ItemNameStyle, QString::number(int(o.itemNameStyle)));
    // Rewriting goes through four whole tables, so it runs only when the style number differs from
    // the stored one.
    if (oldStyle != int(o.itemNameStyle))
        rewriteItemNames(db, o.itemNameStyle);
    Info::set(db, InfoCells::Warranty, QString::number(int(o.warranty)));
    Info::set(db, InfoCells::PurchaseLayout, QString::number(int(o.purchaseLayout)));
    Info::set(db, InfoCells::PaymentMode, QString::number(int(o.paymentMode)));
    tx.commit();

    // Written after the commit, because a file cannot take part in the transaction: if this fails,
    // the function reports failure although the database cells are already saved.
    return ComputerFiles::writeLine(ComputerFiles::kPrintLocation,
                                    o.printRemote ? QStringLiteral("1") : QStringLiteral("0"), error);
}

// Applies a style to the names already stored. Two styles take one UPDATE per table; proper case
// needs ProperText(), so its rows are read, converted and written back one by one. The transaction
// here opens inside that of saveOptions(), so WriteTransaction has to support nesting.
void Settings::rewriteItemNames(const Database &db, Options::ItemNameStyle style)
{
    static const char *tables[] = {"Stock", "StCard", "Invoice", "Return"};
    WriteTransaction tx(db);
    for (const char *t : tables) {
        // Table names cannot be bound as parameters, so they are put into the SQL text; they come
        // from the fixed list above.
        const QString table = QStringLiteral("[%1]").arg(QLatin1String(t));
        switch (style) {
        // First letter up, the rest down: "cOUGH Syrup" becomes "Cough syrup".
        case Options::ItemNameStyle::InitialCapital:
            db.exec(QStringLiteral("UPDATE %1 SET ItemName = upper(substr(ItemName, 1, 1)) || lower(substr(ItemName, 2)) "
                                   "WHERE ItemName IS NOT NULL AND ItemName <> ''").arg(table));
            break;
        case Options::ItemNameStyle::AllCapital:
            db.exec(QStringLiteral("UPDATE %1 SET ItemName = upper(ItemName) WHERE ItemName IS NOT NULL").arg(table));
            break;
        case Options::ItemNameStyle::ProperCase: {
            // Prepared once per table and run again for each name that changes.
            Statement set(db, QStringLiteral("UPDATE %1 SET ItemName = ? WHERE rowid = ?").arg(table));
            const Rows rows = db.rows(QStringLiteral("SELECT rowid, ItemName FROM %1 WHERE ItemName IS NOT NULL").arg(table));
            for (const Row &r : rows) {
                const QString name = r[1].toString();
                const QString proper = ProperText(name);
                // Names already in proper case cost no write.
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
    s.bizName = Info::text(db, InfoCells::BusinessName);
    s.bizOwner = Info::text(db, InfoCells::OwnerName);
    s.bizAddress = Info::text(db, InfoCells::BusinessAddress);
    s.bizPhone = Info::text(db, InfoCells::ContactNumber);
    // Not narrowed here: a stored 7 stays 7, whereas loadOptions() turns it into 3. The blank and
    // feed lines below likewise keep values outside 0 to 50.
    s.lptPort = cellInt(db, InfoCells::DotMatrixPort, 1);
    s.printFontSize = cellInt(db, InfoCells::PrintFontSize, 0);
    s.printLineHeight = cellInt(db, InfoCells::PrintLineHeight, 0);
    s.blankLines = cellInt(db, InfoCells::BlankLines, 0);
    s.feedLines = cellInt(db, InfoCells::FeedLines, 0);
    s.dotStyle = Numbers::toInt(ComputerFiles::readLine(ComputerFiles::kDotStyle));
    s.loginPwd = ComputerFiles::readLine(ComputerFiles::kLoginPassword).trimmed();
    s.adminPwd = Info::text(db, InfoCells::AdminPassword);
    // Anything but "0" counts as in use, an empty cell included.
    s.loginInUse = Info::text(db, InfoCells::LoginInUse).trimmed() != QLatin1String("0");
    const QString backup = Info::text(db, InfoCells::BackupFolder);
    // A folder of blanks counts as none; otherwise the text is kept untrimmed.
    s.backupFolder = backup.trimmed().isEmpty() ? QString() : backup;
    s.dataSchemaVer = cellInt(db, InfoCells::SchemaVersion, 0);
    s.smsKind = cellInt(db, InfoCells::SmsKind, 0);
    // The gateway secrets are kept sealed; one left in the
    // clear by an older installation is sealed at once. The shipped "0"
    // means "not set" and is no secret.
    auto secret = [&db](InfoCell cell) {
        const QString stored = Info::text(db, cell);
        if (!stored.isEmpty() && stored != QLatin1String("0") && !SecretBox::isProtected(stored)) {
            // If no key can be read or created, protect() gives nullopt and the cell keeps its
            // plain text, which unprotect() below returns unchanged.
            if (const auto sealed = SecretBox::protect(stored)) {
                try {
                    Info::set(db, cell, *sealed);
                } catch (const DbError &) {
                    // Safe: the cell stays as it was (the program reads both
                    // forms) and the next load seals it again.
                    if (db.inTransaction())
                        throw;
                }
            }
        }
        // Works on the text read at the start, so the result is the same whether or not the sealed
        // form was stored. A sealed value that cannot be opened gives an empty text here, since no
        // ok flag is passed.
        return SecretBox::unprotect(stored);
    };
    // All three are fetched before the kind is looked at, so that the secrets of a kind not in use
    // are sealed as well.
    const QString phonePassword = secret(InfoCells::SmsPassword);
    const QString providerPassword = secret(InfoCells::SmsProviderPassword);
    const QString providerToken = secret(InfoCells::SmsApiToken);
    // What smsS1 to smsS4 hold depends on smsKind: kind 1 leaves smsS4 at its default, kind 2
    // fills all four, and other kinds set all four to "0".
    if (s.smsKind == 1) {
        s.smsS1 = Info::text(db, InfoCells::SmsUserName);
        s.smsS2 = phonePassword;
        s.smsS3 = Info::text(db, InfoCells::SmsGateway);
    } else if (s.smsKind == 2) {
        s.smsS1 = Info::text(db, InfoCells::SmsBrandName);
        s.smsS2 = providerPassword;
        s.smsS3 = providerToken;
        s.smsS4 = Info::text(db, InfoCells::SmsApiUrl);
    } else {
        s.smsS1 = s.smsS2 = s.smsS3 = s.smsS4 = QStringLiteral("0");
    }
    // The lambda is called on the spot, so that printer can be const although the query may fail.
    const Rows printer = [&] {
        try {
            // Of several marked printers, the one with the lowest SNO is taken.
            return db.rows(QStringLiteral("SELECT SNO, PrinterName FROM DefaultPrinter WHERE Def <> 0 ORDER BY SNO LIMIT 1"));
        } catch (const DbError &) {
            // Safe: without a marked queue printer printing goes to the
            // system's default printer, as on a file without the queue.
            if (db.inTransaction())
                throw;
            return Rows();
        }
    }();
    // Without a marked printer both queue fields keep the defaults of SharedValues.
    if (!printer.isEmpty()) {
        s.queuePrinterNo = printer.first().value(0).toInt();
        s.queuePrinterName = printer.first().value(1).toString();
    }
    return s;
}

} // namespace cnorda
