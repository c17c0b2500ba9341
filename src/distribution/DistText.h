#pragma once

#include "printing/EscpSink.h"
#include "printing/TextPrinter.h"

#include <QByteArray>
#include <QString>

namespace cnorda {

class Database;

// The small kit the distribution reports print their dot-matrix text with:
// columns counted from 1 (a value placed at a column the line has passed
// goes to that column of a new line), right-aligned amounts, bare numbers
// (a sign slot before the digits and a blank after them), rules, the list
// heading block and the end feeds, written in code page 437 with CR LF
// after every line. send() puts the bytes on the port the LptPort setting
// selects, or says why not under "Print Error".
class DistText
{
public:
    // The printer control codes the reports send.
    static constexpr int Condensed = 15;   // SI
    static constexpr int Normal = 18;      // DC2
    static constexpr int DoubleWidth = 14; // SO, for the rest of the line

    DistText() : m_out(m_sink) {}

    // The value starting in column n.
    DistText &at(int n, const QString &s);
    // The value ending in column n.
    DistText &right(int n, const QString &s);
    // A number printed bare starting in column n (" 7 " for 7).
    DistText &bareAt(int n, double v);
    // A number printed bare whose digits end in column n.
    DistText &bareEnding(int n, double v);
    // Text where the line stands; control codes by number.
    DistText &text(const QString &s);
    DistText &codes(std::initializer_list<int> codes);
    // Ends the line (CR LF).
    DistText &end();
    // A whole line of n copies of c.
    DistText &rule(int n, QChar c = u'-');
    // n empty lines.
    DistText &emptyLines(int n);
    // n lines that each hold one line feed (each moves the paper two lines).
    DistText &feedLines(int n);
    // n reverse feeds of 30/216 inch (ESC j 30), with no line end.
    DistText &reverseFeeds(int n);

    // The heading block of the list reports from the settings rows 1, 15
    // and 16 as they are now: the first code (Condensed or Normal), the
    // business name double width; an empty line; the address; the phone;
    // two empty lines; the title double width, then titleEnd.
    DistText &listHeading(const Database &db, int firstCode, const QString &title, int titleEnd = Condensed);

    QByteArray bytes() const { return m_sink.bytes(); }

    // A number as its bare item, and the forms of amounts and values.
    static QString bare(double v);
    static QString digits(double v);
    static QString amount(double v);    // "0.00", halves away from zero
    static QString whole(double v);     // "0", halves away from zero

    // The business heading read now: name, address, phone.
    struct Heading {
        QString name, address, phone;
    };
    static Heading heading(const Database &db);

    // Sends the bytes to the port of the LptPort setting ("LPT1" for 1,
    // "LPT3" otherwise); a failure shows its reason titled "Print Error".
    // True when the printer took the job.
    static bool send(const QByteArray &bytes, int lptPort);
    // The same with the setting as this run holds it.
    static bool send(const QByteArray &bytes);

private:
    EscpSink m_sink;
    TextPrinter m_out;
};

} // namespace cnorda
