#include "DataCheckBar.h"

#include "ui/JobProgress.h"

namespace cnorda {

DataCheck::Progress DataCheckBar::progress()
{
    return [this](int value, int maximum, bool visible) {
        if (!visible) {
            if (m_bar)
                m_bar->hide();
            return;
        }
        if (!m_bar) {
            m_bar = std::make_unique<QProgressDialog>(QStringLiteral("Checking the database ..."), QString(), 0, 1,
                                                      m_over.data());
            JobProgress::prepare(*m_bar, QStringLiteral("Data Check"));
            // Shown here, never by the dialog's own timer: with a minimum
            // duration of 0 it would show the bar again after a check that
            // ended before the event loop came round.
            m_bar->reset();
        }
        JobProgress::move(*m_bar, value, maximum);
        m_bar->show();
    };
}

} // namespace cnorda
