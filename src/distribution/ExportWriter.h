#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace cnorda {

// One export file for a principal's reporting system: ANSI text
// (Windows-1252, composed (NFC) first, one byte per character, "?" for what
// the code page lacks so fixed widths hold), no byte-order mark, CR LF after
// every line.
//
// The file is never opened in place: the lines are kept until finish()
// writes them all beside it and puts them in its place once they read back
// whole, so a kill or a full disk at any point leaves the file as it was.
// A run that is refused (no rows, no company, a value too wide for its
// field) replaces it by an empty file the same way (finishEmpty()).
class ExportWriter
{
public:
    // A file or folder that cannot be written: the path and the reason.
    class FileError : public std::runtime_error
    {
    public:
        FileError(const QString &path, const QString &reason);
        QString text() const { return m_text; }

    private:
        QString m_text;
    };
    // A value that does not fit its fixed field: the row and the field.
    class TooWide : public std::runtime_error
    {
    public:
        explicit TooWide(const QString &text);
        QString text() const { return m_text; }

    private:
        QString m_text;
    };

    // Creates the folder when missing; the file is not touched. Throws
    // FileError.
    // reserved: the characters the file's readers split records or fields
    // on besides the line end ("$" of a "$"-joined file), which no field's
    // text may carry.
    explicit ExportWriter(const QString &path, const QString &reserved = QString());

    QString path() const { return m_path; }
    // Appends one line (CR LF added).
    void line(const QString &text);
    int lines() const { return m_lines; }
    // Writes the kept lines beside the file, reads them back whole (every
    // line one record ending in CR LF) and only then puts them in the
    // file's place; throws FileError, the file not replaced.
    void finish();
    // The file replaced by an empty one, as finish() replaces it: what a
    // refused run leaves.
    void finishEmpty();

    // The bytes of a text in Windows-1252: plain(text), one byte a character.
    static QByteArray encode(const QString &text);
    // The text as the file will hold it, one QChar per byte written: composed
    // (NFC), every code point outside Windows-1252 (an emoji, a CJK
    // character, a lone surrogate) one "?". Widths and cuts count these.
    static QString plain(const QString &text);

    // A text field of this file: clean(plain(value), the file's reserved
    // characters). A null value is empty text. Every writer takes the texts
    // of the database through here, so that no record breaks into two.
    QString text(const QVariant &v) const;
    // The text with every control character (below 0x20, and 0x7F) and
    // every reserved character written as one space: a line break kept in an
    // address (an older database brought in carries CR LF in its memo
    // fields) would split the record, a tab or an escape would shift what a
    // reader sees, a delimiter would split the field. One character for
    // one, so widths and columns hold.
    static QString clean(const QString &text, QStringView reserved);
    // A stored quantity or whole number as stored ("5", "2.5", "-3").
    static QString number(const QVariant &v);
    // "0.00", halves away from zero.
    static QString amount(const QVariant &v);
    // A stored date (ISO text, with or without a time) in a form of QDate.
    static QString date(const QVariant &v, const char *format);

private:
    QString m_path;
    QString m_reserved;
    QByteArray m_bytes;
    int m_lines = 0;
    bool m_brokenLine = false; // a line's own text held CR or LF
};

// A fixed-width record built field by field or at columns counted from 1.
// Every value is taken as ExportWriter::plain(), so a width in characters is
// the width in bytes of the file.
// Codes and numbers wider than their field refuse the run (TooWide names the
// row and the field); names, addresses, phones, licences and batches are cut.
class FixedLine
{
public:
    explicit FixedLine(int row) : m_row(row) {}

    // The value left-aligned and padded to width; TooWide when longer.
    FixedLine &field(const QString &name, const QString &value, int width);
    // The value cut to width, then padded.
    FixedLine &cut(const QString &value, int width);
    // Text as it is (no width).
    FixedLine &raw(const QString &value);
    // Spaces up to the column, then the text; used with field() and cut()
    // for layouts that place their fields at columns.
    FixedLine &at(int column);

    QString text() const { return m_text; }

private:
    int m_row;
    QString m_text;
};

} // namespace cnorda
