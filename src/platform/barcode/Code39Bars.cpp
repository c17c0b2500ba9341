/*
 * Turns a code into Code 39 bars with zint and paints them sharply on a device. encode runs zint's
 * encoder, then its vector output, and converts the rectangles back to whole modules; a failure
 * leaves the bars empty and the error set. paint uses only those module positions, so one encoded
 * symbol can be drawn into fields of different sizes.
 */
#include "Code39Bars.h"

#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <cmath>
#include <memory>
#include <zint.h>

namespace cnorda {

namespace {

struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

// zint's message without its "Error 324: " number.
QString reasonOf(const char *errtxt)
{
    QString t = QString::fromLatin1(errtxt);
    const int colon = t.indexOf(QLatin1String(": "));
    if (t.startsWith(QLatin1String("Error ")) && colon > 0)
        t = t.mid(colon + 2);
    return t;
}

} // namespace

// "*A1*" gives "A1"; a lone "*" gives an empty code, since the second test sees the text already
// shortened.
QString Code39Bars::codeOfBarText(const QString &barText)
{
    QString code = barText;
    if (code.startsWith(QLatin1Char('*')))
        code.remove(0, 1);
    if (code.endsWith(QLatin1Char('*')))
        code.chop(1);
    return code;
}

// The asterisk is not in the list, so strip it with codeOfBarText first. The character comes back
// as typed, not upper-cased.
QChar Code39Bars::firstRefused(const QString &code)
{
    static const QString allowed = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    for (const QChar c : code)
        if (!allowed.contains(c.toUpper()))
            return c;
    return QChar();
}

Code39Bars Code39Bars::encode(const QString &code)
{
    Code39Bars out;
    std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
    if (!s) {
        out.m_error = QStringLiteral("The bar code could not be made.");
        return out;
    }
    s->symbology = BARCODE_CODE39;
    s->option_2 = 0;  // no check character
    s->show_hrt = 0;  // the caption is a field of its own
    const QByteArray data = code.toUtf8();
    const int rc = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(data.constData()),
                                   int(data.size()));
    // Results below ZINT_ERROR are warnings, and the symbol is still used.
    if (rc >= ZINT_ERROR) {
        out.m_error = reasonOf(s->errtxt);
        return out;
    }
    if (ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector || s->width <= 0) {
        out.m_error = reasonOf(s->errtxt);
        if (out.m_error.isEmpty())
            out.m_error = QStringLiteral("The bar code could not be made.");
        return out;
    }
    out.m_text = QString::fromLatin1(reinterpret_cast<const char *>(s->text));
    out.m_modules = s->width;
    // The vector output is scaled; one module is the symbol's width over
    // its module count.
    const double unit = s->vector->width / s->width;
    for (const zint_vector_rect *r = s->vector->rectangles; r; r = r->next) {
        Bar b;
        // Rounded because the vector sizes are floating point: with a unit of 2, x 26 becomes
        // module 13. The width is kept at 1 or more so that no bar vanishes.
        b.start = int(std::lround(r->x / unit));
        b.width = qMax(1, int(std::lround(r->width / unit)));
        out.m_bars.append(b);
    }
    return out;
}

void Code39Bars::paint(QPainter &painter, const QRectF &field) const
{
    if (!ok() || m_modules <= 0)
        return;
    // Whole device pixels: work in the device's own coordinates.
    const QRectF dev = painter.worldTransform().mapRect(field);
    const int total = m_modules + 2 * QuietModules;
    // The same slack as BarFit's, so a field that fits is drawn a whole dot
    // a module.
    double module = std::floor(dev.width() / total + 1e-9);
    // Below one pixel a module, whole pixels are impossible, so the fraction is kept. Otherwise a
    // field of 250 pixels and 110 modules gets 2 pixels each, with the 30 left over split between
    // the sides.
    if (module < 1.0)
        module = dev.width() / total;
    const double top = std::round(dev.top());
    const double height = qMax(1.0, std::round(dev.bottom()) - top);
    const double left =
        std::round(dev.left()) + std::floor((dev.width() - module * total) / 2.0) + module * QuietModules;

    painter.save();
    // The positions are already in device pixels, so the painter's transform must not apply a
    // second time; restore brings it back.
    painter.setWorldTransform(QTransform());
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const Bar &b : m_bars)
        painter.fillRect(QRectF(left + b.start * module, top, b.width * module, height), Qt::black);
    painter.restore();
}

} // namespace cnorda
