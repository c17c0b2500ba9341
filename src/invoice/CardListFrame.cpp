/*
 * Lets the user mark purchase cards in a checkable list and passes the marked numbers to
 * CardLoading, which does the reading and changes the invoice model. open() fills the list, ok()
 * collects the marks and acts on the outcome, and closeFrame() is the shared way out. The entry
 * texts are the only record of which card a row stands for, so their format and
 * CardLoading::cardOf have to stay in step. The frame itself only reports errors and refreshes the
 * screen after a load.
 */
#include "CardListFrame.h"
#include "InvoiceEntryControls.h"
#include "CardLoading.h"
#include "InvoiceEntryScreen.h"
#include "InvoicePanels.h"
#include "PanelBar.h"

#include "core/Database.h"
#include "platform/Dialogs.h"
#include "ui/CardWidgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace cnorda {

CardListFrame::CardListFrame(InvoiceEntryScreen &screen)
    : QGroupBox(&screen), m_screen(screen)
{
    setObjectName(QStringLiteral("Frame8"));
    setAutoFillBackground(true);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->installEventFilter(this);
    m_ok = CardWidgets::button(InvoiceEntryControls::cardListOk, QStringLiteral("OK"), this);
    m_close = CardWidgets::button("Command9", QStringLiteral("Close"), this);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(m_list);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_close);
    lay->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &CardListFrame::ok);
    connect(m_close, &QPushButton::clicked, this, [this] { closeFrame(); });
    hide();
}

void CardListFrame::open()
{
    // Asked before any reading, so the user does not mark cards in vain; load() asks again when OK
    // is pressed.
    if (CardLoading::refused(m_screen.model()))
        return;
    // Emptied first: a second "Load Card" would list every card twice.
    m_list->clear();
    QStringList entries;
    try {
        entries = CardLoading::cardEntries(m_screen.db());
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The purchase cards could not be read.\n") + e.message(),
                          QString::fromLatin1(CardLoading::kNoLinesTitle), Dialogs::Icon::Critical);
        // Returns before show(), so a failed read does not bring up an empty frame.
        return;
    }
    for (const QString &e : std::as_const(entries)) {
        auto *item = new QListWidgetItem(e, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    show();
    raise();
    m_list->setFocus(Qt::OtherFocusReason);
}

void CardListFrame::ok()
{
    QList<qint64> cards;
    for (int i = 0; i < m_list->count(); ++i) {
        // Only the check marks count; the highlighted row is not loaded unless it is marked too.
        if (m_list->item(i)->checkState() == Qt::Checked)
            cards << CardLoading::cardOf(m_list->item(i)->text());
    }
    CardLoading::Outcome outcome;
    try {
        outcome = CardLoading::load(m_screen.db(), m_screen.model(), cards);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The card lines could not be read.\n") + e.message(),
                          QString::fromLatin1(CardLoading::kNoLinesTitle), Dialogs::Icon::Critical);
        // The frame and its marks stay, so OK can be pressed again.
        return;
    }
    switch (outcome) {
    // The refusal has already been explained to the user by CardLoading::refused, so no second
    // message follows.
    case CardLoading::Outcome::Refused:
        closeFrame();
        return;
    case CardLoading::Outcome::NoneMarked:
        dialogs().message(QString::fromLatin1(CardLoading::kNoneMarkedText),
                          QString::fromLatin1(CardLoading::kNoneMarkedTitle), Dialogs::Icon::Information);
        // Unlike a refusal, this leaves the frame open for the user to mark a card; NoLines below
        // does the same, so other cards can be chosen.
        return;
    case CardLoading::Outcome::NoLines:
        dialogs().message(QString::fromLatin1(CardLoading::kNoLinesText), QString::fromLatin1(CardLoading::kNoLinesTitle),
                          Dialogs::Icon::Critical);
        return;
    case CardLoading::Outcome::Loaded:
        break;
    }
    // A reference, so the row and count read below are those after the load.
    const InvoiceModel &m = m_screen.model();
    m_screen.redrawRows();
    m_screen.showTotals();
    closeFrame();
    // Both figures are shown one higher than the model gives them: row() 0 and count() 3 read
    // "Items : 1 / 4".
    m_screen.countBar()->setText(CountBarPanel::Items, QStringLiteral("Items : ") + QString::number(m.row() + 1)
                                                           + QStringLiteral(" / ") + QString::number(m.count() + 1));
    m_screen.setStatusNotSaved();
}

void CardListFrame::closeFrame()
{
    m_list->clear();
    hide();
    m_screen.focusCursor(RowCol::Code);
}

bool CardListFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        closeFrame();
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace cnorda
