/*
 * Shows the colour, file and folder choosers over the active window and turns a cancelled dialog
 * into no value. Colours go in and out as one number with red in the lowest byte.
 */
#include "QtPickers.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

namespace cnorda {

void QtPickers::install()
{
    static QtPickers qtPickers;
    Pickers::setDefault(&qtPickers);
}

std::optional<qint64> QtPickers::colour(qint64 initial)
{
    // 0xFF8000 is red 0, green 128, blue 255; bits above the lowest 24 are ignored.
    const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF));
    const QColor c = QColorDialog::getColor(start, QApplication::activeWindow());
    if (!c.isValid())
        return std::nullopt;
    // Packed the same way as it was read; alpha is dropped.
    return qint64(c.red()) | (qint64(c.green()) << 8) | (qint64(c.blue()) << 16);
}

std::optional<QString> QtPickers::openFile(const QString &title, const QString &filter, const QString &start)
{
    // Existing files only; the dialog offers no read-only box.
    const QString file = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, start, filter);
    // Qt reports a cancelled dialog as an empty path.
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

std::optional<QString> QtPickers::folder(const QString &title, const QString &start)
{
    const QString chosen = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, start);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace cnorda
