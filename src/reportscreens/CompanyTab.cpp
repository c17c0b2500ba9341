/*
 * Shows the companies beside the items of one of them, with a code box that looks up a company's
 * name. The constructor builds the widgets and runs no query; the data arrives through
 * fillCompanies and fillPicker. Both of these also load the item grid, so the one called last
 * decides whose items are seen. Later picks reload the grid through showItems.
 */
#include "CompanyTab.h"
#include "CompanyItems.h"
#include "ScreenParts.h"

#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

CompanyTab::CompanyTab(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    left->addWidget(ScreenParts::label("Label13", QStringLiteral("Companies Name"), this));
    m_companies = ScreenParts::grid("DG2", this);
    m_companies->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    left->addWidget(m_companies);
    left->addWidget(ScreenParts::label("Label6", QStringLiteral("S.No                                       Company Name"), this));
    auto *boxes = new QHBoxLayout;
    m_code = CardWidgets::box("Text4", this);
    m_name = CardWidgets::box("Text5", this);
    boxes->addWidget(m_code, 1);
    boxes->addWidget(m_name, 4);
    left->addLayout(boxes);
    auto *buttons = new QHBoxLayout;
    auto *add = CardWidgets::button("Command4", QStringLiteral("Add &New"), this);
    auto *del = CardWidgets::button("Command6", QStringLiteral("Delete Company"), this);
    auto *exitButton = CardWidgets::button("Command8", QStringLiteral("&Exit"), this);
    add->setEnabled(false);
    del->setEnabled(false);
    buttons->addWidget(add);
    buttons->addWidget(del);
    buttons->addWidget(exitButton);
    left->addLayout(buttons);
    outer->addLayout(left, 1);

    auto *frame = new QGroupBox(QStringLiteral("Company List"), this);
    auto *fl = new QVBoxLayout(frame);
    m_picker = ScreenParts::pickList("Combo1", frame);
    m_items = ScreenParts::grid("Fxg3", frame);
    fl->addWidget(m_picker);
    fl->addWidget(m_items);
    outer->addWidget(frame, 1);

    NumberBox::code(m_code, OnlyDigits);
    // Qt calls the filter installed last first, so this tab sees the code box's keys before
    // filters put on it earlier.
    m_code->installEventFilter(this);
    m_name->installEventFilter(this);
    // activated is sent when the user picks an entry, not when the list is filled by code, which
    // is why fillPicker loads the items itself.
    connect(m_picker, &QComboBox::activated, this,
            [this] { showItems(CompanyItems::codeOfEntry(m_picker->currentText())); });
    connect(exitButton, &QPushButton::clicked, this, &CompanyTab::exitRequested);
}

void CompanyTab::fillCompanies()
{
    ScreenParts::show(m_companies, CompanyItems::companies(m_db));
    ScreenParts::setWidths(m_companies, {800, 5220});
    // Offers the lowest unused code as the start for a new entry, replacing whatever was in the
    // box.
    m_code->setText(QString::number(CompanyItems::nextFreeCode(m_db)));
    showItems(1);
}

void CompanyTab::fillPicker()
{
    ScreenParts::fill(m_picker, CompanyItems::pickerEntries(m_db));
    // With no entries there is no code to read, and the grid keeps its present items.
    if (m_picker->count() > 0)
        showItems(CompanyItems::codeOfEntry(m_picker->currentText()));
}

void CompanyTab::showItems(qint64 company)
{
    ScreenParts::show(m_items, CompanyItems::items(m_db, company));
}

bool CompanyTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_name && event->type() == QEvent::FocusOut) {
        // Trims the name when the box loses focus; returning false lets the box handle the event
        // as usual.
        m_name->setText(m_name->text().trimmed());
        return false;
    }
    if (watched != m_code || event->type() != QEvent::KeyPress)
        return false;
    const auto *k = static_cast<QKeyEvent *>(event);
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        return false;
    // An empty box skips the lookup, and a code that does not match exactly one company leaves the
    // name as it is. Focus moves to the name in either case.
    if (!m_code->text().isEmpty()) {
        if (const auto name = CompanyItems::nameOf(m_db, m_code->text().toLongLong())) {
            m_name->setText(*name);
            // Selecting the name lets the next typed character replace it.
            m_name->selectAll();
        }
    }
    m_name->setFocus();
    // Returning true ends the key press here, so Enter does not go on to the box or its parents.
    return true;
}

} // namespace cnorda
