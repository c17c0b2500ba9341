#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

namespace cnorda {

// The system's colour and open-file dialogs behind one small interface, so
// that logic can ask for a colour or a file and tests can answer from a
// script. No widget type here.
class Pickers
{
public:
    virtual ~Pickers() = default;

    // A colour as the settings store it (0x00BBGGRR, red in the low byte);
    // nullopt when cancelled. initial is preselected.
    virtual std::optional<qint64> colour(qint64 initial) = 0;
    // An existing file chosen in an open-file dialog that opens at start
    // (empty: the dialog's own choice); nullopt when cancelled. filter is a
    // Qt name filter ("Graphics Files (*.jpg)").
    virtual std::optional<QString> openFile(const QString &title, const QString &filter,
                                            const QString &start = QString()) = 0;
    // An existing folder chosen in a folder dialog that opens at start;
    // nullopt when cancelled.
    virtual std::optional<QString> folder(const QString &title, const QString &start) = 0;

    // The program-wide instance: the one a test installed, else the
    // default (the real dialogs once QtPickers::install() ran; without them
    // every pick is cancelled).
    static Pickers &instance();
    static void setInstance(Pickers *p);
    static void setDefault(Pickers *p);
};

inline Pickers &pickers() { return Pickers::instance(); }

} // namespace cnorda
