#pragma once

namespace cnorda {

// The live options of the options screen. Every other screen reads these at
// the moment it needs one, so a change on the options screen governs the
// whole program at once, saved or not; saving makes it permanent.
struct Options
{
    enum class PrinterKind { DotMatrix = 0, Laser = 1, Thermal = 2 };
    enum class ItemNameStyle { InitialCapital = 1, ProperCase = 2, AllCapital = 3 };
    enum class Warranty { None = 0, Warranty1 = 1, Warranty2 = 2 };
    enum class PurchaseLayout { Detailed = 0, Short = 1, BatchExpiry = 2 };
    enum class PaymentMode { AlwaysCredit = 1, AlwaysCash = 2, RecoveryOnPermission = 3 };

    // Tab "Main"
    bool allowDoubleEntries = false;  // row 5 "Y"/"N"
    bool allowBonus = false;          // row 58
    bool runDataCheck = false;        // row 59
    bool printSalePointName = false;  // row 7
    bool showDailyProfit = false;     // row 8
    bool allowNegativeStock = false;  // row 9
    bool printPreviousBalance = false; // row 49
    bool printDiscountAmount = false; // row 50
    ItemNameStyle itemNameStyle = ItemNameStyle::InitialCapital; // row 75
    Warranty warranty = Warranty::Warranty1;                   // row 41
    PurchaseLayout purchaseLayout = PurchaseLayout::BatchExpiry; // row 56
    PaymentMode paymentMode = PaymentMode::AlwaysCredit;       // row 77

    // Tab "Printing"
    PrinterKind printerKind = PrinterKind::DotMatrix; // row 52 Vallu2
    int port = 1;                 // row 3 Vallu2: 1 LPT1, 2 LPT3, 3 USB
    bool printRemote = false;     // "PL.sys"
    bool printDirectly = false;   // row 79, stored inverted ("0" = directly)
    int dotStyle = 0;             // row 37: the selected dot-matrix style 0..6
    bool boldFonts = false;       // row 73
    int blankLines = 0;           // row 39, 0..50
    int feedLines = 0;            // row 72, 0..50
    int laserStyle = 1;           // row 51 Vallu0: 1, 3, 4, 8, 5, 6, 12, 10
    int thermalStyle = 2;         // row 51 Vallu2: 1, 2, 3

    // Tab "General"
    bool advTaxOn = false;        // row 1 Vallu4
    double advRateFiler = 0.5;    // row 2 Vallu4
    double advRateNonFiler = 1.0; // row 3 Vallu4

    bool operator==(const Options &) const = default;
};

} // namespace cnorda
