#include "Pickers.h"

namespace cnorda {

namespace {

// Without a screen nothing can be picked: every dialog counts as cancelled.
class NoPickers : public Pickers
{
public:
    std::optional<qint64> colour(qint64) override { return std::nullopt; }
    std::optional<QString> openFile(const QString &, const QString &, const QString &) override
    {
        return std::nullopt;
    }
    std::optional<QString> folder(const QString &, const QString &) override { return std::nullopt; }
};

// Neither pointer is owned or deleted here: an object set must outlive its use, or be unset with
// nullptr.
Pickers *g_installedPickers = nullptr;
Pickers *g_defaultPickers = nullptr;

} // namespace

Pickers &Pickers::instance()
{
    if (g_installedPickers)
        return *g_installedPickers;
    if (g_defaultPickers)
        return *g_defaultPickers;
    static NoPickers none;
    return none;
}

void Pickers::setInstance(Pickers *p) { g_installedPickers = p; }

void Pickers::setDefault(Pickers *p) { g_defaultPickers = p; }

} // namespace cnorda
