/*
 * Builds the three-tab screen for the business's header texts, warranty texts, pictures, user code
 * and costing mode, and moves them between the widgets and BusinessInfo. The constructor builds
 * the tabs and then calls load, which fills them through setTexts and showPicture. The header and
 * warranty texts are written together by save, while a picture, the user code and the costing mode
 * are each stored as soon as they are chosen or left. eventFilter serves the boxes and clickable
 * labels, sending keys to headerKey and mouse releases to the warranty methods.
 */
#include "BusinessPointInfo.h"
#include "BusinessPointInfoControls.h"

#include "core/Database.h"
#include "core/DbError.h"
#include "core/KeyFilters.h"
#include "platform/Dialogs.h"
#include "platform/Pickers.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"
#include "ui/ScreenWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cnorda {

namespace {

constexpr const char *kStrTitle = "Business Point Information";

QLineEdit *strBox(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}

QLabel *strLabel(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

BusinessPointInfo::BusinessPointInfo(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("STR"));
    setWindowTitle(QString::fromLatin1(kStrTitle));
    auto *outer = new QHBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    m_tabs->addTab(buildGeneralInformation(), QStringLiteral("&General Information"));
    m_tabs->addTab(buildImages(), QStringLiteral("Images"));
    m_tabs->addTab(buildGeneral(), QStringLiteral("General"));
    // The tabs stand centred across the screen.
    outer->addStretch(1);
    outer->addWidget(m_tabs);
    outer->addStretch(1);
    // load writes into widgets of all three tabs, so it must come after they are built.
    load();
}

QWidget *BusinessPointInfo::buildGeneralInformation()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    auto *heading = strLabel(tab, QStringLiteral("BUSINESS POINT INFORMATION"), "Label1");
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);
    v->addWidget(heading);

    auto *grid = new QGridLayout;
    m_owner = strBox(tab, BusinessPointInfoControls::owner, 100);
    m_name = strBox(tab, BusinessPointInfoControls::name, 150);
    m_address = strBox(tab, BusinessPointInfoControls::address, 200);
    m_phone = strBox(tab, BusinessPointInfoControls::phone, 200);
    const QList<QPair<QString, QLineEdit *>> header = {{QString::fromLatin1(BusinessInfo::kOwnerSample), m_owner},
                                                       {QString::fromLatin1(BusinessInfo::kNameSample), m_name},
                                                       {QString::fromLatin1(BusinessInfo::kAddressSample), m_address},
                                                       {QString::fromLatin1(BusinessInfo::kPhoneSample), m_phone}};
    int row = 0;
    for (const auto &[caption, box] : header) {
        grid->addWidget(strLabel(tab, caption), row, 0);
        grid->addWidget(box, row++, 1);
        // These four boxes send their keys to headerKey; the warranty lines have no filter and
        // keep Qt's own key handling.
        box->installEventFilter(this);
    }
    v->addLayout(grid);
    v->addWidget(buildWarranty(1));
    v->addWidget(buildWarranty(2));

    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QStringLiteral("Sa&ve"), tab);
    m_save->setObjectName(QLatin1String(BusinessPointInfoControls::save));
    connect(m_save, &QPushButton::clicked, this, [this] { save(); });
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(closeButton(tab, "Command2", QStringLiteral("Clo&se")));
    v->addLayout(buttons);
    return tab;
}

// block is 1 or 2, as in the captions, and the member arrays are indexed by block - 1. Each block
// has four single lines and one multi-line box, whose object name is the fifth in its row of
// names; texts and setTexts keep the same order.
QWidget *BusinessPointInfo::buildWarranty(int block)
{
    const int b = block - 1;
    auto *frame = new QWidget;
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(strLabel(frame, block == 1 ? QStringLiteral("Warranty1:") : QStringLiteral("Warranty2:")), 0, 0);
    const auto &names = BusinessPointInfoControls::warranty;
    for (int i = 0; i < 4; ++i) {
        m_lines[b][i] = strBox(frame, names[b][i]);
        grid->addWidget(m_lines[b][i], i, 1);
    }
    m_multi[b] = new QPlainTextEdit(frame);
    m_multi[b]->setObjectName(QString::fromLatin1(names[b][4]));
    m_multi[b]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without this, Tab would put a tab character in the text instead of moving to the next field.
    m_multi[b]->setTabChangesFocus(true);
    m_multi[b]->setMaximumHeight(70);
    grid->addWidget(m_multi[b], 4, 1);
    // The clickable captions beside the block.
    m_update[b] = strLabel(frame, QStringLiteral("Update"), block == 1 ? "Label8" : "Label10");
    m_clear[b] = strLabel(frame, QStringLiteral("Clear"), block == 1 ? "Label9" : "Label11");
    for (QLabel *l : {m_update[b], m_clear[b]}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        // A QLabel has no clicked signal, so eventFilter catches the mouse release on it.
        l->installEventFilter(this);
    }
    grid->addWidget(m_update[b], 0, 2);
    grid->addWidget(m_clear[b], 1, 2);
    return frame;
}

QWidget *BusinessPointInfo::buildImages()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    auto *pictures = new QHBoxLayout;
    const auto pictureFrame = [this, tab, pictures](const QString &title, const char *boxName, const char *buttonName,
                                                    QSize size, BusinessInfo::Picture p) {
        auto *g = new QGroupBox(title, tab);
        auto *gv = new QVBoxLayout(g);
        auto *box = strLabel(g, QString(), boxName);
        box->setFixedSize(size);
        // The picture is stretched to the fixed box, so its proportions follow the box and not the
        // file.
        box->setScaledContents(true);
        box->setFrameShape(QFrame::Box);
        auto *browse = new QPushButton(QStringLiteral("Browse"), g);
        browse->setObjectName(QString::fromLatin1(buttonName));
        connect(browse, &QPushButton::clicked, this, [this, p] { this->browse(p); });
        gv->addWidget(box);
        gv->addWidget(browse);
        pictures->addWidget(g);
        return box;
    };
    m_monogram = pictureFrame(QStringLiteral("Monogram"), "Image1", BusinessPointInfoControls::monogramBrowse,
                              QSize(150, 150), BusinessInfo::Picture::Monogram);
    m_signature = pictureFrame(QStringLiteral("Signature for invoice"), "Image2", "Command4", QSize(300, 150),
                               BusinessInfo::Picture::Signature);
    v->addLayout(pictures);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton(tab, "Command5", QStringLiteral("Close")));
    v->addLayout(buttons);
    v->addStretch();
    return tab;
}

QWidget *BusinessPointInfo::buildGeneral()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    auto *code = new QHBoxLayout;
    code->addWidget(strLabel(tab, QStringLiteral("User Code:")));
    m_userCode = strBox(tab, BusinessPointInfoControls::userCode);
    m_userCode->setText(QStringLiteral("0"));
    NumberBox::code(m_userCode, OnlyDigits);
    // The filter is here for the loss of focus, on which the code is stored; eventFilter keeps
    // this box's keys away from headerKey.
    m_userCode->installEventFilter(this);
    code->addWidget(m_userCode);
    code->addStretch();
    v->addLayout(code);
    m_average = new QRadioButton(QStringLiteral("Set the Average cost on purchase"), tab);
    m_average->setObjectName(QStringLiteral("Option1"));
    m_manual = new QRadioButton(QStringLiteral("Use Manual Cost or Last Saved cost"), tab);
    m_manual->setObjectName(QStringLiteral("Option2"));
    m_average->setChecked(true);
    // setChecked does not emit clicked, so when load selects the stored mode it is not written
    // back to the database.
    connect(m_average, &QRadioButton::clicked, this, [this] { storeCosting(true); });
    connect(m_manual, &QRadioButton::clicked, this, [this] { storeCosting(false); });
    v->addWidget(m_average);
    v->addWidget(m_manual);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton(tab, "Command6", QStringLiteral("Close")));
    v->addLayout(buttons);
    v->addStretch();
    return tab;
}

QPushButton *BusinessPointInfo::closeButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    connect(b, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    return b;
}

void BusinessPointInfo::load()
{
    try {
        // A failure in the first read leaves the boxes empty and the average choice made in
        // buildGeneral; a failure in the second keeps the texts just set.
        setTexts(BusinessInfo::load(m_db));
        const bool average = BusinessInfo::loadCosting(m_db);
        (average ? m_average : m_manual)->setChecked(true);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The business information could not be read.\n%1").arg(e.message()),
                          QString::fromLatin1(kStrTitle), Dialogs::Icon::Critical);
    }
    // The pictures come from files, so they are shown even when the database could not be read.
    showPicture(BusinessInfo::Picture::Monogram);
    showPicture(BusinessInfo::Picture::Signature);
}

void BusinessPointInfo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show sets the title, so a title given to the window later is not overwritten.
    if (m_captionSet)
        return;
    m_captionSet = true;
    if (QWidget *top = window(); top != this)
        top->setWindowTitle(QStringLiteral("INVOICE DESIGNER"));
}

// Takes the boxes as they stand, without trimming. Each warranty array holds the four single lines
// at 0 to 3 and the multi-line text at 4, which is the layout setTexts expects.
BusinessTexts BusinessPointInfo::texts() const
{
    BusinessTexts t;
    t.owner = m_owner->text();
    t.name = m_name->text();
    t.address = m_address->text();
    t.phone = m_phone->text();
    for (int b = 0; b < 2; ++b) {
        auto &w = b == 0 ? t.warranty1 : t.warranty2;
        for (int i = 0; i < 4; ++i)
            w[size_t(i)] = m_lines[b][i]->text();
        w[4] = m_multi[b]->toPlainText();
    }
    return t;
}

void BusinessPointInfo::setTexts(const BusinessTexts &t)
{
    m_owner->setText(t.owner);
    m_name->setText(t.name);
    m_address->setText(t.address);
    m_phone->setText(t.phone);
    for (int b = 0; b < 2; ++b) {
        const auto &w = b == 0 ? t.warranty1 : t.warranty2;
        for (int i = 0; i < 4; ++i)
            m_lines[b][i]->setText(w[size_t(i)]);
        m_multi[b]->setPlainText(w[4]);
    }
}

// Stores the header and both warranty blocks in one call. After a failure the boxes keep what was
// typed, so the user can try again.
bool BusinessPointInfo::save()
{
    try {
        const BusinessTexts stored = BusinessInfo::save(m_db, texts());
        // The header boxes show what was stored; the warranty boxes keep
        // their typing as it was.
        m_owner->setText(stored.owner);
        m_name->setText(stored.name);
        m_address->setText(stored.address);
        m_phone->setText(stored.phone);
        return true;
    } catch (const DbError &e) {
        dialogs().message(
            QStringLiteral("The business information could not be saved; nothing was changed.\n%1").arg(e.message()),
            QString::fromLatin1(kStrTitle), Dialogs::Icon::Critical);
        return false;
    }
}

// Builds the first two lines from the header boxes as typed now, saved or not. The other two lines
// and the multi-line box are left alone, and nothing is stored until save runs.
void BusinessPointInfo::updateWarranty(int block)
{
    const int b = block - 1;
    m_lines[b][0]->setText(BusinessInfo::warrantyLine1(m_owner->text(), m_address->text()));
    m_lines[b][1]->setText(BusinessInfo::warrantyLine2(m_name->text()));
}

// Empties all five texts of the block on the screen only; the stored ones stay until save.
void BusinessPointInfo::clearWarranty(int block)
{
    const int b = block - 1;
    for (QLineEdit *l : m_lines[b])
        l->clear();
    m_multi[b]->clear();
}

void BusinessPointInfo::browse(BusinessInfo::Picture picture)
{
    const bool monogram = picture == BusinessInfo::Picture::Monogram;
    const std::optional<QString> file = pickers().openFile(
        monogram ? QStringLiteral("Monogram") : QStringLiteral("Signature for invoice"),
        QStringLiteral("Graphics Files (*.jpg)"));
    if (!file)
        return;
    const BusinessInfo::PictureResult r = BusinessInfo::storePicture(m_db, picture, *file);
    // The box is reloaded whatever the result, so it shows the file now in place, before any error
    // message.
    showPicture(picture);
    if (!r.ok)
        dialogs().message(r.error, QCoreApplication::applicationName(), Dialogs::Icon::None);
}

void BusinessPointInfo::showPicture(BusinessInfo::Picture picture)
{
    QLabel *box = picture == BusinessInfo::Picture::Monogram ? m_monogram : m_signature;
    QPixmap p;
    // A missing file and one that cannot be loaded as a picture are treated alike: the box is
    // emptied. The file is read again on each call, so a newly stored picture shows at once.
    if (!QFileInfo::exists(BusinessInfo::pictureFile(picture)) || !p.load(BusinessInfo::pictureFile(picture)))
        box->clear();
    else
        box->setPixmap(p);
}

void BusinessPointInfo::storeUserCode()
{
    try {
        // The box takes the text that BusinessInfo returns, not the typing itself. If the call
        // throws, the typing stays.
        m_userCode->setText(BusinessInfo::storeUserCode(m_db, m_userCode->text()));
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The user code could not be stored.\n%1").arg(e.message()),
                          QString::fromLatin1(kStrTitle), Dialogs::Icon::Critical);
    }
}

// Called by the radio buttons with their own value, so the mode is stored on the click, apart from
// save.
void BusinessPointInfo::storeCosting(bool average)
{
    try {
        BusinessInfo::setAverageCost(m_db, average);
    } catch (const DbError &e) {
        dialogs().message(QStringLiteral("The costing mode could not be stored.\n%1").arg(e.message()),
                          QString::fromLatin1(kStrTitle), Dialogs::Icon::Critical);
    }
}

// Returns true when the key was used. box must be one of the four header boxes: for another, i
// would be -1 and Enter would jump to the owner box. The filter installed on those four, with the
// user code box excluded in eventFilter, keeps this rule.
bool BusinessPointInfo::headerKey(QLineEdit *box, int key)
{
    const QList<QLineEdit *> order = {m_owner, m_name, m_address, m_phone};
    const int i = int(order.indexOf(box));
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // From the owner box i is 0 and focus goes to the name; from the phone box i + 1 is 4,
        // past the end, so focus goes to the save button if it is enabled.
        if (i + 1 < order.size()) {
            order.at(i + 1)->setFocus(Qt::OtherFocusReason);
            order.at(i + 1)->selectAll();
        } else if (m_save->isEnabled()) {
            m_save->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    // Up in the first box and Down in the last are not used and go on to normal handling. Unlike
    // Enter, the arrows do not select the text.
    if (key == Qt::Key_Up && i > 0) {
        order.at(i - 1)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == Qt::Key_Down && i + 1 < order.size()) {
        order.at(i + 1)->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

bool BusinessPointInfo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        // The base filter is asked only when headerKey did not use the key.
        if (auto *box = qobject_cast<QLineEdit *>(watched); box && box != m_userCode)
            return headerKey(box, static_cast<QKeyEvent *>(event)->key()) || QWidget::eventFilter(watched, event);
    }
    // There is no return here, so the line edit still gets its own focus-out handling.
    if (event->type() == QEvent::FocusOut && watched == m_userCode)
        storeUserCode();
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int b = 0; b < 2; ++b) {
            if (watched == m_update[b])
                updateWarranty(b + 1);
            else if (watched == m_clear[b])
                clearWarranty(b + 1);
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cnorda
