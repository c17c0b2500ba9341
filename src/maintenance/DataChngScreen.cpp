/*
 * Builds a form in code and hands its buttons' work to DataTool, on the database given at
 * construction. Running a statement and arranging the item codes go through the one DataTool
 * object the screen keeps; the presets, the marking of items and the backup folder go through
 * static calls. Keys pressed in the watched boxes pass through the event filter first, which moves
 * the focus between statement and button and turns the two key boxes into displays of the key
 * pressed.
 */
#include "DataChngScreen.h"

#include "ScreenParts.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cnorda {

// Only a reference to the database is kept, and the click handlers use it later, so it must
// outlive the screen.
DataChngScreen::DataChngScreen(const Database &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("DataChng"));
    setWindowTitle(QStringLiteral("Data base Changes"));

    auto *panel = new QWidget(this);
    auto *v = new QVBoxLayout(panel);

    auto *sql = new QHBoxLayout;
    m_statement = new QLineEdit(QStringLiteral("update    Table  set  field=value where field>= value"), panel);
    m_statement->setObjectName(QStringLiteral("Text9"));
    // The one filter serves four widgets and tells them apart by pointer; a widget without this
    // call never reaches its branch there.
    m_statement->installEventFilter(this);
    m_execute = namedButton("Command16", QStringLiteral("Execute SQL"), panel);
    m_execute->installEventFilter(this);
    sql->addWidget(m_statement, 1);
    sql->addWidget(m_execute);
    v->addLayout(sql);

    auto *arrange = namedButton("Command4", QStringLiteral("Arrange Itemcodes"), panel);
    auto *track = new QCheckBox(QStringLiteral("Include All items  for stock checking"), panel);
    track->setObjectName(QStringLiteral("Check4"));
    auto *items = new QHBoxLayout;
    items->addWidget(arrange);
    items->addWidget(track);
    items->addStretch();
    v->addLayout(items);

    auto *presets = new QHBoxLayout;
    presets->addWidget(new QLabel(QStringLiteral("Change Whole Sale<>Distribution"), panel));
    auto *distribution = namedButton("Command8", QStringLiteral("Ditsribution"), panel);
    auto *wholeSale = namedButton("Command9", QStringLiteral("Whole Sale"), panel);
    presets->addWidget(distribution);
    presets->addWidget(wholeSale);
    presets->addStretch();
    v->addLayout(presets);

    auto *backup = new QGroupBox(QStringLiteral("Set Data Backup Location"), panel);
    auto *bh = new QHBoxLayout(backup);
    bh->addWidget(new QLabel(QStringLiteral("Data Backup Addreaa"), backup));
    m_folder = new QLineEdit(DataTool::backupFolderText(db), backup);
    m_folder->setObjectName(QStringLiteral("Text6"));
    // Typing is barred, so the path shown changes only through changeFolder().
    m_folder->setReadOnly(true);
    bh->addWidget(m_folder, 1);
    auto *change = namedButton("Command12", QStringLiteral("Change"), backup);
    bh->addWidget(change);
    v->addWidget(backup);

    auto *keys = new QGroupBox(QStringLiteral("Key Checks"), panel);
    auto *kg = new QGridLayout(keys);
    m_keyCode = new QLineEdit(keys);
    m_keyCode->setObjectName(QStringLiteral("Text1"));
    m_keyCode->installEventFilter(this);
    m_keyAscii = new QLineEdit(keys);
    m_keyAscii->setObjectName(QStringLiteral("Text2"));
    m_keyAscii->installEventFilter(this);
    kg->addWidget(new QLabel(QStringLiteral("Key Code"), keys), 0, 0);
    kg->addWidget(m_keyCode, 0, 1);
    kg->addWidget(new QLabel(QStringLiteral("Key Ascii"), keys), 1, 0);
    kg->addWidget(m_keyAscii, 1, 1);
    v->addWidget(keys);

    auto *close = namedButton("Command10", QStringLiteral("Close"), panel);
    v->addWidget(close, 0, Qt::AlignRight);
    v->addStretch();

    centreAcross(this, panel);

    // The text is read at the click, so what runs is the statement as it stands then, edits
    // included.
    connect(m_execute, &QPushButton::clicked, this, [this] { m_tool.executeSql(m_db, m_statement->text()); });
    connect(arrange, &QPushButton::clicked, this, [this] { m_tool.arrangeItemcodes(m_db); });
    // Every click marks every item, whichever way the box turns.
    connect(track, &QCheckBox::clicked, this, [this] { DataTool::markAllForChecking(m_db); });
    connect(wholeSale, &QPushButton::clicked, this, [this] { DataTool::wholeSalePreset(m_db); });
    connect(distribution, &QPushButton::clicked, this, [this] { DataTool::distributionPreset(m_db); });
    connect(change, &QPushButton::clicked, this, [this] { changeFolder(); });
    connect(close, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
}

void DataChngScreen::changeFolder()
{
    const QString folder = DataTool::changeBackupFolder(m_db);
    // An empty answer means there is no new folder: the box keeps its path and the main window is
    // not refreshed.
    if (folder.isEmpty())
        return;
    m_folder->setText(folder);
    // The main window's backup item names the new folder.
    if (ScreenHost *host = ScreenHost::of(this))
        host->refreshLocks();
}

// Returning true ends the key press here, before the widget sees it. Key releases and unmatched
// keys go on to the base class.
bool DataChngScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_statement && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enabled first, since a disabled button cannot take the focus. Enter runs nothing by
            // itself; the button still has to be pressed.
            m_execute->setEnabled(true);
            m_execute->setFocus();
            return true;
        }
        // The way back from the button to the statement, the counterpart of Enter above.
        if (watched == m_execute && key->key() == Qt::Key_Up) {
            m_statement->setFocus();
            return true;
        }
        if (watched == m_keyCode) {
            // The platform's own key number is preferred; where it is 0, Qt's number stands in. F1
            // on Windows shows 112, while Qt's number for it is 16777264. Tab is caught too, so it
            // shows its number instead of leaving the box.
            m_keyCode->setText(QString::number(key->nativeVirtualKey() ? key->nativeVirtualKey() : key->key()));
            return true;
        }
        if (watched == m_keyAscii) {
            // Keys that produce no text, such as Shift alone, leave the last number standing.
            // Otherwise the first character's code is shown: 65 for A, 97 for a.
            if (!key->text().isEmpty())
                m_keyAscii->setText(QString::number(key->text().at(0).unicode()));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cnorda
