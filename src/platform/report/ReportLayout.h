#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace cnorda {

// A banded report layout, declared in code as data. Every position and size
// is in twips (1/1440 inch) from the top-left corner of the item's band, so
// the figures of the old layouts carry over unchanged.
//
// Bands print in this order: report header, page header (every page), then
// per parent row of a grouped source a group header, the detail lines of its
// children and a group footer; the page footer closes every page and the
// report footer follows the last detail line.

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

QString bandName(BandKind kind);

enum class ItemKind {
    Label,   // a caption; "%D", "%d", "%p" and "%P" in it are replaced when drawn
    Field,   // a column of the current row (by name; ShowRpt fills names by position)
    Sum,     // the sum of a column over the group (group bands) or the report
    Count,   // the number of detail rows of the group or the report
    Line,    // from (x, y) to (x + width, y + height)
    Box,     // a rectangle, optionally filled and rounded
    Picture, // a picture file scaled into the frame; a missing file draws nothing
    Barcode, // a column's bar text "*CODE*" drawn as Code 39 bars filling the frame
};

enum class Align { Left, Center, Right };

struct ReportFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct ReportItem {
    ItemKind kind = ItemKind::Label;
    QString name;
    int x = 0, y = 0, width = 0, height = 0;
    QString caption;  // Label
    QString field;    // Field, Sum, Count (a Count without field counts rows)
    QString format;   // number ("0", "0.00", "#,##0.00", "0.00%") or date ("dd-MMM-yyyy")
    Align align = Align::Left;
    ReportFont font;
    bool visible = true;
    bool canGrow = false;   // text wraps within the width and the band grows
    bool border = false;    // frame around a text item
    QColor foreColor = Qt::black;
    QColor backColor;       // invalid: transparent
    int lineWidth = 15;     // twips, for lines, boxes and borders
    bool dotted = false;
    int cornerRadius = 0;   // twips, for boxes
    QString picture;        // Picture: file path
    // A label whose caption the print fills with a figure (a total, a
    // balance, a count): drawn whole like every other figure, never cut.
    bool figure = false;

    // Builders for declaring layouts as data.
    static ReportItem label(const QString &name, const QString &caption, int x, int y, int w, int h = 255);
    static ReportItem textBox(const QString &name, const QString &field, int x, int y, int w, int h = 255);
    static ReportItem barcode(const QString &name, const QString &field, int x, int y, int w, int h);
    static ReportItem sum(const QString &name, const QString &field, int x, int y, int w, int h = 255);
    static ReportItem count(const QString &name, int x, int y, int w, int h = 255);
    static ReportItem line(const QString &name, int x1, int y1, int x2, int y2);
    static ReportItem box(const QString &name, int x, int y, int w, int h);
    static ReportItem image(const QString &name, const QString &file, int x, int y, int w, int h);

    ReportItem &aligned(Align a) { align = a; return *this; }
    ReportItem &right() { align = Align::Right; return *this; }
    ReportItem &centred() { align = Align::Center; return *this; }
    ReportItem &formatted(const QString &f) { format = f; return *this; }
    ReportItem &bold(bool on = true) { font.bold = on; return *this; }
    ReportItem &size(double pt) { font.pointSize = pt; return *this; }
    ReportItem &family(const QString &f) { font.family = f; return *this; }
    ReportItem &growing(bool on = true) { canGrow = on; return *this; }
    ReportItem &hidden() { visible = false; return *this; }
    ReportItem &framed(bool on = true) { border = on; return *this; }
    ReportItem &colours(const QColor &fore, const QColor &back = QColor()) { foreColor = fore; backColor = back; return *this; }
    ReportItem &thick(int twips) { lineWidth = twips; return *this; }
    ReportItem &holdsFigure(bool on = true) { figure = on; return *this; }
};

struct ReportBand {
    BandKind kind = BandKind::Detail;
    int height = 0;
    bool visible = true;
    QColor fill;             // invalid: no fill
    QList<ReportItem> items;

    ReportBand &add(const ReportItem &item) { items.append(item); return *this; }
};

// Paper and margins in twips. A roll page (thermal printers) has the paper's
// width and grows as long as the content.
struct ReportPage {
    // Printer: the printer's page as it is set (label stock fed as it comes).
    enum class Orientation { Portrait, Landscape, Printer };

    QSizeF paper = QSizeF(11906, 16838); // A4 portrait; turned with the orientation
    QMarginsF margins = QMarginsF(567, 567, 567, 567);
    bool roll = false;
    // The layout prints on this sheet of its own (the half sheet), whatever
    // page the printer is set to. A roll is the printer's: it must fit it.
    bool own = false;
    // How the printer's page is turned for the layout (a print sets it), and
    // the paper the layout is drawn for, as the page-fit message names it.
    Orientation orientation = Orientation::Portrait;
    QString sizeName = QStringLiteral("A4");

    static ReportPage a4();
    static ReportPage a4Landscape();  // for layouts wider than a portrait A4 page
    static ReportPage legalLandscape();
    static ReportPage halfSheet(); // 5.5 x 8 inches
    static ReportPage rollOf(double widthTwips);

    // A paper (twips) turned the way this page asks for: its longer side
    // across for a landscape page, down for a portrait one, as it is for
    // the printer's own.
    QSizeF turned(const QSizeF &anyPaper) const;
    // "A4 size portrait", "Legal size landscape": the page a layout needs.
    QString neededText() const;
};

class ReportLayout
{
public:
    ReportLayout() = default;
    ReportLayout(const QString &name, const QString &title, int width);

    QString name;        // the layout's own name, also the window's object name
    QString title;       // the preview window's caption
    int width = 0;       // twips: the widest band; must fit the printer's page
    ReportPage page;

    ReportBand &band(BandKind kind);
    const ReportBand &band(BandKind kind) const;

    // An item by name in any band, not minding case; nullptr when there is none.
    ReportItem *item(const QString &itemName);
    const ReportItem *item(const QString &itemName) const;
    ReportItem *item(BandKind kind, const QString &itemName);
    // The n-th item of a band in its stored order (the old layouts' "controls
    // by their order in the section"); nullptr when out of range.
    ReportItem *itemAt(BandKind kind, int index);

    // Sets a label's caption; throws ReportError when the layout has no such item.
    void setCaption(const QString &itemName, const QString &caption);
    // Sets a label's caption to a figure (an amount, a quantity, a count, a
    // number, or a caption holding one): the figure prints whole, condensed
    // to its box where it is wider. Throws ReportError as setCaption does.
    void setFigure(const QString &itemName, const QString &figure);
    void setVisible(const QString &itemName, bool visible);

    // The text boxes (Field and Barcode items) of a band in their stored order.
    QList<ReportItem *> textBoxes(BandKind kind);
    // Gives the k-th detail text box the k-th column name. Throws ReportError
    // when the detail holds more text boxes than there are columns.
    void bindDetailByPosition(const QStringList &columns);

private:
    ReportBand m_bands[7];
};

} // namespace cnorda
