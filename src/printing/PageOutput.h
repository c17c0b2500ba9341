#pragma once

#include "PagePainterSink.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <functional>

namespace cnorda {

// One document on the page printer with a page size of its own: the
// current printer (Printers::current()), or a PDF file where tests ask
// for one. Text is placed by the line writer's columns (PagePainterSink).
namespace PageOutput {

struct Result
{
    bool ok = false;
    QString reason;                       // why it failed
    QList<PagePainterSink::Run> runs;     // what was drawn
    QSizeF pageTwips;
};

// Opens the document on a page of the given size (twips), lets draw write
// through the sink and ends the document, which sends the page.
Result print(const QSizeF &pageTwips, const std::function<void(TextSink &)> &draw);

// Sends the documents to this PDF file instead of the printer (empty: the
// printer again).
void setPdfFileForTesting(const QString &path);

} // namespace PageOutput
} // namespace cnorda
