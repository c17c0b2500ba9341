#include "LabelSettings.h"

#include "core/Database.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"

namespace cnorda {

namespace {

// A cell as a whole number; missing, empty or not a number: fallback.
int cellNumber(const Database &db, InfoCell cell, int fallback)
{
    const QString t = Info::text(db, cell).trimmed();
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok ? int(d) : fallback;
}

} // namespace

LabelSettings LabelSettings::load(const Database &db)
{
    LabelSettings s;
    s.printName = cellNumber(db, InfoCells::BarcodeBusinessName, 0) != 0;
    s.printProduct = cellNumber(db, InfoCells::BarcodeProduct, 0) != 0;
    s.printPrice = cellNumber(db, InfoCells::BarcodeSalePrice, 0) != 0;

    const QString name = Info::text(db, InfoCells::BarcodeNameText).toUpper();
    s.nameText = name.trimmed().isEmpty() ? Info::text(db, InfoCells::BusinessName) : name;

    // A missing row stays missing (nothing to write into); a cell without
    // a value gets "0".
    // The opening carries on when the cell cannot be written.
    if (Info::get(db, InfoCells::BarcodePrice).isValid() && Info::text(db, InfoCells::BarcodePrice).trimmed().isEmpty()) {
        try {
            Info::set(db, InfoCells::BarcodePrice, QStringLiteral("0"));
        } catch (const DbError &) {
        }
    }
    s.retail = Numbers::toDouble(Info::text(db, InfoCells::BarcodePrice)) != 0.0;

    const int target = cellNumber(db, InfoCells::BarcodeTarget, 1);
    if (target >= 1 && target <= 3)
        s.target = Target(target);
    const int columns = cellNumber(db, InfoCells::BarcodeColumns, 2);
    if (columns >= 1 && columns <= 3)
        s.columns = columns;
    s.productCode = cellNumber(db, InfoCells::BarcodeProductLine, 0) == 1;
    return s;
}

void LabelSettings::saveFlag(const Database &db, InfoCell cell, bool on)
{
    Info::set(db, cell, on ? QStringLiteral("1") : QStringLiteral("0"));
}

void LabelSettings::saveChoice(const Database &db, InfoCell cell, int value)
{
    Info::set(db, cell, QString::number(value));
}

bool LabelSettings::saveNameText(const Database &db, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    Info::set(db, InfoCells::BarcodeNameText, t);
    return true;
}

} // namespace cnorda
