#pragma once

#include "LabelPrint.h"

#include <QWidget>
#include <array>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace cnorda {

class BarPreviewLabel;
class Database;
class PickGrid;

// "Bar Code Generator": barcode labels for up to three items. The standard
// screen is frmBC; the batch-and-date screen frmBCDN adds a batch number and
// two dates to each item row, which only its two-a-row thermal labels carry.
// Both keep their settings in the same cells (LabelSettings).
// Registered as frmBC and frmBCDN.
class BarcodeLabelScreen : public QWidget
{
    Q_OBJECT
public:
    enum class Variant { Standard, BatchAndDate };

    BarcodeLabelScreen(const Database &db, Variant variant, QWidget *parent = nullptr);

    Variant variant() const { return m_variant; }
    // The item row (0 to 2) the lookup and the picker fill.
    int currentRow() const { return m_current; }
    // What a print run reads from the screen now.
    LabelPrint::Request request() const;
    // "Print": the run the print target and column choice name; a run that
    // stops says why, a finished one opens its preview window.
    void print();
    // The labels the print target and column choice name (an empty layout
    // when the choice names none).
    ReportLayout chosenLayout() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct ItemRowBoxes {
        QLineEdit *code = nullptr;
        QLabel *name = nullptr;
        BarPreviewLabel *preview = nullptr;
        QLabel *price = nullptr;
        QLineEdit *copies = nullptr;
        QLineEdit *batch = nullptr, *mfg = nullptr, *exp = nullptr;
    };

    QWidget *buildSettings();
    QWidget *buildSelection();
    QWidget *buildItemRow(int index);
    void open();
    void findItem();
    void takePicked();
    void moveOn();
    void preview(int index);
    void previewAll();
    void showColumnChoices();
    // Runs a settings write; a failure is said, the screen carries on.
    void store(const std::function<void()> &write);
    void saveOnClick(QAbstractButton *button, const std::function<void()> &write);

    const Database &m_db;
    Variant m_variant;
    int m_current = 0;
    QCheckBox *m_printName = nullptr, *m_printProduct = nullptr, *m_printPrice = nullptr;
    QLineEdit *m_nameBox = nullptr;
    QRadioButton *m_code = nullptr, *m_name = nullptr, *m_stp = nullptr, *m_retail = nullptr;
    QRadioButton *m_largePage = nullptr, *m_smallPage = nullptr, *m_thermal = nullptr;
    QRadioButton *m_oneColumn = nullptr, *m_twoColumns = nullptr, *m_threeColumns = nullptr;
    QWidget *m_columnChoices = nullptr;
    std::array<ItemRowBoxes, 3> m_rows;
    PickGrid *m_picker;
};

} // namespace cnorda
