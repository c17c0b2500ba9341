/*
 * Builds the item card as a grid of boxes and moves an item between the screen and the database
 * through m_card. A find ends in fill() for one match, in the pick list for several and in a
 * message for none; the pick list's choice comes back through take(). fill() records the item's
 * code in m_loadedCode, and save() passes that code on with the boxes so that a save can be tied
 * to the item shown. An event filter on the boxes supplies the Enter and arrow movement and marks
 * the end of a visit for the decimal point rule.
 */
#include "ItemCardPanel.h"
#include "StockChngControls.h"

#include "ItemPickPanel.h"

#include "core/DbError.h"
#include "core/KeyFilters.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace cnorda {

ItemCardPanel::ItemCardPanel(const Database &db, QWidget *parent)
    : QWidget(parent), m_card(db)
{
    // box() reaches this grid through layout(), so it has to exist before the first box is made.
    auto *grid = new QGridLayout(this);
    m_code = box(StockChngControls::code, QStringLiteral("Item Code"), 0, 0);
    m_name = box(StockChngControls::name, QStringLiteral("Item Name:"), 1, 0);
    // box() has already put the name box into one cell; adding it again moves it to a span of
    // three columns, as wide as the pairs of boxes below.
    grid->addWidget(m_name, 1, 1, 1, 3);
    m_stock = box(StockChngControls::stock, QStringLiteral("Stock Qty:"), 2, 0);

    grid->addWidget(new QLabel(QStringLiteral("Comp Name"), this), 2, 2);
    m_company = new QComboBox(this);
    m_company->setObjectName(QLatin1String(StockChngControls::company));
    m_company->setEditable(false);
    // The company is shown, not chosen: fill() leaves a single entry here, and Tab passes the list
    // by.
    m_company->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(m_company, 2, 3);

    m_retail = box(StockChngControls::retail, QStringLiteral("Retail:"), 3, 0);
    m_compDisc = box("Txt10", QStringLiteral("Comp Disc"), 3, 2);
    m_trade = box(StockChngControls::trade, QStringLiteral("Trade Price"), 4, 0);
    m_disc = box("Txt16", QStringLiteral("Discount"), 4, 2);
    m_bonusPrice = box(StockChngControls::bonusPrice, QStringLiteral("Bonus Price"), 5, 0);
    m_cost = box("Txt13", QStringLiteral("Cost Price"), 5, 2);
    m_tax = box("Txt14", QStringLiteral("Sale Tax"), 6, 0);
    m_salePrice = box("Txt15", QStringLiteral("Sale Price"), 6, 2);
    m_group = box(StockChngControls::group, QStringLiteral("Group"), 7, 0);
    m_pack = box(StockChngControls::pack, QStringLiteral("Pieces in Pack"), 7, 2);

    m_advTax = new QCheckBox(QStringLiteral("Advance Tax Applicable"), this);
    m_advTax->setObjectName(QLatin1String(StockChngControls::advTax));
    grid->addWidget(m_advTax, 8, 1, 1, 3);

    m_save = new QPushButton(QStringLiteral("&Save To Data Base"), this);
    m_save->setObjectName(QLatin1String(StockChngControls::save));
    m_clear = new QPushButton(QStringLiteral("Cle&ar"), this);
    m_clear->setObjectName(QLatin1String(StockChngControls::clear));
    for (QPushButton *b : {m_save, m_clear})
        b->setAutoDefault(true);
    grid->addWidget(m_save, 9, 1);
    grid->addWidget(m_clear, 9, 3);
    grid->setRowStretch(10, 1);
    grid->setColumnStretch(4, 1);
    connect(m_save, &QPushButton::clicked, this, &ItemCardPanel::save);
    connect(m_clear, &QPushButton::clicked, this, &ItemCardPanel::clear);

    // Key filters first: the card's own key handling (installed after them)
    // runs before them, so Enter and the arrows always move the focus.
    NumberBox::quantity(m_stock, OnlyDigits);
    NumberBox::quantity(m_pack, OnlyDigits);
    for (QLineEdit *b : {m_retail, m_compDisc, m_trade, m_disc, m_bonusPrice, m_cost, m_tax, m_salePrice}) {
        // Digits and one decimal point per visit of the box.
        NumberBox::quantity(b, [this, b](char16_t key) -> char16_t {
            // The first point in 12.5 sets the flag and a second one gives 0; leaving the box
            // removes the flag in eventFilter().
            if (key == u'.') {
                if (m_pointTyped.value(b))
                    return 0;
                m_pointTyped[b] = true;
            }
            return OnlyNumber(key);
        });
    }
    KeyFilterInstaller::install(m_group, OnlyLetters);
    // textEdited comes only from the user's editing, so the setText() below does not call this
    // again. setText() puts the cursor at the end, so its position is saved and restored to let
    // the user go on typing in the middle of the text.
    connect(m_group, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = m_group->cursorPosition();
        m_group->setText(text.toUpper());
        m_group->setCursorPosition(at);
    });
    // The pick panel is made after this loop, so line edits inside it do not get the card's key
    // handling.
    for (QLineEdit *b : findChildren<QLineEdit *>())
        b->installEventFilter(this);

    m_pick = new ItemPickPanel(this);
    connect(m_pick, &ItemPickPanel::taken, this, &ItemCardPanel::take);
    connect(m_pick, &ItemPickPanel::closed, this, [this](bool) { m_code->setFocus(); });
}

QLineEdit *ItemCardPanel::box(const char *name, const QString &caption, int row, int column)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    auto *label = new QLabel(caption, this);
    auto *b = new QLineEdit(this);
    b->setObjectName(QString::fromLatin1(name));
    label->setBuddy(b);
    grid->addWidget(label, row, column);
    grid->addWidget(b, row, column + 1);
    return b;
}

ItemCardData ItemCardPanel::data() const
{
    ItemCardData c;
    c.code = m_code->text();
    c.name = m_name->text();
    c.stock = m_stock->text();
    c.company = m_company->currentText();
    c.retail = m_retail->text();
    c.compDisc = m_compDisc->text();
    c.tradePrice = m_trade->text();
    c.discount = m_disc->text();
    c.bonusPrice = m_bonusPrice->text();
    c.costPrice = m_cost->text();
    c.saleTax = m_tax->text();
    c.salePrice = m_salePrice->text();
    c.group = m_group->text();
    c.pack = m_pack->text();
    c.advTax = m_advTax->isChecked();
    return c;
}

// Replaces the whole card, including what was typed to find the item: a name typed in the code box
// gives way to the item's code. This is the one place that gives m_loadedCode a code, so it keeps
// naming the item last filled in even when the code box is edited afterwards.
void ItemCardPanel::fill(const ItemCardData &c)
{
    m_code->setText(c.code);
    m_name->setText(c.name);
    m_stock->setText(c.stock);
    m_company->clear();
    m_company->addItem(c.company);
    m_retail->setText(c.retail);
    m_compDisc->setText(c.compDisc);
    m_trade->setText(c.tradePrice);
    m_disc->setText(c.discount);
    m_bonusPrice->setText(c.bonusPrice);
    m_cost->setText(c.costPrice);
    m_tax->setText(c.saleTax);
    m_salePrice->setText(c.salePrice);
    m_group->setText(c.group);
    m_pack->setText(c.pack);
    m_advTax->setChecked(c.advTax);
    m_loadedCode = c.code;
    m_name->setFocus();
}

void ItemCardPanel::findCode(const QString &code)
{
    m_code->setText(code);
    find();
}

void ItemCardPanel::find()
{
    const QString text = m_code->text().trimmed();
    if (text.isEmpty())
        return;
    QList<ItemMatch> matches;
    try {
        matches = m_card.find(text);
    } catch (const DbError &e) {
        ItemNotice::error(e.message(), QStringLiteral("Item not found")).show();
        return;
    }
    if (matches.size() == 1) {
        fill(matches.first().card);
        return;
    }
    if (matches.size() > 1) {
        // The pick panel takes over the matches and opens just under the code box; the card's
        // boxes keep their contents until a choice arrives in take().
        m_pick->move(m_code->x(), m_code->geometry().bottom() + 2);
        m_pick->open(std::move(matches));
        return;
    }
    ItemCard::notFound(text).show();
}

// Reads the chosen item afresh instead of using the match held by the list, since the item may
// have changed or gone while the list was open.
void ItemCardPanel::take(const QString &code)
{
    ItemMatch m;
    try {
        m = m_card.take(code);
    } catch (const DbError &e) {
        ItemNotice::error(e.message(), QStringLiteral("Item not found")).show();
        return;
    }
    if (m.code.isEmpty()) {
        ItemCard::notFound(code).show();
        m_code->setFocus();
        return;
    }
    fill(m.card);
}

// A refusal or failure leaves the boxes as they are, so the user's entries are still there to
// correct and save again.
void ItemCardPanel::save()
{
    const ItemCard::SaveResult r = m_card.save(data(), m_loadedCode);
    switch (r.outcome) {
    case ItemCard::Outcome::Nothing:
        return;
    case ItemCard::Outcome::Refused:
        r.notice.show();
        m_code->setFocus();
        return;
    case ItemCard::Outcome::Failed:
        r.notice.show();
        return;
    case ItemCard::Outcome::Saved:
        if (m_group->text().trimmed().isEmpty())
            m_group->setText(QStringLiteral("A"));
        r.notice.show();
        m_clear->setFocus();
        return;
    }
}

void ItemCardPanel::clear()
{
    for (QLineEdit *b : {m_code, m_name, m_stock, m_retail, m_compDisc, m_trade, m_disc, m_bonusPrice, m_cost, m_tax,
                         m_salePrice, m_group, m_pack})
        b->clear();
    m_advTax->setChecked(false);
    // With no loaded code, a code typed by hand afterwards does not count as an item the card was
    // filled from until a find succeeds.
    m_loadedCode.clear();
    m_code->setFocus();
}

void ItemCardPanel::focusFirst()
{
    m_code->setFocus();
}

// Returns true when the key was used up, which makes eventFilter() keep it from the box; false
// lets the box handle it as usual.
bool ItemCardPanel::boxKey(QLineEdit *b, int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    auto go = [](QWidget *w) {
        w->setFocus();
        return true;
    };
    if (b == m_code)
        return enter ? (find(), true) : false;

    // Enter and Down, then Up, for the boxes of the price column.
    struct Move {
        QLineEdit *box;
        QWidget *next;
        QWidget *down;
        QWidget *up;
    };
    // Enter and Down differ only in the last row: from the sale price, Enter goes on to the group
    // while Down returns to the code box.
    const Move moves[] = {
        {m_name, m_stock, m_stock, m_code},
        {m_stock, m_retail, m_retail, m_name},
        {m_retail, m_compDisc, m_compDisc, m_stock},
        {m_compDisc, m_trade, m_trade, m_retail},
        {m_trade, m_disc, m_disc, m_compDisc},
        {m_disc, m_bonusPrice, m_bonusPrice, m_trade},
        {m_bonusPrice, m_cost, m_cost, m_disc},
        {m_cost, m_tax, m_tax, m_bonusPrice},
        {m_tax, m_salePrice, m_salePrice, m_cost},
        {m_salePrice, m_group, m_code, m_tax},
    };
    for (const Move &m : moves) {
        if (m.box != b)
            continue;
        if (enter)
            return go(m.next);
        if (key == Qt::Key_Down)
            return go(m.down);
        if (key == Qt::Key_Up)
            return go(m.up);
        return false;
    }
    if (b == m_group && enter)
        return go(m_pack);
    // Left and Right leave the pack box here instead of moving its cursor.
    if (b == m_pack) {
        if (enter || key == Qt::Key_Right)
            return go(m_save);
        if (key == Qt::Key_Left)
            return go(m_group);
    }
    return false;
}

bool ItemCardPanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *b = qobject_cast<QLineEdit *>(watched);
    if (!b || b->parent() != this)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The selection waits for the event loop because a mouse click that brings the focus goes
        // on to place the cursor, which would undo it. Passing b as the context drops the call if
        // the box is destroyed first.
        QTimer::singleShot(0, b, &QLineEdit::selectAll);
        break;
    case QEvent::FocusOut:
        m_pointTyped.remove(b);
        break;
    case QEvent::KeyPress:
        if (boxKey(b, static_cast<QKeyEvent *>(event)->key()))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cnorda
