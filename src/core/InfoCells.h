#pragma once

#include "Info.h"

namespace cnorda {

// Every settings cell of the info table the program reads or writes, by
// what it holds. A cell is a row number (nbr) and one value column.
namespace InfoCells {

using C = Info::Col;

// Business header and the day's running figures.
inline constexpr InfoCell BusinessName{1, C::Vallu0};       // upper case
inline constexpr InfoCell DistributorCode{1, C::Valu};      // principal exports
inline constexpr InfoCell DayProfitKey{2, C::Vallu0};       // day key of the running profit
inline constexpr InfoCell DayProfit{3, C::Vallu0};          // the current day's profit
inline constexpr InfoCell StartOfDayKey{6, C::Vallu0};      // day key of the start-of-day jobs done
inline constexpr InfoCell StartOfDayClaim{6, C::Valu};      // "<day key>|<workstation>|<time>" of jobs under way
inline constexpr InfoCell OwnerName{14, C::Vallu0};
inline constexpr InfoCell BusinessAddress{15, C::Vallu0};
inline constexpr InfoCell ContactNumber{16, C::Vallu0};
inline constexpr InfoCell MonthCheckDate{17, C::Vallu0};    // last new-month check
inline constexpr InfoCell UserCode{12, C::Vallu2};          // "10": the second barcode screen
inline constexpr InfoCell Costing{14, C::Vallu2};           // "1" average, "0" last cost
inline constexpr InfoCell SchemaVersion{13, C::Vallu2};

// Advance tax: on/off and the two rates.
inline constexpr InfoCell AdvanceTaxOn{1, C::Vallu4};
inline constexpr InfoCell FilerRate{2, C::Vallu4};
inline constexpr InfoCell NonFilerRate{3, C::Vallu4};

// Login and administrator passwords, the login screen's picture.
inline constexpr InfoCell LoginInUse{4, C::Vallu0};         // "0": no login frame
inline constexpr InfoCell LoginPicture{13, C::Vallu0};
inline constexpr InfoCell AdminPassword{57, C::Vallu0};     // stored form

// Options of the invoice screen.
inline constexpr InfoCell AllowDoubleEntries{5, C::Vallu0}; // "Y"/"N"
inline constexpr InfoCell ShowDailyProfit{8, C::Vallu0};
inline constexpr InfoCell AllowNegativeStock{9, C::Vallu0};
inline constexpr InfoCell TrackingSale{12, C::Vallu0};
inline constexpr InfoCell AllowBonus{58, C::Vallu0};
inline constexpr InfoCell RunDataCheck{59, C::Vallu0};
inline constexpr InfoCell ItemNameStyle{75, C::Vallu0};
inline constexpr InfoCell PaymentMode{77, C::Vallu0};
inline constexpr InfoCell PurchaseLayout{56, C::Vallu0};

// Printing.
inline constexpr InfoCell PrintSalePointName{7, C::Vallu0};
inline constexpr InfoCell PrintFontSize{10, C::Vallu0};
inline constexpr InfoCell DotMatrixPort{3, C::Vallu2};      // "1" LPT1, "2" LPT3, "3" USB
inline constexpr InfoCell PrintLineHeight{35, C::Vallu0};
inline constexpr InfoCell DotMatrixStyle{37, C::Vallu0};
inline constexpr InfoCell BlankLines{39, C::Vallu0};
inline constexpr InfoCell Warranty{41, C::Vallu0};          // "0" none, "1", "2"
inline constexpr InfoCell PrintPreviousBalance{49, C::Vallu0};
inline constexpr InfoCell PrintDiscountAmount{50, C::Vallu0};
inline constexpr InfoCell LaserStyle{51, C::Vallu0};
inline constexpr InfoCell ThermalStyle{51, C::Vallu2};
inline constexpr InfoCell PrinterKind{52, C::Vallu2};       // "0" dot, "1" laser, "2" thermal
inline constexpr InfoCell FeedLines{72, C::Vallu0};
inline constexpr InfoCell BoldPrint{73, C::Vallu0};
inline constexpr InfoCell ShowBeforePrint{79, C::Vallu0};   // "0": print directly
inline constexpr InfoCell BackupFolder{81, C::Vallu0};

// Warranty texts printed on invoices.
inline constexpr InfoCell Warranty1Line1{43, C::Vallu0};
inline constexpr InfoCell Warranty1Line2{44, C::Vallu0};
inline constexpr InfoCell Warranty1Line3{45, C::Vallu0};
inline constexpr InfoCell Warranty1Text{47, C::Vallu0};
inline constexpr InfoCell Warranty1Note{82, C::Vallu0};
inline constexpr InfoCell Warranty2Line1{83, C::Vallu0};
inline constexpr InfoCell Warranty2Line2{84, C::Vallu0};
inline constexpr InfoCell Warranty2Line3{85, C::Vallu0};
inline constexpr InfoCell Warranty2Note{86, C::Vallu0};
inline constexpr InfoCell Warranty2Text{87, C::Vallu0};

// Barcode labels.
inline constexpr InfoCell BarcodeBusinessName{4, C::Vallu2};
inline constexpr InfoCell BarcodeProduct{5, C::Vallu2};
inline constexpr InfoCell BarcodeSalePrice{6, C::Vallu2};
inline constexpr InfoCell BarcodeTarget{7, C::Vallu2};
inline constexpr InfoCell BarcodeColumns{8, C::Vallu2};
inline constexpr InfoCell BarcodeNameText{9, C::Vallu2};
inline constexpr InfoCell BarcodeProductLine{10, C::Vallu2};
inline constexpr InfoCell BarcodePrice{11, C::Vallu2};

// SMS gateway.
inline constexpr InfoCell SmsKind{14, C::Vallu4};           // "0" off, "1" phone, "2" provider
inline constexpr InfoCell SmsUserName{15, C::Vallu4};
inline constexpr InfoCell SmsPassword{16, C::Vallu4};       // sealed
inline constexpr InfoCell SmsGateway{17, C::Vallu4};
inline constexpr InfoCell SmsBrandName{18, C::Vallu4};
inline constexpr InfoCell SmsProviderPassword{19, C::Vallu4}; // sealed
inline constexpr InfoCell SmsApiToken{20, C::Vallu4};       // sealed
inline constexpr InfoCell SmsApiUrl{21, C::Vallu4};

// Colours of the line screens.
inline constexpr InfoCell InvoiceBackColour{11, C::Vallu0};
inline constexpr InfoCell InvoiceGridBackColour{18, C::Vallu0};
inline constexpr InfoCell InvoiceGridTextColour{19, C::Vallu0};
inline constexpr InfoCell InvoiceGridLineColour{20, C::Vallu0};
inline constexpr InfoCell PurchaseBackColour{21, C::Vallu0};
inline constexpr InfoCell PurchaseGridBackColour{22, C::Vallu0};
inline constexpr InfoCell PurchaseGridTextColour{23, C::Vallu0};
inline constexpr InfoCell PurchaseGridLineColour{24, C::Vallu0};
inline constexpr InfoCell ViewBackColour{25, C::Vallu0};
inline constexpr InfoCell ViewGridBackColour{26, C::Vallu0};
inline constexpr InfoCell ViewGridTextColour{27, C::Vallu0};
inline constexpr InfoCell ViewGridLineColour{28, C::Vallu0};
inline constexpr InfoCell CardViewerBackColour{29, C::Vallu0};
inline constexpr InfoCell CardViewerGridBackColour{30, C::Vallu0};
inline constexpr InfoCell CardViewerGridTextColour{31, C::Vallu0};
inline constexpr InfoCell CardViewerGridLineColour{32, C::Vallu0};

// Section locks ("0" open, anything else locked).
inline constexpr InfoCell LockStockAddition{38, C::Vallu0};
inline constexpr InfoCell LockAddStockView{61, C::Vallu0};
inline constexpr InfoCell LockStockChanges{62, C::Vallu0};
inline constexpr InfoCell LockInvoiceView{63, C::Vallu0};
inline constexpr InfoCell LockDailySale{64, C::Vallu0};
inline constexpr InfoCell LockCashTransaction{65, C::Vallu0};
inline constexpr InfoCell LockCreditDebit{66, C::Vallu0};
inline constexpr InfoCell LockBankStatement{67, C::Vallu0};
inline constexpr InfoCell LockLedger{68, C::Vallu0};
inline constexpr InfoCell LockSaleReport{69, C::Vallu0};
inline constexpr InfoCell LockYearReport{70, C::Vallu0};
inline constexpr InfoCell LockAdditionSection{71, C::Vallu0};

} // namespace InfoCells
} // namespace cnorda
