/*
 * Runs the export buttons: a table maps each button name to its folder, file name, row writer and
 * messages, and run carries out the entry it finds. The distributor code goes into some folders
 * and file names, so it is checked before any file is touched. The rows go through an ExportWriter
 * that is also finished, as an empty file, when a run is refused. Besides this, the code keeps the
 * stored distributor code, copies customers' areas onto invoice headers and opens folders; old
 * data blocks the two database writes.
 */
#include "PrincipalExports.h"

#include "DsrExport.h"
#include "ExportsControls.h"
#include "ExportSelection.h"
#include "ExportWriter.h"
#include "SasExport.h"

#include "core/Database.h"
#include "core/DbError.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

namespace cnorda::PrincipalExports {

namespace {

using Writer = std::function<int(const Database &, const ExportSelection &, ExportWriter &)>;

// One button: where its file goes, whether it needs a company, what it
// writes and what it says.
struct Button {
    // This and the file name take the code because some of them contain it; entries with a fixed
    // name ignore it.
    std::function<QString(const QString &code)> folder;   // under the program folder
    std::function<QString(const QString &code)> file;
    bool needsCompany = false;
    bool refuseEmpty = false; // no rows: "No Record" (the DSR files)
    // Returns the number of rows written, which run compares with 0. An empty function marks an
    // unknown button.
    Writer write;
    std::function<QString(const QString &code, const QString &path)> done;
    bool openAfter = false;
    // What the file's readers split on besides the line end: no text field
    // carries it.
    const char *reserved = "";
};

FolderOpener &opener()
{
    // Created on first use, so setFolderOpener can be called at any time and openFolder sees the
    // same object.
    static FolderOpener o;
    return o;
}

QString data(const QString &sub)
{
    return Paths::dataPath(QStringLiteral("Data\\") + sub);
}

std::function<QString(const QString &)> fixed(const QString &value)
{
    // The text is captured by value, since the table keeps the function long after the caller's
    // string is gone.
    return [value](const QString &) { return value; };
}

std::function<QString(const QString &)> named(const char *suffix)
{
    const QString s = QString::fromLatin1(suffix);
    return [s](const QString &code) { return code + s; };
}

std::function<QString(const QString &, const QString &)> says(const QString &text)
{
    return [text](const QString &, const QString &) { return text; };
}

std::function<QString(const QString &, const QString &)> saysWithPath(const char *file)
{
    const QString f = QString::fromLatin1(file);
    return [f](const QString &, const QString &path) {
        return f + QStringLiteral(" file generated and populated successfully to ") + QDir::toNativeSeparators(path);
    };
}

std::function<QString(const QString &, const QString &)> saysOnSas(const char *file)
{
    const QString f = QString::fromLatin1(file);
    return [f](const QString &, const QString &) {
        return f + QStringLiteral(" file generated and populated successfully on ")
               + QDir::toNativeSeparators(data(QStringLiteral("SAS")) + QStringLiteral("/."));
    };
}

std::function<QString(const QString &, const QString &)> saysCoded(const char *suffix)
{
    const QString s = QString::fromLatin1(suffix);
    return [s](const QString &code, const QString &) {
        return code + s + QStringLiteral(" file generated and populated successfully.");
    };
}

std::function<QString(const QString &, const QString &)> saysFresh(const char *suffix)
{
    const QString s = QString::fromLatin1(suffix);
    return [s](const QString &code, const QString &) {
        // The shown path is put together from the code, not taken from the real one: code 115 and
        // INV.txt read as /Data/SAS115/115INV.txt, with the platform's separators.
        return QDir::toNativeSeparators(QStringLiteral("/Data/SAS") + code + QStringLiteral("/")) + code + s
               + QStringLiteral(" file generated and populated successfully.");
    };
}

const QHash<QString, Button> &buttons()
{
    using namespace SasExport;
    namespace E = ExportsControls;
    // Built once on the first call and shared afterwards. The entries are filled by position in
    // the order of Button's fields, so a field added in the middle shifts them; those that end
    // after the message leave openAfter false and reserved empty.
    static const QHash<QString, Button> map = [] {
        QHash<QString, Button> m;
        const auto dsr = fixed(QStringLiteral("DSR"));
        // The code becomes part of the folder, DSR115 for 115, so these files do not overwrite the
        // ones of the same name in DSR.
        const auto own = [](const QString &code) { return QStringLiteral("DSR") + code; };
        const auto sas = fixed(QStringLiteral("SAS"));
        const auto jm = fixed(QStringLiteral("SASJM"));
        const auto fresh = [](const QString &code) { return QStringLiteral("SAS") + code; };
        auto ok = [](const char *file) {
            return says(QString::fromLatin1(file) + QStringLiteral(" file generated and populated successfully."));
        };
        // The fixed-width DSR files.
        m.insert(QLatin1String(E::dsrCustomers), {dsr, fixed(QStringLiteral("DSRCust.txt")), false, true,
                                              DsrExport::fixedCustomers, ok("DSRCust.txt"), false, DsrExport::kReserved});
        m.insert(QLatin1String(E::dsrProducts), {dsr, fixed(QStringLiteral("DSRProd.txt")), true, true,
                                              DsrExport::fixedProducts, ok("DSRProd.txt"), false, DsrExport::kReserved});
        m.insert(QLatin1String(E::dsrTransactions), {dsr, fixed(QStringLiteral("DSRTran.txt")), true, true,
                                              DsrExport::fixedTransactions, ok("DSRTran.txt"), false, DsrExport::kReserved});
        m.insert(QLatin1String(E::dsrStock), {dsr, fixed(QStringLiteral("DSRStock.txt")), true, true,
                                              DsrExport::fixedStock, ok("DSRStock.txt"), false, DsrExport::kReserved});
        // The distributor's own DSR folder.
        m.insert(QLatin1String(E::ownCustomers), {own, fixed(QStringLiteral("DSRCust.txt")), false, true,
                                              DsrExport::customers, saysWithPath("DSRCust.txt"), false, DsrExport::kReserved});
        m.insert(QLatin1String(E::ownProducts), {own, fixed(QStringLiteral("DSRProd.txt")), true, true,
                                               DsrExport::products, saysWithPath("DSRProd.txt"), false, DsrExport::kReserved});
        m.insert(QLatin1String(E::ownTransactions), {own, fixed(QStringLiteral("DSRTran.txt")), true, true,
                                               DsrExport::transactions, ok("DSRTran.txt"), false, DsrExport::kReserved});
        m.insert(QLatin1String(E::ownStock), {own, fixed(QStringLiteral("DSRStock.txt")), true, true,
                                               DsrExport::stock, saysWithPath("DSRStock.txt"), false, DsrExport::kReserved});
        m.insert(QLatin1String(E::ownBatches), {own, fixed(QStringLiteral("DSRBatch.txt")), true, true,
                                               DsrExport::batches, saysWithPath("DSRBatch.txt"), false, DsrExport::kReserved});
        // SAS.
        m.insert(QLatin1String(E::sasInvoices),
                 {sas, fixed(QStringLiteral("53INV.txt")), true, false,
                  [](const Database &db, const ExportSelection &s, ExportWriter &w) {
                      // The same record writers serve SAS, SAS-JM and SAS-Fresh; the Dstbid
                      // argument tells them which one they write for.
                      return invoiceRecords(db, s, w, Dstbid::Sas);
                  },
                  ok("INV.txt")});
        m.insert(QLatin1String(E::sasCustomers),
                 {sas, fixed(QStringLiteral("53CUST.txt")), false, false,
                  [](const Database &db, const ExportSelection &s, ExportWriter &w) {
                      return customerRecords(db, s, w, Dstbid::Sas);
                  },
                  ok("CUST.txt")});
        m.insert(QLatin1String(E::sasProdFile),
                 {sas, fixed(QStringLiteral("Prod.txt")), true, false, products, saysOnSas("Prod.txt"), false, kDelimiter});
        m.insert(QLatin1String(E::sasInvFile),
                 {sas, fixed(QStringLiteral("Inv.txt")), true, false, invoiceLines, saysOnSas("Inv.txt"), false, kDelimiter});
        m.insert(QLatin1String(E::sasCustFile),
                 {sas, fixed(QStringLiteral("Cust.txt")), false, false,
                  [](const Database &db, const ExportSelection &, ExportWriter &w) { return customers(db, w); },
                  saysOnSas("Cust.txt"), false, kDelimiter});
        // SAS-JM.
        m.insert(QLatin1String(E::jmCustomers),
                 {jm, named("CUST.txt"), false, false,
                  [](const Database &db, const ExportSelection &s, ExportWriter &w) {
                      return customerRecords(db, s, w, Dstbid::Jm);
                  },
                  saysCoded("CUST.txt")});
        m.insert(QLatin1String(E::jmInvoices),
                 {jm, named("INV.txt"), true, false,
                  [](const Database &db, const ExportSelection &s, ExportWriter &w) {
                      return invoiceRecords(db, s, w, Dstbid::Jm);
                  },
                  saysCoded("INV.txt")});
        m.insert(QLatin1String(E::jmStock),
                 {jm, named("STOCK.txt"), true, false, stockRecords, saysCoded("STOCK.txt")});
        // SAS-Fresh: the folder is opened afterwards.
        m.insert(QLatin1String(E::freshInvoices),
                 {fresh, named("INV.txt"), true, false,
                  [](const Database &db, const ExportSelection &s, ExportWriter &w) {
                      return invoiceRecords(db, s, w, Dstbid::Fresh);
                  },
                  saysFresh("INV.txt"), true});
        m.insert(QLatin1String(E::freshCustomers),
                 {fresh, named("CUST.txt"), false, false,
                  [](const Database &db, const ExportSelection &s, ExportWriter &w) {
                      return customerRecords(db, s, w, Dstbid::Fresh);
                  },
                  saysFresh("CUST.txt"), true});
        return m;
    }();
    return map;
}

void critical(const QString &text, const QString &title)
{
    dialogs().message(text, title, Dialogs::Icon::Critical);
}

// Every export path stays inside Data/ of the program folder.
bool underData(const QString &path)
{
    // Both sides are cleaned first, so a .. that came in with the code is resolved before the
    // comparison. The added slash keeps a sibling such as Data2 from passing as Data.
    const QString root = QDir::cleanPath(Paths::dataPath(QStringLiteral("Data")));
    return QDir::cleanPath(path).startsWith(root + QLatin1Char('/'));
}

} // namespace

// Callers can ask here first, because run answers an unknown name with Failed and shows no
// message.
bool has(const QString &button)
{
    return buttons().contains(button);
}

QString dsrFolder()
{
    return data(QStringLiteral("DSR"));
}

QString principalDsrFolder(const QString &code)
{
    return data(QStringLiteral("DSR") + code);
}

Outcome run(const Database &db, const QString &button, const ExportSelection &sel)
{
    // For an unknown name value gives a default Button, whose empty write is what the next test
    // recognises.
    const Button b = buttons().value(button);
    if (!b.write)
        return Outcome::Failed;
    const QString code = sel.code();
    const QString folder = data(b.folder(code));
    const QString path = folder + QLatin1Char('/') + b.file(code);
    // This comes before the writer exists, so a bad code leaves the file on disk as it is, unlike
    // the refusals below, which put an empty one in its place.
    if (!sel.codeValid() || !underData(path)) {
        critical(QString::fromLatin1(kBadCodeText), QString::fromLatin1(kBadCodeTitle));
        return Outcome::BadCode;
    }
    try {
        ExportWriter w(path, QString::fromLatin1(b.reserved));
        // A refused run leaves an empty file, put in place as a whole one
        // is: the file that was there is never opened for writing.
        auto refuse = [&w](const QString &text, const QString &title, Outcome outcome) {
            critical(text, title);
            w.finishEmpty();
            return outcome;
        };
        // Checked only once the writer exists, because this refusal too has to end in finishEmpty.
        if (b.needsCompany && !sel.hasCompany())
            return refuse(QString::fromLatin1(kNoCompanyText), QString::fromLatin1(kNoCompanyTitle),
                          Outcome::NoCompany);
        int rows = 0;
        try {
            // TooWide is caught here and not with the others below: refuse needs the writer, which
            // is gone once the outer handlers run.
            rows = b.write(db, sel, w);
        } catch (const ExportWriter::TooWide &e) {
            return refuse(e.text(), QStringLiteral("Field Too Wide"), Outcome::Failed);
        }
        // Without refuseEmpty, zero rows are a normal result: the file is finished and reported as
        // completed.
        if (rows == 0 && b.refuseEmpty)
            return refuse(QString::fromLatin1(kNoRowsText), QStringLiteral("No Record"), Outcome::NoRows);
        // The message follows finish, so an exception from it skips the success text and ends in a
        // handler below.
        w.finish();
        dialogs().message(b.done(code, path), QStringLiteral("File Completed"), Dialogs::Icon::Information);
        if (b.openAfter)
            openFolder(folder);
        return Outcome::Written;
    } catch (const ExportWriter::FileError &e) {
        critical(e.text(), QStringLiteral("File Error"));
    } catch (const DbError &e) {
        critical(e.message(), QStringLiteral("Export Error"));
    }
    // Reached only from the two handlers, after their message; the writer has then gone out of
    // scope without finish.
    return Outcome::Failed;
}

void prepareFolders()
{
    // mkpath also makes missing parents and succeeds on existing folders, so this can be called
    // again and again. The folders that carry a code are not made here.
    for (const char *sub : {"DSR", "SAS", "SAS2"})
        QDir().mkpath(data(QString::fromLatin1(sub)));
}

QString storedCode(const Database &db)
{
    try {
        const QString v = Info::text(db, InfoCells::DistributorCode);
        if (!Info::isNull(db, InfoCells::DistributorCode) && !v.isEmpty())
            return v;
    } catch (const DbError &) {
    }
    // A null or empty cell and a failed read all arrive here, so a database error looks the same
    // to the caller as a code that was never set.
    return QStringLiteral("115");
}

bool storeCode(const Database &db, const QString &text)
{
    // Going through ExportSelection applies the same check as run, and what is stored is its
    // code() and not the raw text.
    ExportSelection sel;
    sel.codeText = text;
    if (Session::oldData() || !sel.codeValid())
        return false;
    try {
        Info::set(db, InfoCells::DistributorCode, sel.code());
        return true;
    } catch (const DbError &) {
        return false;
    }
}

// Copies each customer's present area onto the customer's invoice headers and returns how many
// were updated. 0 also stands for old data and for a database error, so it does not prove that all
// headers agree.
int restampAreas(const Database &db)
{
    if (Session::oldData())
        return 0;
    // The headers whose customer's area differs (a missing area on one side
    // only counts as a difference); headers without a customer keep theirs.
    const QString differs = QStringLiteral(
        "EXISTS (SELECT 1 FROM Customer c WHERE c.AccNo = InvPar.AccNo AND (c.Terr <> InvPar.Terr "
        "OR (c.Terr IS NULL AND InvPar.Terr IS NOT NULL) OR (c.Terr IS NOT NULL AND InvPar.Terr IS NULL)))");
    try {
        // Looks for one differing header first, so no UPDATE runs when nothing differs. A header
        // with area 3 and a customer with 5 differs; NULL on both sides does not.
        if (!db.scalar(QStringLiteral("SELECT 1 FROM InvPar WHERE ") + differs + QStringLiteral(" LIMIT 1")).isValid())
            return 0;
        // Should several customers share an account number, ORDER BY with LIMIT 1 settles which
        // area is taken, as the subquery must yield one value. The same condition limits the
        // UPDATE, so headers that already agree are neither written nor counted.
        return db.execCount(QStringLiteral("UPDATE InvPar SET Terr = (SELECT c.Terr FROM Customer c "
                                           "WHERE c.AccNo = InvPar.AccNo ORDER BY c.Terr LIMIT 1) WHERE ")
                            + differs);
    } catch (const DbError &) {
        return 0;
    }
}

bool openFolder(const QString &path)
{
    // False means the path is not an existing folder. True says only that opening was asked for:
    // the result of the opener or the desktop is not looked at.
    if (!QFileInfo(path).isDir())
        return false;
    if (opener())
        opener()(path);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    return true;
}

void setFolderOpener(FolderOpener o)
{
    // An empty function brings back the desktop's own way of opening, since openFolder tests for
    // one.
    opener() = std::move(o);
}

} // namespace cnorda::PrincipalExports
