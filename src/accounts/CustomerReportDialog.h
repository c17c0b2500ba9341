#pragma once

#include "CustomerReport.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

namespace cnorda {

// The "Customer Report" dialog: the area, order and balance choices and the
// two report buttons. A report button closes the dialog, then shows its
// report; a failure is reported and leaves neither.
// Registered as FrmCust.
class CustomerReportDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CustomerReportDialog(const Database &db, QWidget *parent = nullptr);

    // The choices as the dialog holds them.
    CustomerReport::Selection selection() const;

    // "General Report" and "Area Wise Recovery Sheet".
    void showReport(CustomerReport::Layout layout);

private:
    const Database &m_db;
    QComboBox *m_area;
    QRadioButton *m_byName, *m_byCode, *m_byAddress;
    QRadioButton *m_all, *m_positive, *m_negative;
};

} // namespace cnorda
