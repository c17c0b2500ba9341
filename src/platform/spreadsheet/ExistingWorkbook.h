#pragma once

#include "CellStore.h"

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace cnorda {

class XlsxPackage;

// A workbook file the user keeps, filled in place: the cells of its active
// sheet are read, and the cells an export writes go into that sheet while
// everything else stays as it was (the other sheets, the other cells, column
// widths, the cells' own formats). Texts go in as inline strings, numbers
// as numbers, formulas with their computed result, and the workbook is
// marked to recalculate when it is opened.
class ExistingWorkbook
{
public:
    using Kind = CellKind;
    struct Cell {
        QVariant value; // text, number, date, or a formula's text ("=SUM(A1:A2)")
        Kind kind = Kind::Empty;
    };
    using Key = QPair<int, int>; // row, column from 1

    // Reads the file. Throws SpreadsheetError with a message for the user
    // when the file is open in an office program, cannot be read, or is
    // damaged (not a workbook).
    // take: each cell of the active sheet that holds something, handed on
    // as it is read, in their order (row, then column); the workbook keeps
    // none of them.
    // progress: how much of the sheet has been read (rows or bytes).
    static ExistingWorkbook read(const QString &path, const std::function<void(const Key &key, Cell &&cell)> &take,
                                 const std::function<void(qint64 done, qint64 total)> &progress = {});

    ExistingWorkbook(ExistingWorkbook &&) noexcept;
    ExistingWorkbook &operator=(ExistingWorkbook &&) noexcept;
    ~ExistingWorkbook();

    QString sheetName() const { return m_sheetName; }

    // The whole file with the given cells written into the active sheet (an
    // Empty cell is emptied, keeping its format; a formula goes with the
    // result the store keeps for it). Every part it changes is streamed
    // through an XML reader into an XML writer, token by token, and read
    // back whole before it is given; the sheet is never held whole, nor its
    // layout. Throws SpreadsheetError.
    // progress: the rows of the sheet streamed so far, of all of them.
    QByteArray filled(const CellStore &changes,
                      const std::function<void(qint64 done, qint64 total)> &progress = {}) const;

    // Refuses (SpreadsheetError) when an office program has the file open:
    // the lock file it keeps beside the workbook is there.
    static void checkNotOpenElsewhere(const QString &path);

    // A formula of a cell as it reads in a cell rows rows and columns
    // columns away (a formula filled from a master written over is written
    // out so in each cell that keeps it): relative references move, those
    // fixed by "$" stay; quoted texts, quoted sheet names and structured
    // references stay as they are; a reference moved off the sheet becomes
    // #REF!.
    static QString movedFormula(const QString &formula, int rows, int columns);

    static QString damagedText(const QString &path);
    static QString openElsewhereText(const QString &path);
    // The workbook could not be written (why: "the disk is full", ...).
    static QString notSavedText(const QString &path, const QString &why);
    // A part of the workbook is larger than a fill takes.
    static QString tooLargeText(const QString &path, const QString &part);
    static QString notReadBackText(const QString &path, const QString &part, const QString &why);

    // Reads the named parts of a filled file back whole with an XML reader
    // before it replaces the workbook at path; throws SpreadsheetError
    // (notReadBackText) for the first that does not parse.
    static void checkReadsBack(const QString &path, const QByteArray &bytes, const QStringList &parts);

private:
    ExistingWorkbook();

    std::unique_ptr<XlsxPackage> m_package;
    QString m_path;
    QString m_workbookPart;
    QString m_sheetPart;
    QString m_sheetName;
};

} // namespace cnorda
