/*
 * Builds the shared widgets of the report screens and the screen base class they derive from. A
 * screen makes its grid with grid() and hands rows to show(), then widths to setWidths(), which
 * measures the rows in place at that moment. Criteria come from CriteriaRows::add(), whose
 * returned layout takes the inputs, and the drop-down lists run from pickList() through entries()
 * to fill(). The widgets get a Qt parent, directly or through a layout, so their parents delete
 * them.
 */
#include "ScreenParts.h"
#include "ui/ScreenWindow.h"

#include <algorithm>

#include "core/Routines.h"
#include "ui/CardListModel.h"
#include "ui/CardWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableView>
#include <QShortcut>
#include <QTimer>

namespace cnorda::ScreenParts {

namespace {

// Discards every key that types a character.
class NoTyping : public QObject
{
public:
    using QObject::QObject;

protected:
    // Returning true swallows the key. Arrows carry no text and Enter or Tab carry a control
    // character, so they still reach the list; a space counts as printable and is dropped.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            if (!k->text().isEmpty() && k->text().at(0).isPrint())
                return true;
        }
        return false;
    }
};

} // namespace

ReportScreen::ReportScreen(const char *name, const QString &caption, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    // An open list or a calendar takes its own Esc first.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Limits Esc to the screen holding the focus, so several screens open in one main window don't
    // compete for the same key.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { closeScreenWindow(this); });
}

// The set-up below runs at the first showing only; m_shown keeps a later hide and show from
// maximising the window or announcing the opening again.
void ReportScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->installEventFilter(this);
        // Maximising waits until control returns to the event loop, after the current show is
        // done. With sub as the context the call is dropped if the window is destroyed first.
        QTimer::singleShot(0, sub, &QMdiSubWindow::showMaximized);
    } else {
        window()->installEventFilter(this);
    }
    emit activated();
}

// Watches the window that showEvent() put the filter on. The event is passed on, not consumed, so
// that window still handles its own activation.
bool ReportScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && watched != this)
        emit activated();
    return QWidget::eventFilter(watched, event);
}

QTableView *grid(const char *name, QWidget *parent)
{
    auto *v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    // A view doesn't own its model, so the model is made the view's child and goes with it.
    v->setModel(new CardListModel(v));
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->verticalHeader()->hide();
    return v;
}

// Gives null for a view with another kind of model; show() uses the result unchecked, so pass it
// views made by grid().
CardListModel *modelOf(QTableView *view)
{
    return qobject_cast<CardListModel *>(view->model());
}

void show(QTableView *view, const ReportTable &rows, bool numbered)
{
    if (!numbered) {
        modelOf(view)->setTable(rows);
        return;
    }
    // Numbering shifts the columns right by one, which widths set afterwards must count in. A
    // first row of "A" and null becomes 1, "A", 0: nulls turn to 0 here, while the plain branch
    // hands them on unchanged.
    ReportTable t;
    t.columns = QStringList{QStringLiteral("S.NO")} + rows.columns;
    for (int r = 0; r < rows.rows.size(); ++r) {
        QVariantList row{r + 1};
        for (const QVariant &v : rows.rows.at(r))
            row.append(v.isNull() ? QVariant(0) : v);
        t.rows.append(row);
    }
    modelOf(view)->setTable(t);
}

void setWidths(QTableView *view, const QList<int> &twips)
{
    // The drawn widths, widened where a column's caption or content needs
    // more at the font in use, so no caption or figure shows cut.
    for (int c = 0; c < twips.size(); ++c) {
        // Set both ways, so a column hidden by an earlier call shows again when its width is no
        // longer 0.
        view->setColumnHidden(c, twips.at(c) == 0);
        if (twips.at(c) <= 0)
            continue;
        view->resizeColumnToContents(c);
        // A width of 1500 gives 100 pixels; if the contents need 130, the column keeps 130.
        view->setColumnWidth(c, std::max(twips.at(c) / 15, view->columnWidth(c)));
    }
}

Criterion criterion(const char *boxName, const QString &caption, const char *frameName, const QString &frameCaption,
                    QWidget *parent)
{
    Criterion c;
    c.box = new QCheckBox(caption, parent);
    c.box->setObjectName(QString::fromLatin1(boxName));
    c.frame = new QGroupBox(frameCaption, parent);
    c.frame->setObjectName(QString::fromLatin1(frameName));
    // toggled fires only on a change, so the frame must start disabled by hand to agree with the
    // unchecked box.
    c.frame->setEnabled(false);
    QObject::connect(c.box, &QCheckBox::toggled, c.frame, &QWidget::setEnabled);
    return c;
}

QHBoxLayout *CriteriaRows::add(Criterion &c, const char *boxName, const char *caption, const char *frameName,
                                const char *frameCaption)
{
    c = criterion(boxName, QString::fromLatin1(caption), frameName, QString::fromLatin1(frameCaption), panel);
    grid->addWidget(c.box, row, 0);
    // The row moves on only here, after the box has used it, so box and frame share one row.
    grid->addWidget(c.frame, row++, 1);
    // Narrow margins: a panel of eight criteria stands on a screen 768
    // pixels high with its buttons below.
    auto *inputs = new QHBoxLayout(c.frame);
    inputs->setContentsMargins(6, 2, 6, 4);
    return inputs;
}

ItemInputs itemInputs(const Database &db, QWidget *frame, QHBoxLayout *layout)
{
    ItemInputs in;
    in.code = CardWidgets::box("Text1", frame);
    in.code->setText(QStringLiteral("00"));
    in.name = label("Label1", QString(), frame);
    layout->addWidget(in.code, 1);
    layout->addWidget(in.name, 3);
    // Holds the database by reference, so it must outlive these inputs; the widget pointers are
    // copied. The preset code was set before the connections, so the name stays blank until the
    // code is edited or left.
    const auto showName = [&db, in] {
        in.name->setText(Routines::getVal(db, QStringLiteral("Stock"), QStringLiteral("ItemName"),
                                          QStringLiteral("Itemcode = ?"), {in.code->text()})
                             .toString());
    };
    QObject::connect(in.code, &QLineEdit::textChanged, in.name, showName);
    QObject::connect(in.code, &QLineEdit::editingFinished, in.name, showName);
    return in;
}

QComboBox *supplierList(const Database &db, const char *name, QWidget *frame, QHBoxLayout *layout)
{
    QComboBox *list = pickList(name, frame);
    layout->addWidget(list);
    fill(list, entries(db, QStringLiteral("SELECT AccNo, Name FROM Topay ORDER BY Name")));
    return list;
}

QComboBox *companyList(const Database &db, const char *name, QWidget *frame, QHBoxLayout *layout)
{
    QComboBox *list = pickList(name, frame);
    layout->addWidget(list);
    fill(list, entries(db, QStringLiteral("SELECT Sno, Name FROM Company ORDER BY Sno")));
    return list;
}

QComboBox *pickList(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    // Without the filter, typing in a closed list would jump to a matching entry. The list owns
    // the filter.
    c->installEventFilter(new NoTyping(c));
    return c;
}

void fill(QComboBox *list, const QStringList &entries)
{
    // Clearing and refilling can emit currentIndexChanged, so connected handlers must cope with an
    // index of -1, which is also what an empty list ends with.
    list->clear();
    list->addItems(entries);
    if (!entries.isEmpty())
        list->setCurrentIndex(0);
}

QStringList entries(const Database &db, const QString &sql, const QVariantList &binds)
{
    // A failed read looks the same to the caller as one without rows, so a screen can still be
    // built.
    try {
        return Routines::comboItems(db, sql, binds, true, false);
    } catch (const std::exception &) {
        return {};
    }
}

QLabel *label(const char *name, const QString &caption, QWidget *parent)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace cnorda::ScreenParts
