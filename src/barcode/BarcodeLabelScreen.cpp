/*
 * Builds the bar code label screen, keeps its options in the settings cells and turns its boxes
 * into a label run shown in the report viewer. The constructor builds the controls and then calls
 * open, which loads the stored settings into them. Enter in a code box looks the item up: one
 * match fills the row, several open the picker over the rows, and m_current remembers which row is
 * waiting for the answer. Edits to a code and changes of target or columns redraw the previews,
 * which test the code against the same layout choice and printer resolution that the print uses.
 * The batch and date boxes exist in the BatchAndDate variant alone, so code that reads them checks
 * m_variant first.
 */
#include "BarcodeLabelScreen.h"
#include "BarcodeLabelControls.h"

#include "BarPreviewLabel.h"
#include "LabelItemLookup.h"
#include "LabelLayouts.h"
#include "LabelSettings.h"
#include "core/Database.h"
#include "core/InfoCells.h"
#include "core/KeyFilters.h"
#include "core/Numbers.h"
#include "platform/Dialogs.h"
#include "platform/widgets/Printers.h"
#include "platform/widgets/ReportViewer.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"
#include "ui/PickGrid.h"
#include "ui/ScreenWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace cnorda {

namespace {

namespace LabelCtl = BarcodeLabelControls;

// The object names of each item row's controls, rows 1 to 3.
struct RowNames {
    const char *code, *name, *preview, *price, *copies, *upDown, *batch, *mfg, *exp;
};
// The order of the names in a row must follow RowNames, since they are matched by position. The
// last three are used in the BatchAndDate variant alone.
constexpr RowNames kRowNames[3] = {
    {LabelCtl::code1, LabelCtl::name1, LabelCtl::preview1, "Label7", LabelCtl::copies1, "UpDown1", LabelCtl::batch1,
     "Text9", LabelCtl::expiry1},
    {LabelCtl::code2, LabelCtl::name2, LabelCtl::preview2, LabelCtl::price2, LabelCtl::copies2, "UpDown2", "Text11",
     "Text12", "Text13"},
    {LabelCtl::code3, LabelCtl::name3, "Lbc3", "Label12", LabelCtl::copies3, "UpDown3", "Text14", "Text15", "Text16"},
};

// Bounds the up and down arrows; a typed number is limited by the length of the copies box
// instead.
constexpr int kMaxCopies = 1000;

QFont arial(double points, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setFont(arial(8.25, true));
    return l;
}

QRadioButton *option(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QRadioButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit *textBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// The up-down beside a copies box: a step of 1 up or down, 0 to 1000.
QWidget *upDown(const char *name, QLineEdit *copies, QWidget *parent)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    auto *lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    // The up button is made first so that it lies above the down button in the vertical layout.
    for (int step : {1, -1}) {
        auto *b = new QToolButton(w);
        b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setObjectName(step > 0 ? QStringLiteral("up") : QStringLiteral("down"));
        b->setFixedSize(18, 11);
        b->setAutoRepeat(true);
        // Without focus of their own the arrows leave the cursor in the box the user was typing
        // in.
        b->setFocusPolicy(Qt::NoFocus);
        // The copies box is the context object of the connection, so the lambda cannot run after
        // the box is gone.
        QObject::connect(b, &QToolButton::clicked, copies, [copies, step] {
            // The step is added first and the sum then bounded: 30 with up gives 31, 0 with down
            // stays 0 and 1000 with up stays 1000.
            const int n = qBound(0, Numbers::toInt(copies->text()) + step, kMaxCopies);
            copies->setText(QString::number(n));
        });
        lay->addWidget(b);
    }
    return w;
}

} // namespace

// The order of the build matters. The settings and the print selection come before the item rows
// because a row's preview reads their option buttons, and open comes last because it fills
// controls from all of them.
BarcodeLabelScreen::BarcodeLabelScreen(const Database &db, Variant variant, QWidget *parent)
    : QWidget(parent), m_db(db), m_variant(variant)
{
    setObjectName(variant == Variant::BatchAndDate ? QStringLiteral("frmBCDN") : QStringLiteral("frmBC"));
    setWindowTitle(QStringLiteral("Bar Code Generator"));
    setAttribute(Qt::WA_DeleteOnClose);

    // One frame, centred across the window.
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLay = new QGridLayout(frame);
    frameLay->addWidget(buildSettings(), 0, 0);
    // Spans both grid rows, so the selection stands beside the settings and the item rows
    // together.
    frameLay->addWidget(buildSelection(), 0, 1, 2, 1, Qt::AlignTop);

    auto *rowsArea = new QWidget(frame);
    rowsArea->setObjectName(QStringLiteral("itemRows"));
    auto *rowsLay = new QVBoxLayout(rowsArea);
    rowsLay->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
        rowsLay->addWidget(buildItemRow(i));
    rowsLay->addStretch();
    frameLay->addWidget(rowsArea, 1, 0);
    // Frame3 with the grid MSG: the items of a lookup with several matches,
    // laid over the item rows.
    PickGrid::Style pickerStyle;
    pickerStyle.frameName = LabelCtl::picker;
    pickerStyle.viewName = LabelCtl::pickerGrid;
    pickerStyle.details = false;
    pickerStyle.margin = 2;
    pickerStyle.boldHeader = true;
    pickerStyle.doubleClickEnters = true;
    // The picker is a child of the rows' area and in no layout, which lets findItem stretch it
    // over the three rows.
    m_picker = new PickGrid(pickerStyle, rowsArea);
    connect(m_picker, &PickGrid::entered, this, &BarcodeLabelScreen::takePicked);
    // Escape closes the picker and leaves the row's code and name as they were.
    connect(m_picker, &PickGrid::escaped, m_picker, &PickGrid::close);

    auto *outer = new QHBoxLayout(this);
    outer->addStretch();
    outer->addWidget(frame);
    outer->addStretch();

    open();
}

// Builds the check boxes and paired options whose clicks are written straight to their cells;
// there is no separate save step. The stored values are put in later by open.
QWidget *BarcodeLabelScreen::buildSettings()
{
    auto *box = new QWidget(this);
    auto *g = new QGridLayout(box);
    g->setContentsMargins(0, 0, 0, 0);

    // A check box saved in its cell, in column 0 of its grid row.
    auto check = [&](const char *name, const QString &text, int row, InfoCell cell) {
        auto *c = new QCheckBox(text, box);
        c->setObjectName(QString::fromLatin1(name));
        g->addWidget(c, row, 0);
        // The cell is captured by value because the click comes long after this function has
        // returned.
        saveOnClick(c, [this, c, cell] { LabelSettings::saveFlag(m_db, cell, c->isChecked()); });
        return c;
    };
    // Two options of one setting beside it, saved as their values.
    auto choice = [&](QRadioButton *&first, QRadioButton *&second, const char *names[2], const QString texts[2],
                      const int values[2], int row, InfoCell cell) {
        // Each setting gets its own group. The radio buttons share one parent, so without groups
        // choosing a price would switch off the product choice.
        auto *group = new QButtonGroup(box);
        for (int k = 0; k < 2; ++k) {
            QRadioButton *b = option(names[k], texts[k], box);
            (k == 0 ? first : second) = b;
            group->addButton(b);
            g->addWidget(b, row, k + 1);
            // Copied out of the array, which belongs to the caller and is gone by the time of a
            // click.
            const int value = values[k];
            saveOnClick(b, [this, cell, value] { LabelSettings::saveChoice(m_db, cell, value); });
        }
    };

    m_printName = check(LabelCtl::printName, QStringLiteral("Print Business Name"), 0, InfoCells::BarcodeBusinessName);
    m_nameBox = textBox(LabelCtl::businessName, box);
    // The filter saves the name when the box loses the focus, not on each key.
    m_nameBox->installEventFilter(this);
    g->addWidget(m_nameBox, 0, 1, 1, 2);

    m_printProduct = check(LabelCtl::printProduct, QStringLiteral("Print Product "), 1, InfoCells::BarcodeProduct);
    const char *productNames[2] = {LabelCtl::productCode, LabelCtl::productName};
    const QString productTexts[2] = {QStringLiteral("Code"), QStringLiteral("Name")};
    // The values follow the order of the buttons: Code is stored as 1 and Name as 0. The price
    // pair below runs the other way, with STP as 0 and Retail as 1.
    const int productValues[2] = {1, 0};
    choice(m_code, m_name, productNames, productTexts, productValues, 1, InfoCells::BarcodeProductLine);
    // Uses toggled rather than clicked, so the two options also follow when open sets the check
    // box from the stored settings.
    connect(m_printProduct, &QCheckBox::toggled, this, [this](bool on) {
        m_code->setEnabled(on);
        m_name->setEnabled(on);
    });

    m_printPrice = check(LabelCtl::printPrice, QStringLiteral("Print Sale Price"), 2, InfoCells::BarcodeSalePrice);
    const char *priceNames[2] = {LabelCtl::stp, LabelCtl::retail};
    const QString priceTexts[2] = {QStringLiteral("STP"), QStringLiteral("Retail")};
    const int priceValues[2] = {0, 1};
    choice(m_stp, m_retail, priceNames, priceTexts, priceValues, 2, InfoCells::BarcodePrice);
    return box;
}

// Builds the two levels of the print choice: the target, and the number of columns that applies to
// the thermal printer. They are separate groups, so a column choice survives a change of target.
QWidget *BarcodeLabelScreen::buildSelection()
{
    auto *frame = new QGroupBox(QStringLiteral("Print Selection"), this);
    frame->setObjectName(QStringLiteral("Frame2"));
    auto *lay = new QVBoxLayout(frame);

    m_largePage = option(LabelCtl::largePage, QStringLiteral("1. Full Page large fonts"), frame);
    m_smallPage = option(LabelCtl::smallPage, QStringLiteral("2. Full Page small fonts"), frame);
    m_thermal = option(LabelCtl::thermal, QStringLiteral("3. Barcode Thermal Printer"), frame);
    auto *targets = new QButtonGroup(frame);
    int n = 1;
    for (QRadioButton *b : {m_largePage, m_smallPage, m_thermal}) {
        targets->addButton(b);
        lay->addWidget(b);
        // The stored number is the button's place in the list, so the third button, thermal, is
        // stored as 3. Reordering the buttons would change the meaning of values already stored.
        const int value = n++;
        saveOnClick(b, [this, value] { LabelSettings::saveChoice(m_db, InfoCells::BarcodeTarget, value); });
        // toggled fires for the button switched off as well as for the one switched on, so a
        // change of target runs these two slots twice. Both just read the current state, so the
        // repeat does no harm.
        connect(b, &QRadioButton::toggled, this, &BarcodeLabelScreen::showColumnChoices);
        connect(b, &QRadioButton::toggled, this, &BarcodeLabelScreen::previewAll);
    }

    m_columnChoices = new QWidget(frame);
    m_columnChoices->setObjectName(QStringLiteral("columnChoices"));
    auto *cols = new QVBoxLayout(m_columnChoices);
    cols->setContentsMargins(16, 0, 0, 0);
    m_oneColumn = option(LabelCtl::oneColumn, QStringLiteral("1. Single Column printing"), m_columnChoices);
    m_twoColumns = option(LabelCtl::twoColumns, QStringLiteral("2. Double Column printing"), m_columnChoices);
    m_threeColumns = option(LabelCtl::threeColumns, QStringLiteral("3. Tripple Column printing"), m_columnChoices);
    auto *columns = new QButtonGroup(frame);
    n = 1;
    for (QRadioButton *b : {m_oneColumn, m_twoColumns, m_threeColumns}) {
        columns->addButton(b);
        cols->addWidget(b);
        const int value = n++;
        saveOnClick(b, [this, value] { LabelSettings::saveChoice(m_db, InfoCells::BarcodeColumns, value); });
        // The number of columns changes the layout and with it whether a code is refused, so all
        // three previews are redrawn.
        connect(b, &QRadioButton::toggled, this, &BarcodeLabelScreen::previewAll);
    }
    // The batch-and-date screen offers one or two columns only; a stored
    // three still selects (and prints) three.
    m_threeColumns->setVisible(m_variant == Variant::Standard);
    lay->addWidget(m_columnChoices);

    auto *print = new QPushButton(QStringLiteral("Print"), frame);
    print->setObjectName(QLatin1String(LabelCtl::print));
    auto *close = new QPushButton(QStringLiteral("Close"), frame);
    close->setObjectName(QStringLiteral("Command1"));
    connect(print, &QPushButton::clicked, this, &BarcodeLabelScreen::print);
    connect(close, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    lay->addWidget(print);
    lay->addWidget(close);
    lay->addStretch();
    return frame;
}

// Makes the controls of one row and stores them in m_rows[index], where the lookup, the preview
// and the print find them. The index must be 0 to 2.
QWidget *BarcodeLabelScreen::buildItemRow(int index)
{
    const RowNames &names = kRowNames[index];
    ItemRowBoxes &row = m_rows[index];
    auto *frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *g = new QGridLayout(frame);

    g->addWidget(caption(QStringLiteral("Item Code"), frame), 0, 0);
    g->addWidget(caption(QStringLiteral("Item Name"), frame), 0, 1);
    g->addWidget(caption(QStringLiteral("Bar Code:"), frame), 0, 2);

    row.code = textBox(names.code, frame);
    row.code->setMaxLength(20);
    row.code->setFont(arial(9, true));
    row.code->setAlignment(Qt::AlignCenter);
    // Lets eventFilter turn Enter in this box into an item lookup.
    row.code->installEventFilter(this);
    // textChanged also fires for setText, so a code filled in by the lookup or the picker redraws
    // the preview too. The slot uses the preview and price labels made further down, so the code
    // box must not be given a text before they exist.
    connect(row.code, &QLineEdit::textChanged, this, [this, index] { preview(index); });

    row.name = new QLabel(frame);
    row.name->setObjectName(QString::fromLatin1(names.name));
    row.name->setStyleSheet(QStringLiteral("background-color: #80FF80;"));
    row.name->setMinimumWidth(220);

    row.preview = new BarPreviewLabel(frame);
    row.preview->setObjectName(QString::fromLatin1(names.preview));
    row.preview->setMinimumWidth(260);

    row.price = new QLabel(frame);
    row.price->setObjectName(QString::fromLatin1(names.price));
    row.price->setFont(arial(8.25, true));
    row.price->setStyleSheet(QStringLiteral("background-color: white;"));

    g->addWidget(row.code, 1, 0);
    g->addWidget(row.name, 1, 1);
    g->addWidget(row.preview, 1, 2);
    g->addWidget(row.price, 2, 2, Qt::AlignLeft);

    // The copies box takes the next free grid column: 3 on the standard screen, or 4 when the
    // batch and date boxes have taken column 3.
    int column = 3;
    if (m_variant == Variant::BatchAndDate) {
        auto *extra = new QWidget(frame);
        auto *e = new QGridLayout(extra);
        e->setContentsMargins(0, 0, 0, 0);
        const QString labels[] = {QStringLiteral("Batch #"), QStringLiteral("MFG Date"), QStringLiteral("Exp Date")};
        // Addresses of the row's pointers, so that the loop can store each new box in its own
        // member.
        QLineEdit **boxes[] = {&row.batch, &row.mfg, &row.exp};
        const char *boxNames[] = {names.batch, names.mfg, names.exp};
        for (int k = 0; k < 3; ++k) {
            e->addWidget(caption(labels[k], extra), k, 0);
            *boxes[k] = textBox(boxNames[k], extra);
            e->addWidget(*boxes[k], k, 1);
        }
        g->addWidget(extra, 0, column++, 3, 1);
    }

    auto *printFrame = new QGroupBox(QStringLiteral("Print"), frame);
    auto *p = new QHBoxLayout(printFrame);
    p->addWidget(new QLabel(QStringLiteral("Copies:"), printFrame));
    row.copies = textBox(names.copies, printFrame);
    row.copies->setMaximumWidth(60);
    // Four digits at most: a slip of the finger never asks for millions
    // of labels.
    row.copies->setMaxLength(4);
    // The starting count of the standard screen; open replaces it with 10 in the other variant.
    row.copies->setText(QStringLiteral("30"));
    NumberBox::quantity(row.copies, OnlyDigits);
    p->addWidget(row.copies);
    p->addWidget(upDown(names.upDown, row.copies, printFrame));
    g->addWidget(printFrame, 0, column, 3, 1);
    return frame;
}

// Listens to clicked, which setChecked does not send. Loading the stored settings in open
// therefore does not write them back.
void BarcodeLabelScreen::saveOnClick(QAbstractButton *button, const std::function<void()> &write)
{
    connect(button, &QAbstractButton::clicked, this, [this, write] { store(write); });
}

// Runs one write to the settings and shows a failure as a warning instead of letting the exception
// leave the Qt event handler. After a failure the control keeps its new state although the cell
// was not written.
void BarcodeLabelScreen::store(const std::function<void()> &write)
{
    try {
        write();
    } catch (const std::exception &e) {
        dialogs().message(QString::fromStdString(e.what()), windowTitle(), Dialogs::Icon::Warning);
    }
}

void BarcodeLabelScreen::open()
{
    if (m_variant == Variant::BatchAndDate) {
        // ClearAll, then ten copies a row.
        for (QLineEdit *e : findChildren<QLineEdit *>())
            e->clear();
        // Must follow the clearing above, which empties the copies boxes and the name box along
        // with the rest. The name comes back from the settings below.
        for (const ItemRowBoxes &row : m_rows)
            row.copies->setText(QStringLiteral("10"));
    } else {
        for (const ItemRowBoxes &row : m_rows)
            row.code->clear();
    }
    const LabelSettings s = LabelSettings::load(m_db);
    m_printName->setChecked(s.printName);
    m_printProduct->setChecked(s.printProduct);
    m_printPrice->setChecked(s.printPrice);
    m_nameBox->setText(s.nameText);
    (s.retail ? m_retail : m_stp)->setChecked(true);
    // Switching a target on shows or hides the column choices and redraws the previews through the
    // toggled connections.
    switch (s.target) {
    case LabelSettings::Target::LargePage: m_largePage->setChecked(true); break;
    case LabelSettings::Target::SmallPage: m_smallPage->setChecked(true); break;
    case LabelSettings::Target::Thermal: m_thermal->setChecked(true); break;
    }
    (s.columns == 1 ? m_oneColumn : s.columns == 3 ? m_threeColumns : m_twoColumns)->setChecked(true);
    (s.productCode ? m_code : m_name)->setChecked(true);
    // Set directly because toggled is not sent when the stored value equals the state the check
    // box already had. In the line above, a column count other than 1 or 3 selects two columns.
    m_code->setEnabled(s.printProduct);
    m_name->setEnabled(s.printProduct);
    // Called outright for the same reason: the choices must be hidden even if no target button
    // changed its state.
    showColumnChoices();
    m_rows[0].code->setFocus();
}

void BarcodeLabelScreen::showColumnChoices()
{
    m_columnChoices->setVisible(m_thermal->isChecked());
}

// Handles Enter in a code box and the loss of focus of the name box. Enter is swallowed by
// returning true; the focus event is passed on, since the box itself still needs it.
bool BarcodeLabelScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (int i = 0; i < 3; ++i)
                if (watched == m_rows[i].code) {
                    // Set before the lookup, because findItem and later takePicked write to the
                    // row it names.
                    m_current = i;
                    findItem();
                    return true;
                }
        }
    } else if (event->type() == QEvent::FocusOut && watched == m_nameBox) {
        store([this] { LabelSettings::saveNameText(m_db, m_nameBox->text()); });
    }
    return QWidget::eventFilter(watched, event);
}

// Looks up the current row's code with three outcomes. No match clears the name and leaves the
// typed code and the cursor in place, one match fills the row and moves on, and several open the
// picker, in which case takePicked finishes the work.
void BarcodeLabelScreen::findItem()
{
    ItemRowBoxes &row = m_rows[m_current];
    Routines::Grid grid;
    try {
        grid = LabelItemLookup::find(m_db, row.code->text());
    } catch (const std::exception &e) {
        dialogs().message(QString::fromStdString(e.what()), windowTitle(), Dialogs::Icon::Warning);
        return;
    }
    if (grid.rows.isEmpty()) {
        row.name->clear();
        return;
    }
    if (grid.rows.size() == 1) {
        // Column 1 of the result holds the code and column 2 the name; takePicked reads the same
        // two columns. The typed text is replaced by the code found, which also redraws the
        // preview.
        row.code->setText(grid.rows.first().value(1).toString());
        row.name->setText(grid.rows.first().value(2).toString());
        moveOn();
        return;
    }
    // Sized at each opening, since the rows' area may have changed with the window.
    m_picker->setGeometry(m_picker->parentWidget()->rect());
    // Every column reads left to right.
    m_picker->open(PickGrid::Mode::Items, grid, LabelItemLookup::kPickerWidths, int(LabelItemLookup::kPickerWidths.size()));
}

void BarcodeLabelScreen::takePicked()
{
    ItemRowBoxes &row = m_rows[m_current];
    row.code->setText(m_picker->value(1));
    row.name->setText(m_picker->value(2));
    // The picker is closed before moveOn so that the move of the cursor to the next row comes
    // last.
    m_picker->close();
    moveOn();
}

// Puts the cursor in the next row's code box. After the third row, m_current 2, there is no next
// one and the focus is left alone.
void BarcodeLabelScreen::moveOn()
{
    if (m_current < 2)
        m_rows[m_current + 1].code->setFocus();
}

// Gives the layout that the preview tests a code against. Its cases must agree with those in
// print, or the preview would refuse or accept codes for other labels than the ones printed. With
// no target chosen it returns an empty layout.
ReportLayout BarcodeLabelScreen::chosenLayout() const
{
    if (m_largePage->isChecked())
        return LabelLayouts::pageLarge();
    if (m_smallPage->isChecked())
        return LabelLayouts::pageSmall();
    if (m_thermal->isChecked() && m_oneColumn->isChecked())
        return LabelLayouts::thermalOne();
    if (m_thermal->isChecked() && m_twoColumns->isChecked())
        return LabelLayouts::thermalTwo();
    if (m_thermal->isChecked() && m_threeColumns->isChecked())
        return LabelLayouts::thermalThree();
    return ReportLayout();
}

void BarcodeLabelScreen::previewAll()
{
    // The options are set one by one while the screen opens.
    if (!m_oneColumn || !m_twoColumns || !m_threeColumns)
        return;
    for (int i = 0; i < 3; ++i)
        preview(i);
}

// Redraws the bars, the refusal and the price line of one row from its code box. It runs on each
// edit, so a failed price read is absorbed here rather than shown as a message.
void BarcodeLabelScreen::preview(int index)
{
    ItemRowBoxes &row = m_rows[index];
    row.preview->setText(row.code->text());
    const QString code = row.code->text().trimmed();
    // An empty code passes an empty refusal, which removes one left from the previous text.
    // Otherwise the check depends on the layout and on the resolution of the current printer.
    row.preview->setRefusal(code.isEmpty() ? QString()
                                           : LabelPrint::barRefusal(code, chosenLayout(),
                                                                    Printers::resolution(Printers::current())));
    QString line;
    try {
        line = LabelItemLookup::priceLine(m_db, row.code->text(), m_retail->isChecked());
    } catch (const std::exception &) {
        // A preview that cannot read the price shows the code alone.
        line = row.code->text().trimmed();
    }
    row.price->setText(line);
}

// Takes a snapshot of the boxes for the print run. Codes and copies go over as typed, without
// trimming or conversion here.
LabelPrint::Request BarcodeLabelScreen::request() const
{
    LabelPrint::Request r;
    for (int i = 0; i < 3; ++i) {
        const ItemRowBoxes &row = m_rows[i];
        r.rows[i].code = row.code->text();
        r.rows[i].copies = row.copies->text();
        // On the standard screen these three boxes were not built, so reading them there would go
        // through pointers that have no box.
        if (m_variant == Variant::BatchAndDate) {
            r.rows[i].batch = row.batch->text();
            r.rows[i].mfgDate = row.mfg->text();
            r.rows[i].expDate = row.exp->text();
        }
    }
    r.printName = m_printName->isChecked();
    r.printProduct = m_printProduct->isChecked();
    r.printPrice = m_printPrice->isChecked();
    r.productCode = m_code->isChecked();
    // STP and Retail exclude each other and open checks one of them, so this agrees with the
    // m_retail test in preview.
    r.retail = !m_stp->isChecked();
    r.nameBox = m_nameBox->text();
    r.batchAndDate = m_variant == Variant::BatchAndDate;
    r.dpi = Printers::resolution(Printers::current());
    return r;
}

// Chooses the run by target and columns, then shows its layout and data in the viewer. The large
// page and the three thermal columns share threeAcross, and its flag tells them apart: false for
// the page, true for thermal.
void BarcodeLabelScreen::print()
{
    const LabelPrint labels(m_db);
    const LabelPrint::Request r = request();
    // Worked out before the try block because the catch block needs it to choose the kind of
    // message.
    const bool single = m_thermal->isChecked() && m_oneColumn->isChecked();
    try {
        LabelPrint::Run run;
        if (m_largePage->isChecked())
            run = labels.threeAcross(r, false);
        else if (m_smallPage->isChecked())
            run = labels.fourAcross(r);
        else if (m_thermal->isChecked() && m_oneColumn->isChecked())
            run = labels.oneAcross(r);
        else if (m_thermal->isChecked() && m_twoColumns->isChecked())
            run = labels.twoAcross(r);
        else if (m_thermal->isChecked() && m_threeColumns->isChecked())
            run = labels.threeAcross(r, true);
        else
            return;
        // Inside the try block, so an exception from the viewer is reported in the same way as one
        // from the run.
        ReportViewer::show(run.layout, run.data);
    } catch (const std::exception &e) {
        // The single column's run says so under "Error"; the others in a
        // plain box.
        const QString text = QString::fromStdString(e.what());
        if (single)
            dialogs().message(text, QStringLiteral("Error"), Dialogs::Icon::Critical);
        else
            dialogs().message(text, QString(), Dialogs::Icon::None);
    }
}

} // namespace cnorda
