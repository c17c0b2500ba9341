#include "DataCheckBar.h"

#include "ui/JobProgress.h"

namespace cnorda {

DataCheckBar::DataCheckBar(QWidget *over)
    : m_bar(QStringLiteral("Checking the database ..."), QString(), 0, 1, over)
{
    JobProgress::prepare(m_bar, QStringLiteral("Data Check"));
    // No bar before the first report: the minimum duration of 0 would show
    // it at the next turn of the event loop, check or no check.
    m_bar.reset();
}

DataCheck::Progress DataCheckBar::progress()
{
    return [this](int value, int maximum, bool visible) {
        if (!visible) {
            m_bar.hide();
            return;
        }
        JobProgress::move(m_bar, value, maximum);
        m_bar.show();
    };
}

} // namespace cnorda
