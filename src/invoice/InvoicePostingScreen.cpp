/*
 * Puts the posting of invoices on screen: a grid of unposted invoices above six boxes and a Save
 * button. A click copies the row's figures into the boxes, the user may change only the received
 * amount, and save hands the invoice number and that amount to InvoicePosting::post. Afterwards
 * refresh empties the boxes and reads the list again. The boxes are thus the only link between the
 * chosen row and the posting, and database errors end in a message instead of leaving the screen.
 */
#include "InvoicePostingScreen.h"
#include "InvoicePostingControls.h"
#include "InvoicePosting.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "platform/Dialogs.h"
#include "ui/CardWidgets.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"
#include "ui/ScreenWindow.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

InvoicePostingScreen::InvoicePostingScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmPostInv"));
    setWindowTitle(QStringLiteral("Invoice Posting"));
    auto *frame = new QGroupBox(QStringLiteral("Posting of Invoice Accounts"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *v = new QVBoxLayout(frame);
    m_model = new QStandardItemModel(this);
    m_grid = new QTableView(frame);
    m_grid->setObjectName(QStringLiteral("MSR"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    v->addWidget(m_grid, 1);

    auto *boxes = new QGridLayout;
    // The captions stand in the order of the Box enum, which also indexes m_boxes; a change to one
    // needs the same change in the other and in the column table of rowClicked.
    const char *captions[] = {"Inv #", "C. Code", "Customer Name", "Date", "Inv Amount", "Received"};
    for (int i = 0; i < 6; ++i) {
        boxes->addWidget(new QLabel(QString::fromLatin1(captions[i]), frame), 0, i);
        m_boxes[i] = CardWidgets::box(QStringLiteral("Text%1").arg(i + 1).toLatin1().constData(), frame);
        m_boxes[i]->setReadOnly(i != Received);
        boxes->addWidget(m_boxes[i], 1, i);
    }
    boxes->setColumnStretch(CustName, 3);
    v->addLayout(boxes);
    NumberBox::amount(m_boxes[Received], OnlyDigits);
    // Lets eventFilter see when the focus leaves this box.
    m_boxes[Received]->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    auto *saveButton = CardWidgets::button(InvoicePostingControls::save, QStringLiteral("Save"), frame);
    auto *closeButton = CardWidgets::button("Command2", QStringLiteral("Close"), frame);
    buttons->addStretch(1);
    buttons->addWidget(saveButton);
    buttons->addWidget(closeButton);
    v->addLayout(buttons);

    auto *outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(frame, 8);
    outer->addStretch(1);

    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex &i) { rowClicked(i.row()); });
    connect(saveButton, &QPushButton::clicked, this, &InvoicePostingScreen::save);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    // Comes last because refresh uses the boxes, the model and the grid created above.
    refresh();
}

QLineEdit *InvoicePostingScreen::box(int index) const
{
    return m_boxes[index];
}

void InvoicePostingScreen::refresh()
{
    // Emptied before the read, so a failed read leaves no invoice in the boxes and save then
    // returns at once. The grid keeps its former rows in that case, as the model is cleared only
    // after a successful read.
    for (QLineEdit *b : m_boxes)
        b->clear();
    Routines::Grid g;
    try {
        g = InvoicePosting::list(m_db);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The invoices could not be read.\n") + e.message(),
                          QStringLiteral("Invoice Posting"), Dialogs::Icon::Critical);
        return;
    }
    m_model->clear();
    m_model->setHorizontalHeaderLabels(g.headers);
    for (const QVariantList &r : std::as_const(g.rows)) {
        QList<QStandardItem *> cells;
        for (const QVariant &v : r)
            cells << new QStandardItem(v.toString());
        m_model->appendRow(cells);
    }
    // Clearing the model removed its columns, so the widths of AccNo, Amount and Rec are set after
    // every refill: 800 twips make 53 pixels.
    for (int c = 5; c <= 7; ++c)
        m_grid->setColumnWidth(c, 800 / 15);
}

void InvoicePostingScreen::rowClicked(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    // Grid column for each box in turn. S.NO (0) and AccNo (5) have no box, so the fifth box takes
    // Amount from column 6 and the sixth takes Rec from column 7.
    const int columns[] = {1, 2, 3, 4, 6, 7};
    for (int i = 0; i < 6; ++i)
        m_boxes[i]->setText(m_model->item(row, columns[i])->text());
}

// The colour is set on each leaving, so a corrected amount turns the box white again. It only
// warns: the text stays and save is not blocked.
void InvoicePostingScreen::receivedLeft()
{
    QLineEdit *b = m_boxes[Received];
    const bool over = InvoicePosting::receivedExceeds(b->text(), m_boxes[Amount]->text());
    QPalette p = b->palette();
    p.setColor(QPalette::Base, over ? QColor(Qt::yellow) : QColor(Qt::white));
    b->setPalette(p);
    if (over)
        dialogs().message(QString::fromLatin1(InvoicePosting::kTooMuchText),
                          QString::fromLatin1(InvoicePosting::kTooMuchTitle), Dialogs::Icon::Critical);
}

void InvoicePostingScreen::save()
{
    // Without a chosen row the code box is empty and nothing happens. This is only a first check;
    // post looks up the invoice's own account and requires it to be above 3.
    const QString code = m_boxes[CustCode]->text().trimmed();
    if (code.isEmpty() || Numbers::leadingNumber(code) <= 0)
        return;
    try {
        InvoicePosting::post(m_db, qint64(Numbers::leadingNumber(m_boxes[InvNo]->text())),
                             Numbers::leadingNumber(m_boxes[Received]->text()));
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The invoice could not be posted. Nothing of it was stored.\n") + e.message(),
                          QStringLiteral("Invoice Posting"), Dialogs::Icon::Critical);
        return;
    }
    // The list holds only invoices without a ledger row, so the one just posted drops out when it
    // is read again.
    refresh();
}

bool InvoicePostingScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_boxes[Received] && event->type() == QEvent::FocusOut) {
        // A message box over the window takes the focus for a moment only.
        const Qt::FocusReason why = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window or opening a popup menu also takes the focus, but the user
        // has not finished with the box then, so no check is made.
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            receivedLeft();
    }
    return QWidget::eventFilter(watched, event);
}

void InvoicePostingScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A maximised child of the main window.
    if (!m_maximised) {
        // Maximises on the first show only; a size chosen later survives hiding and showing again.
        m_maximised = true;
        maximiseScreenWindow(this);
    }
}

} // namespace cnorda
