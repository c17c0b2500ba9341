#pragma once

#include "platform/report/RenderedReport.h"
#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

#include <QDate>
#include <QWidget>

class QLabel;

namespace cnorda {

class ReportPageView;

// A report's own preview window: the pages, page and zoom buttons, "Print"
// through the system's print dialog and "Save as PDF".
class ReportPreviewWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ReportPreviewWindow(QWidget *parent = nullptr);
    ~ReportPreviewWindow() override;

    void fill(const ReportLayout &layout, const ReportData &reportData, const QDate &today);
    const RenderedReport &rendered() const;
    const ReportLayout &layout() const { return m_layout; }

    void printWithDialog();
    void saveAsPdf();
    // Closes the window the report is shown in.
    void closeWindow();

private:
    void updatePageLabel();

    ReportLayout m_layout;
    ReportData m_data;
    QDate m_today;
    ReportPageView *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
};

} // namespace cnorda
