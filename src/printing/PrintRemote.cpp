#include "PrintRemote.h"

#include "DotStyles.h"
#include "EscpSink.h"
#include "PageOutput.h"
#include "RemoteStyles.h"

#include "core/Settings.h"
#include "platform/RawPrinter.h"

namespace cnorda::PrintRemote {

QString noLinesText(qint64 invNo)
{
    return QStringLiteral("Invoice %1 has no saved lines.").arg(invNo);
}

QString noStyleText(int style)
{
    return QStringLiteral("This workstation's dot-matrix style %1 has no layout.").arg(style);
}

QByteArray styleBytes(int style, const RemoteInvoice &inv)
{
    EscpSink sink;
    TextPrinter p(sink);
    RemoteStyles::print(style, p, inv);
    return sink.bytes();
}

Result print(const Database &db, qint64 invNo)
{
    const std::optional<RemoteInvoice> inv = RemoteInvoice::read(db, invNo);
    if (!inv)
        return {false, noLinesText(invNo)};
    SharedValues &shared = Settings::live().shared;
    const int style = shared.dotStyle;
    // A style without a layout must not pass for a print: the request stays.
    if (style < 0 || style > 6)
        return {false, noStyleText(style)};

    if (style == 6) {
        shared.printLineHeight = 200;
        const QSizeF page(DotStyles::kPageWidthTwips, RemoteStyles::pageHeightTwips(*inv));
        const PageOutput::Result out = PageOutput::print(page, [&inv](TextSink &sink) {
            TextPrinter p(sink);
            RemoteStyles::style6(p, *inv);
        });
        return out.ok ? Result{true, {}} : Result{false, out.reason};
    }
    const RawPrintResult sent = RawPrinter::print(RawPrinter::portName(shared.lptPort), styleBytes(style, *inv));
    return sent.ok() ? Result{true, {}} : Result{false, sent.reason};
}

} // namespace cnorda::PrintRemote
