#pragma once

#include "DataCheck.h"

#include <QProgressDialog>

class QWidget;

namespace cnorda {

// The database check's progress bar ("PGB"), over the given window while
// the check runs: shown at the first report (a report of 0 of 0 shows it
// moving with no length yet), hidden when the check says so or when this
// goes.
class DataCheckBar
{
public:
    explicit DataCheckBar(QWidget *over);
    DataCheck::Progress progress();

private:
    QProgressDialog m_bar;
};

} // namespace cnorda
