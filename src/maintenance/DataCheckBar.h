#pragma once

#include "DataCheck.h"

#include <QPointer>
#include <QProgressDialog>
#include <QWidget>

#include <memory>

namespace cnorda {

// The database check's progress bar ("PGB"), over the given window while
// the check runs: made and shown at the first report (a report of 0 of 0
// shows it moving with no length yet), hidden when the check says so or
// when this goes. Most openings run no check and make no bar.
class DataCheckBar
{
public:
    explicit DataCheckBar(QWidget *over) : m_over(over) {}
    DataCheck::Progress progress();

private:
    QPointer<QWidget> m_over;
    std::unique_ptr<QProgressDialog> m_bar;
};

} // namespace cnorda
