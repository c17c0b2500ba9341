/*
 * Builds the customer report dialog and turns its controls into a CustomerReport::Selection. Each
 * report button calls showReport with its layout, which reads the choices, closes the dialog and
 * then has the report prepared and shown. The area box must keep the all-areas entry last, because
 * selection recognises it by position.
 */
#include "CustomerReportDialog.h"
#include "CustomerReportControls.h"
#include "LedgerPrints.h"
#include "ui/CardAction.h"

#include "ui/CardWidgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cnorda {

namespace {
// The parent is the group box, and radio buttons with the same parent exclude each other. This
// keeps the order and the balance as two independent choices.
QRadioButton *choiceButton(const char *name, const QString &caption, QWidget *parent, QLayout *layout)
{
    auto *b = new QRadioButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    layout->addWidget(b);
    return b;
}
} // namespace

CustomerReportDialog::CustomerReportDialog(const Database &db, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_db(db)
{
    setObjectName(QStringLiteral("FrmCust"));
    setWindowTitle(QStringLiteral("Customer Report"));
    setModal(true);
    auto *v = new QVBoxLayout(this);

    auto *areaRow = new QHBoxLayout;
    areaRow->addWidget(new QLabel(QStringLiteral("Area Name"), this));
    m_area = new QComboBox(this);
    m_area->setObjectName(QLatin1String(CustomerReportControls::area));
    m_area->setEditable(false);
    areaRow->addWidget(m_area, 1);
    v->addLayout(areaRow);

    auto *frames = new QHBoxLayout;
    auto *order = new QGroupBox(QStringLiteral("Order by"), this);
    auto *ov = new QVBoxLayout(order);
    m_byName = choiceButton("Option1", QStringLiteral("Name"), order, ov);
    m_byCode = choiceButton("Option2", QStringLiteral("Code"), order, ov);
    m_byAddress = choiceButton(CustomerReportControls::byAddress, QStringLiteral("Address"), order, ov);
    m_byName->setChecked(true);
    auto *balance = new QGroupBox(QStringLiteral("Balance Status"), this);
    auto *bv = new QVBoxLayout(balance);
    m_all = choiceButton("Option3", QStringLiteral("All"), balance, bv);
    m_positive = choiceButton("Option4", QStringLiteral("Positive Balance"), balance, bv);
    m_negative = choiceButton(CustomerReportControls::negative, QStringLiteral("Neagative Bal"), balance, bv);
    m_all->setChecked(true);
    frames->addWidget(order);
    frames->addWidget(balance);
    v->addLayout(frames);

    auto *buttons = new QHBoxLayout;
    auto *general = CardWidgets::button("Command1", QStringLiteral("General Report"), this);
    auto *sheet = CardWidgets::button("Command3", QStringLiteral("Area Wise Recovery Sheet"), this);
    auto *closeButton = CardWidgets::button("Command2", QStringLiteral("Close"), this);
    buttons->addWidget(general);
    buttons->addWidget(sheet);
    buttons->addWidget(closeButton);
    v->addLayout(buttons);
    connect(general, &QPushButton::clicked, this, [this] { showReport(CustomerReport::Layout::General); });
    connect(sheet, &QPushButton::clicked, this, [this] { showReport(CustomerReport::Layout::RecoverySheet); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    CardAction::run([this] { m_area->addItems(CustomerReport::areaItems(m_db)); });
    // If the areas could not be read the box is still empty. The all-areas entry is then added
    // alone, so the dialog still opens with a valid choice.
    if (m_area->count() == 0)
        m_area->addItem(CustomerReport::allAreasItem());
    // Opens on the last entry, which stands for all areas.
    m_area->setCurrentIndex(m_area->count() - 1);
    // The layout holds the dialog at its size hint, so it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

CustomerReport::Selection CustomerReportDialog::selection() const
{
    CustomerReport::Selection s;
    s.areaItem = m_area->currentText();
    // Position decides here, not text: with three areas the box has four entries and index 3 means
    // all areas.
    s.allAreas = m_area->currentIndex() == m_area->count() - 1;
    // Name is the fallback when neither of the other two orders is checked.
    s.order = m_byCode->isChecked()      ? CustomerReport::Order::Code
            : m_byAddress->isChecked()   ? CustomerReport::Order::Address
                                         : CustomerReport::Order::Name;
    s.balance = m_positive->isChecked()   ? CustomerReport::Balance::Positive
              : m_negative->isChecked()   ? CustomerReport::Balance::NotPositive
                                          : CustomerReport::Balance::All;
    return s;
}

void CustomerReportDialog::showReport(CustomerReport::Layout layout)
{
    // The choices and the database reference are taken into locals before accept closes the
    // dialog, so the report needs nothing from the dialog afterwards.
    const CustomerReport::Selection s = selection();
    const Database &db = m_db;
    accept();
    // The lambda holds references to locals of this method, so it must be called before show
    // returns.
    LedgerPrints::show([&] { return CustomerReport::prepare(db, s, layout); });
}

} // namespace cnorda
