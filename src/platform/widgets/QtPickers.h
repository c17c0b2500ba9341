#pragma once

#include "platform/Pickers.h"

namespace cnorda {

// The real colour and open-file dialogs, over the dialogs' owner window.
class QtPickers : public Pickers
{
public:
    std::optional<qint64> colour(qint64 initial) override;
    std::optional<QString> openFile(const QString &title, const QString &filter, const QString &start) override;
    std::optional<QString> folder(const QString &title, const QString &start) override;

    // Makes the real dialogs the program's default.
    static void install();
};

} // namespace cnorda
