/*
 * Splits a remote print in two: prepare reads the invoice and settings and lays out the bytes, and
 * send delivers them. A port job therefore carries all it needs and can be sent without the
 * database.
 */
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

Job prepare(const Database &db, qint64 invNo)
{
    Job job;
    job.inv = RemoteInvoice::read(db, invNo);
    if (!job.inv) {
        job.refused = noLinesText(invNo);
        return job;
    }
    const SharedValues &shared = Settings::live().shared;
    // Copied into the job, so a later change of the setting cannot part the style from its bytes.
    job.style = shared.dotStyle;
    // A style without a layout must not pass for a print: the request stays.
    if (job.style < 0 || job.style > 6) {
        job.refused = noStyleText(job.style);
        return job;
    }
    job.port = RawPrinter::portName(shared.lptPort);
    // Style 6 leaves the bytes empty; send draws it from the invoice instead.
    if (job.style != 6)
        job.bytes = styleBytes(job.style, *job.inv);
    return job;
}

Result send(const Job &job)
{
    // Has to come first: a refused job may hold no invoice, and style 6 dereferences it below.
    if (!job.refused.isEmpty())
        return {false, job.refused};
    if (job.style == 6) {
        // Changes the live shared settings, not a copy, so the value remains after this print.
        Settings::live().shared.printLineHeight = 200;
        const RemoteInvoice &inv = *job.inv;
        const QSizeF page(DotStyles::kPageWidthTwips, RemoteStyles::pageHeightTwips(inv));
        const PageOutput::Result out = PageOutput::print(page, [&inv](TextSink &sink) {
            TextPrinter p(sink);
            RemoteStyles::style6(p, inv);
        });
        return out.ok ? Result{true, {}} : Result{false, out.reason};
    }
    const RawPrintResult sent = RawPrinter::print(job.port, job.bytes);
    return sent.ok() ? Result{true, {}} : Result{false, sent.reason};
}

Result print(const Database &db, qint64 invNo)
{
    return send(prepare(db, invNo));
}

} // namespace cnorda::PrintRemote
