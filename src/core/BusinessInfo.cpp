/*
 * Reads and writes the business texts, costing mode, user code and two pictures kept as rows of
 * the info table, each found by its nbr. One list of rows drives both the loading and the saving
 * of the texts, so the two cannot disagree on which row fills which field. Saving changes the
 * database first and the shared values in memory after the commit. A picture likewise goes into
 * its row first and then into a file; the sync rebuilds such files from the rows.
 */
#include "BusinessInfo.h"
#include "Database.h"
#include "Info.h"
#include "InfoCells.h"
#include "Numbers.h"
#include "Settings.h"
#include "WriteTransaction.h"

#include "platform/FileReplace.h"
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <stdexcept>

namespace cnorda::BusinessInfo {

namespace {

namespace C = InfoCells;

// Every row of the screen with the place of its text, in the order "Sa&ve"
// writes them.
struct TextRow
{
    int nbr;
    // Null marks a warranty line, which textOf() then finds by block and line instead.
    QString BusinessTexts::*header = nullptr;
    int block = 0; // 1 or 2 for a warranty line
    int line = 0;
};

const QList<TextRow> &textRows()
{
    // In each warranty block place 3 is the note and 4 the text box. Block 1 names 4 before 3,
    // because this list gives the order of writing, not the order in the array.
    static const QList<TextRow> rows = {
        {C::BusinessName.nbr, &BusinessTexts::name},
        {C::OwnerName.nbr, &BusinessTexts::owner},
        {C::BusinessAddress.nbr, &BusinessTexts::address},
        {C::ContactNumber.nbr, &BusinessTexts::phone},
        {C::Warranty1Line1.nbr, nullptr, 1, 0},
        {C::Warranty1Line2.nbr, nullptr, 1, 1},
        {C::Warranty1Line3.nbr, nullptr, 1, 2},
        {C::Warranty1Text.nbr, nullptr, 1, 4},
        {C::Warranty1Note.nbr, nullptr, 1, 3},
        {C::Warranty2Line1.nbr, nullptr, 2, 0},
        {C::Warranty2Line2.nbr, nullptr, 2, 1},
        {C::Warranty2Line3.nbr, nullptr, 2, 2},
        {C::Warranty2Note.nbr, nullptr, 2, 3},
        {C::Warranty2Text.nbr, nullptr, 2, 4},
    };
    return rows;
}

QString &textOf(BusinessTexts &t, const TextRow &r)
{
    if (r.header)
        return t.*(r.header);
    // The index is not checked: line must stay within 0 to 4.
    return (r.block == 1 ? t.warranty1 : t.warranty2)[size_t(r.line)];
}

QString sampleOf(int nbr)
{
    if (nbr == C::OwnerName.nbr)
        return QString::fromLatin1(kOwnerSample);
    if (nbr == C::BusinessName.nbr)
        return QString::fromLatin1(kNameSample);
    if (nbr == C::BusinessAddress.nbr)
        return QString::fromLatin1(kAddressSample);
    // Meant for the four header rows only: a number not matched above gets the phone caption.
    return QString::fromLatin1(kPhoneSample);
}

QString nbrList()
{
    QStringList n;
    for (const TextRow &r : textRows())
        n << QString::number(r.nbr);
    return n.join(QStringLiteral(", "));
}

// Writes one cell, making the row when it has gone.
void put(const Database &db, int nbr, const QString &value)
{
    // SQLite counts a matched row as changed even when it already held this value, so 0 means that
    // no row has this number.
    if (db.execCount(QStringLiteral("UPDATE info SET Vallu0 = ? WHERE nbr = ?"), {value, nbr}) == 0)
        db.exec(QStringLiteral("INSERT INTO info (nbr, Vallu0) VALUES (?, ?)"), {nbr, value});
}

// The file written beside the old one, read back and put in its place, so
// a reader never finds half a picture and a full disk costs the old one
// nothing.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    if (!Paths::ensureFolder(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath()));
        return false;
    }
    QString why;
    if (!FileReplace::write(path, bytes, &why)) {
        *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

} // namespace

QString headingOf(const QString &storedName)
{
    // "  city stores " gives "CITY STORES"; a name of spaces only gives the sample, which is not
    // put in capitals.
    const QString name = storedName.trimmed();
    return name.isEmpty() ? QString::fromLatin1(kHeadingSample) : name.toUpper();
}

QString heading(const Database &db)
{
    return headingOf(Info::text(db, InfoCells::BusinessName));
}

BusinessTexts load(const Database &db)
{
    // The numbers are the program's own constants.
    db.exec(QStringLiteral("UPDATE info SET Vallu0 = '..' WHERE Vallu0 IS NULL AND nbr IN (%1)").arg(nbrList()));
    // A row that does not exist is absent here and reads as empty text: a header field then shows
    // its sample, a warranty line stays blank.
    QHash<int, QString> stored;
    for (const Row &r : db.rows(QStringLiteral("SELECT nbr, Vallu0 FROM info WHERE nbr IN (%1)").arg(nbrList())))
        stored.insert(r.value(0).toInt(), r.value(1).toString());
    BusinessTexts t;
    for (const TextRow &r : textRows()) {
        const QString v = stored.value(r.nbr);
        // A header row that was Null holds ".." since the update above, so it shows the dots and
        // not the sample.
        textOf(t, r) = r.header && v.trimmed().isEmpty() ? sampleOf(r.nbr) : v;
    }
    return t;
}

BusinessTexts save(const Database &db, const BusinessTexts &typed)
{
    BusinessTexts out = typed;
    WriteTransaction tx(db);
    for (const TextRow &r : textRows()) {
        QString &v = textOf(out, r);
        // Changed through the reference into out, so the caller gets back the same text that went
        // into the row.
        v = r.header ? v.trimmed().toUpper() : v.trimmed();
        put(db, r.nbr, v);
    }
    tx.commit();
    // Only after the commit: a save that fails before it leaves the shared values as they were.
    SharedValues &s = Settings::live().shared;
    s.bizName = Info::text(db, C::BusinessName);
    s.bizAddress = Info::text(db, C::BusinessAddress);
    s.bizPhone = Info::text(db, C::ContactNumber);
    return out;
}

QString warrantyLine1(const QString &owner, const QString &address)
{
    return QStringLiteral("I, ") + owner + QStringLiteral(", being a person resident of Pakistan carrying on business at ")
         + address;
}

QString warrantyLine2(const QString &businessName)
{
    return QStringLiteral("under the name of  ") + businessName
         + QStringLiteral(" and being an authorized agent of the drug described as");
}

bool loadCosting(const Database &db)
{
    // The defaults are written before the read, so a costing row that was Null counts as average
    // cost. After that, a number other than 1 means it is off.
    Info::setIfNull(db, C::UserCode, QStringLiteral("0"));
    Info::setIfNull(db, C::Costing, QStringLiteral("1"));
    return Numbers::toDouble(Info::text(db, C::Costing).trimmed()) == 1;
}

void setAverageCost(const Database &db, bool average)
{
    Info::set(db, C::Costing, average ? QStringLiteral("1") : QStringLiteral("0"));
}

QString storeUserCode(const Database &db, const QString &typed)
{
    const QString box = typed.trimmed().isEmpty() ? QStringLiteral("0") : typed;
    bool ok = false;
    const qlonglong n = box.trimmed().toLongLong(&ok);
    // The row and the box can differ: "007" is stored as "7" while "007" is returned for the box.
    // Text that is no whole number is stored trimmed, as typed.
    Info::set(db, C::UserCode, ok ? QString::number(n) : box.trimmed());
    return box;
}

QString pictureFile(Picture p)
{
    return Paths::monoFolder() + (p == Picture::Monogram ? QStringLiteral("/Monogram.jpg") : QStringLiteral("/Sign.jpg"));
}

PictureResult storePicture(const Database &db, Picture p, const QString &file)
{
    PictureResult r;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        r.ok = false;
        r.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), in.errorString());
        return r;
    }
    const QByteArray bytes = in.readAll();
    // readAll() returns what it got before a failure, so without this check part of a picture
    // could replace the whole one in the row.
    if (in.error() != QFileDevice::NoError) {
        r.ok = false;
        r.error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file), in.errorString());
        return r;
    }
    // Leaves with ok true and stored false: a caller has to look at stored to know whether the
    // picture was taken.
    if (bytes.isEmpty())
        return r;
    // The enum's values are the row numbers themselves, so they must not be renumbered.
    const int nbr = int(p);
    try {
        WriteTransaction tx(db);
        // Both statements name picture, length and number in this order, so one list serves them
        // both.
        const QVariantList binds = {bytes, QString::number(bytes.size()), nbr};
        if (db.execCount(QStringLiteral("UPDATE info SET Picture = ?, FileLength = ? WHERE nbr = ?"), binds) == 0)
            db.exec(QStringLiteral("INSERT INTO info (Picture, FileLength, nbr) VALUES (?, ?, ?)"), binds);
        tx.commit();
    } catch (const DbError &e) {
        r.ok = false;
        r.error = e.message();
        return r;
    }
    // Set before the file is written: if that fails, the result is stored true with ok false, and
    // syncPictures() can make the copy later from the row.
    r.stored = true;
    r.ok = writeWhole(pictureFile(p), bytes, &r.error);
    return r;
}

QStringList syncPictures(const Database &db)
{
    QStringList written;
    const Rows rows = db.rows(QStringLiteral("SELECT nbr, Picture FROM info WHERE nbr IN (?, ?) ORDER BY nbr"),
                              {int(Picture::Monogram), int(Picture::Signature)});
    for (const Row &row : rows) {
        const QByteArray bytes = row.value(1).toByteArray();
        // A row without a picture leaves a file already in the folder untouched.
        if (bytes.isEmpty())
            continue;
        const QString path = pictureFile(Picture(row.value(0).toInt()));
        QFile present(path);
        // The sizes are compared first, so a file of another length is not read at all.
        if (present.open(QIODevice::ReadOnly) && present.size() == bytes.size() && present.readAll() == bytes)
            continue;
        // Windows can refuse to replace a file that is still open, so it is closed before the
        // write.
        present.close();
        QString error;
        // The first failure ends the sync; a copy written before it stays in place.
        if (!writeWhole(path, bytes, &error))
            throw std::runtime_error(error.toStdString());
        written << path;
    }
    return written;
}

} // namespace cnorda::BusinessInfo
