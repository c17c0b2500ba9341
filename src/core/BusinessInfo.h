#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace cnorda {

class Database;

// The texts of the business point information screen: the header printed on
// invoices and reports and the two warranty blocks.
struct BusinessTexts
{
    QString owner;    // "Name", row 14
    QString name;     // "Business Name", row 1
    QString address;  // row 15
    QString phone;    // "Contact Number", row 16
    // Each block: lines 1 to 3, the closing note line, the box of several
    // lines (warranty 1: rows 43, 44, 45, 82, 47; warranty 2: 83, 84, 85,
    // 86, 87).
    std::array<QString, 5> warranty1, warranty2;

    bool operator==(const BusinessTexts &) const = default;
};

// The business header, warranty texts, pictures, user code and costing mode
// as the settings rows keep them. The prints read the rows themselves each
// time they print, so a saved change shows on the next print anywhere.
namespace BusinessInfo {

// What a blank header row shows: the box's own caption.
inline constexpr const char *kOwnerSample = "Name";
inline constexpr const char *kNameSample = "Business Name";
inline constexpr const char *kAddressSample = "Address";
inline constexpr const char *kPhoneSample = "Contact Number";

// The heading the main menu screen shows and the invoice prints: the
// business name in capitals, "Company Name" while none is stored, so that
// what the screen shows is what prints. Throws DbError.
inline constexpr const char *kHeadingSample = "Company Name";
QString heading(const Database &db);
QString headingOf(const QString &storedName);

// The screen's load: ".." into the screen's rows that are Null, then the
// rows; a header row blank after trimming gives its sample. Throws DbError.
BusinessTexts load(const Database &db);

// "Sa&ve": the header trimmed and in capitals, the warranty texts trimmed,
// every row in one write transaction; then the shared business name,
// address and phone are read back (the owner's name waits for the next
// start). Returns what was stored. Throws DbError, nothing stored.
BusinessTexts save(const Database &db, const BusinessTexts &typed);

// Warranty "Update": the first two lines from the header boxes.
QString warrantyLine1(const QString &owner, const QString &address);
QString warrantyLine2(const QString &businessName);

// The load of the "General" tab: "0" into the user code and "1" into the
// costing mode where they are Null; true when the average cost is on.
// Throws DbError.
bool loadCosting(const Database &db);
// The costing options, written at once. Throws DbError.
void setAverageCost(const Database &db, bool average);
// Leaving "User Code:": a blank box counts as 0; the stored number (and the
// box's new text) is returned. Throws DbError.
QString storeUserCode(const Database &db, const QString &typed);

// The pictures printed by some invoice layouts: the monogram in row 1, the
// signature in row 2 (Picture, FileLength), and their copies in the
// program folder's Mono/ folder that the layouts read.
enum class Picture { Monogram = 1, Signature = 2 };
QString pictureFile(Picture p);

struct PictureResult
{
    bool stored = false; // the row took the picture
    bool ok = true;      // false: error says why (the row and file as they were
                         // when the failure came before the store)
    QString error;
};
// "Browse" with a chosen file: its bytes into the row (a file of 0 bytes
// stores nothing), then the copy in Mono/ written beside and renamed over
// the old one.
PictureResult storePicture(const Database &db, Picture p, const QString &file);

// At start: writes the Mono/ copies that are missing or differ from rows 1
// and 2, so every workstation prints the pictures of the shared database.
// Returns the files written. Throws DbError, or std::runtime_error when a
// file cannot be written.
QStringList syncPictures(const Database &db);

} // namespace BusinessInfo
} // namespace cnorda
