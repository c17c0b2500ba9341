#pragma once

class QWidget;

namespace cnorda {

// "Print Form": the window's own image on the current printer, scaled to fit
// the page. Throws ReportError when there is no printer or it cannot be
// drawn on.
namespace FormPrint {

void print(QWidget *window);

} // namespace FormPrint
} // namespace cnorda
