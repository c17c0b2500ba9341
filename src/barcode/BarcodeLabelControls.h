#pragma once

// The object names of the controls of the bar code label screens
// (BarcodeLabelScreen, both variants) that their tests look up: the screen
// sets them from here and the tests find the controls by them. Item rows
// 1 to 3 are numbered as on the screen.
namespace cnorda::BarcodeLabelControls {

// "Print Business Name", "Print Product ", "Print Sale Price" and their choices.
inline constexpr char printName[] = "Check1";
inline constexpr char businessName[] = "Text3";  // the name printed
inline constexpr char printProduct[] = "Check2";
inline constexpr char productCode[] = "Option7"; // "Code"
inline constexpr char productName[] = "Option8"; // "Name"
inline constexpr char printPrice[] = "Check3";
inline constexpr char stp[] = "Option9";         // "STP"
inline constexpr char retail[] = "Option10";     // "Retail"

// "Print Selection".
inline constexpr char largePage[] = "Option1";    // "1. Full Page large fonts"
inline constexpr char smallPage[] = "Option2";    // "2. Full Page small fonts"
inline constexpr char thermal[] = "Option3";      // "3. Barcode Thermal Printer"
inline constexpr char oneColumn[] = "Option4";    // "1. Single Column printing"
inline constexpr char twoColumns[] = "Option5";   // "2. Double Column printing"
inline constexpr char threeColumns[] = "Option6"; // "3. Tripple Column printing"
inline constexpr char print[] = "Command2";       // "Print"

// The item rows.
inline constexpr char code1[] = "Text1";    // item code, row 1
inline constexpr char code2[] = "Text5";
inline constexpr char code3[] = "Text7";
inline constexpr char name1[] = "Label4";   // item name, row 1
inline constexpr char name2[] = "Label9";
inline constexpr char name3[] = "Label13";
inline constexpr char preview1[] = "LBC1";  // bar code preview, row 1
inline constexpr char preview2[] = "Lbc2";
inline constexpr char price2[] = "Label8";  // price line under the preview, row 2
inline constexpr char copies1[] = "Text2";  // number of labels, row 1
inline constexpr char copies2[] = "Text4";
inline constexpr char copies3[] = "Text6";
inline constexpr char batch1[] = "Text8";   // batch, row 1 (batch-and-date variant)
inline constexpr char expiry1[] = "Text10"; // expiry, row 1 (batch-and-date variant)

// The items of a lookup with several matches, laid over the rows.
inline constexpr char picker[] = "Frame3";
inline constexpr char pickerGrid[] = "MSG";

} // namespace cnorda::BarcodeLabelControls
