/*
 * Reads older database files through mdbtools into plain Qt tables. open checks the path, opens
 * the database and loads its catalog; tables and read then walk that catalog, skipping system
 * tables. read binds one text buffer to each column and turns each fetched row into QVariants, but
 * decodes floating-point and date values from the raw page bytes. These methods are const yet
 * share one library handle and its page buffer, so calls on one object must not overlap.
 */
#include "MdbSource.h"

#include <QDateTime>
#include <QFileInfo>

#include <glib.h>
// glib first: the reader's header uses its types without including it.
#include <mdbtools.h>

#include <cmath>
#include <vector>

namespace cnorda {

namespace {

// Long memo texts are read up to this many bytes.
constexpr size_t kBindSize = 65536;

// Only labels the column for callers; read goes by the library's own type when it converts a cell.
AccessSource::Type typeOf(int mdbType)
{
    using T = AccessSource::Type;
    switch (mdbType) {
    case MDB_TEXT:
    case MDB_MEMO:
    case MDB_REPID: return T::Text;
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: return T::Integer;
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: return T::Real;
    case MDB_MONEY: return T::Money;
    case MDB_BOOL: return T::Boolean;
    case MDB_DATETIME: return T::DateTime;
    case MDB_OLE:
    case MDB_BINARY: return T::Binary;
    default: return T::Other;
    }
}

// The entry returned belongs to the catalog and lasts only as long as the handle; a system table
// counts as not found.
MdbCatalogEntry *findTable(MdbHandle *mdb, const QString &name)
{
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type != MDB_TABLE || mdb_is_system_table(e))
            continue;
        if (QString::fromUtf8(e->object_name).compare(name, Qt::CaseInsensitive) == 0)
            return e;
    }
    return nullptr;
}

} // namespace

struct MdbSource::Handle
{
    MdbHandle *mdb = nullptr;
    ~Handle()
    {
        if (mdb)
            mdb_close(mdb);
    }
};

// Defined here because unique_ptr needs the complete Handle type to delete it.
MdbSource::~MdbSource() = default;

std::unique_ptr<MdbSource> MdbSource::open(const QString &file, QString *error)
{
    auto fail = [error](const QString &why) -> std::unique_ptr<MdbSource> {
        if (error)
            *error = why;
        return nullptr;
    };
    const QFileInfo info(file);
    if (!info.exists() || !info.isFile())
        return fail(QStringLiteral("The file %1 does not exist.").arg(file));
    if (!info.isReadable())
        return fail(QStringLiteral("The file %1 cannot be read.").arg(file));
    std::unique_ptr<MdbSource> source(new MdbSource);
    // The owner is set up before opening, so a failing return after the open also closes the
    // database.
    source->m_handle = std::make_unique<Handle>();
    source->m_file = info.absoluteFilePath();
    source->m_handle->mdb = mdb_open(QFile::encodeName(info.absoluteFilePath()).constData(), MDB_NOFLAGS);
    MdbHandle *mdb = source->m_handle->mdb;
    if (!mdb)
        return fail(QStringLiteral("The file %1 is not a database of the older format.").arg(file));
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        return fail(QStringLiteral("The tables of %1 cannot be read: the file is damaged or protected.").arg(file));
    // Must equal the size of the buffers that read binds, since the library fills them up to this
    // limit.
    mdb_set_bind_size(mdb, kBindSize);
    // Makes yes/no cells arrive as digits, which read tests for.
    mdb_set_boolean_fmt_numbers(mdb);
    return source;
}

QStringList MdbSource::tables() const
{
    QStringList out;
    MdbHandle *mdb = m_handle->mdb;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (e->object_type == MDB_TABLE && !mdb_is_system_table(e))
            out.append(QString::fromUtf8(e->object_name));
    }
    return out;
}

// Day 2.5 gives 1 January 1900 12:00 and day -1.25 gives 29 December 1899 06:00: the sign moves
// the date, not the time.
QVariant MdbSource::dateOfDayNumber(double day)
{
    // The whole part counts days from 30 December 1899 (negative before it);
    // the fraction is the time of day, the same way on both sides of it.
    const double whole = std::trunc(day);
    qint64 seconds = qint64(std::llround(std::fabs(day - whole) * 86400.0));
    QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    // Rounding can reach a full day: 1.999999 gives 86400 seconds, which must become midnight of
    // the next date because a QTime would wrap to 00:00 on the old one.
    if (seconds >= 86400) {
        date = date.addDays(1);
        seconds -= 86400;
    }
    if (!date.isValid())
        return QVariant();
    if (seconds == 0)
        return date;
    return QDateTime(date, QTime(0, 0).addSecs(int(seconds)));
}

bool MdbSource::read(const QString &table, Table *out, QString *error) const
{
    MdbHandle *mdb = m_handle->mdb;
    MdbCatalogEntry *entry = findTable(mdb, table);
    if (!entry) {
        if (error)
            *error = QStringLiteral("The table %1 is not in the file.").arg(table);
        return false;
    }
    MdbTableDef *def = mdb_read_table(entry);
    if (!def) {
        if (error)
            *error = QStringLiteral("The table %1 cannot be read.").arg(table);
        return false;
    }
    mdb_read_columns(def);
    mdb_rewind_table(def);

    Table t;
    t.name = QString::fromUtf8(entry->object_name);
    const unsigned n = def->num_cols;
    // The library keeps raw pointers into these buffers, so the vectors must not be resized until
    // the last row is fetched.
    std::vector<std::vector<char>> buffers(n, std::vector<char>(kBindSize));
    std::vector<int> lengths(n, 0);
    std::vector<MdbColumn *> cols(n);
    for (unsigned c = 0; c < n; ++c) {
        cols[c] = static_cast<MdbColumn *>(g_ptr_array_index(def->columns, c));
        t.columns.append(Column{QString::fromUtf8(cols[c]->name), typeOf(cols[c]->col_type), cols[c]->col_size});
        mdb_bind_column(def, int(c + 1), buffers[c].data(), &lengths[c]);
    }
    while (mdb_fetch_row(def)) {
        QVariantList row;
        row.reserve(int(n));
        for (unsigned c = 0; c < n; ++c) {
            const MdbColumn *col = cols[c];
            const char *text = buffers[c].data();
            // A null cell arrives as empty text, so an empty string stored in a text column also
            // comes back as an invalid QVariant.
            const bool empty = text[0] == '\0';
            QVariant v;
            switch (col->col_type) {
            case MDB_TEXT:
            case MDB_MEMO:
            case MDB_REPID:
                if (!empty)
                    v = QString::fromUtf8(text);
                break;
            case MDB_BOOL: {
                // Stored as a bit; true is -1 in the older program's own
                // arithmetic and 1 here.
                const QByteArray b(text);
                // There is no empty check: whatever matches none of these three forms is 0, never
                // an invalid value.
                v = (b == "1" || b == "-1" || b.compare("true", Qt::CaseInsensitive) == 0) ? 1 : 0;
                break;
            }
            case MDB_BYTE:
            case MDB_INT:
            case MDB_LONGINT:
                if (!empty)
                    v = QByteArray(text).toLongLong();
                break;
            // Taken from the page bytes to avoid the rounding of the text form. They hold this row
            // only until the next fetch, and the length check keeps the read inside the value.
            case MDB_FLOAT:
                if (!empty && col->cur_value_len >= 4)
                    v = double(mdb_get_single(mdb->pg_buf, col->cur_value_start));
                break;
            case MDB_DOUBLE:
                if (!empty && col->cur_value_len >= 8)
                    v = mdb_get_double(mdb->pg_buf, col->cur_value_start);
                break;
            case MDB_MONEY:
            case MDB_NUMERIC:
                if (!empty)
                    v = QByteArray(text).toDouble();
                break;
            case MDB_DATETIME:
                // The text form cannot show years before 1900 or 9999;
                // the stored day number can.
                if (!empty && col->cur_value_len >= 8)
                    v = dateOfDayNumber(mdb_get_double(mdb->pg_buf, col->cur_value_start));
                break;
            // Binary and unknown types stay invalid but are still appended, so places in the row
            // match the columns.
            default:
                break;
            }
            row.append(v);
        }
        t.rows.append(std::move(row));
    }
    mdb_free_tabledef(def);
    *out = std::move(t);
    return true;
}

} // namespace cnorda
