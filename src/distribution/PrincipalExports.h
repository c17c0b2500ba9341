#pragma once

#include <QString>

#include <functional>

namespace cnorda {

class Database;
struct ExportSelection;

// The export buttons of the principal exports screen, by control name
// (Command4 ... Command26): each one checks the distributor code, makes the
// company check when it needs a company, writes the records beside its file
// and puts them in its place once they read back whole (a refused run puts
// an empty file there; a failed one leaves the file as it was) and says how
// it went. Logic only: messages go through Dialogs,
// the folder is opened through one call that tests replace.
namespace PrincipalExports {

enum class Outcome {
    Written,   // "File Completed"
    BadCode,   // the code cannot name a folder or file: nothing touched
    NoCompany, // the company check refused; the file is empty
    NoRows,    // "No Record"; the file is empty
    Failed,    // "File Error", a value too wide, a failing statement
};

bool has(const QString &button);
Outcome run(const Database &db, const QString &button, const ExportSelection &sel);

// The folders of the exports under the program folder.
QString dsrFolder();                       // Data/DSR
QString principalDsrFolder(const QString &code); // Data/DSR<code>, beside Data/DSR

// Opens a folder in the desktop's file manager when it exists; false when
// it does not (nothing is shown then).
bool openFolder(const QString &path);
using FolderOpener = std::function<void(const QString &path)>;
// Replaces how folders are opened (nullptr: the desktop's own).
void setFolderOpener(FolderOpener opener);

// Opening the screen. Each step stands alone: a failure is passed over.
// Creates Data/DSR, Data/SAS and Data/SAS2 when missing.
void prepareFolders();
// The stored distributor code; "115" when the cell holds nothing.
QString storedCode(const Database &db);
// Stores the box's text, trimmed, when it is a valid code; nothing on a
// closed period's copy. False when nothing was stored.
bool storeCode(const Database &db, const QString &text);
// Gives every invoice header whose customer now lies in another area that
// area (the INV records' TOWNID and the area reports read it): one update
// of the headers that differ; nothing on a closed period's copy. Returns the
// headers changed.
int restampAreas(const Database &db);

inline const char *const kBadCodeText = "The DSR Code must be 1 to 8 letters or digits.";
inline const char *const kBadCodeTitle = "DSR Code";
inline const char *const kNoRowsText = "No record found. Can not Create report.";
inline const char *const kNoCompanyText = "Select a company please.";
inline const char *const kNoCompanyTitle = "Company ??";

} // namespace PrincipalExports
} // namespace cnorda
