/*
 * Builds the import screen in code and leads the user through it in steps: log in, choose a file,
 * check it, import. The buttons call the screen's public methods, which pass the input to m_logic
 * and then show or enable widgets from its answers. The screen keeps no step state of its own, so
 * a method that changes the logic's state calls showState afterwards to bring the buttons into
 * line.
 */
#include "DataImportScreen.h"
#include "DataImportControls.h"

#include "ScreenParts.h"
#include "platform/Pickers.h"
#include "ui/ScreenWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

// Only a reference to db is kept and it is first used when the import runs, so the database must
// outlive the screen.
DataImportScreen::DataImportScreen(const Database &db, QWidget *parent) : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("frmDataImport"));
    setWindowTitle(QStringLiteral("Data Import"));
    auto *panel = new QWidget(this);
    auto *v = new QVBoxLayout(panel);

    auto *loginFrame = new QGroupBox(QStringLiteral("Login"), panel);
    auto *lh = new QHBoxLayout(loginFrame);
    lh->addWidget(new QLabel(QStringLiteral("Enter Admin Password:"), loginFrame));
    m_password = new QLineEdit(loginFrame);
    m_password->setObjectName(QLatin1String(DataImportControls::password));
    m_password->setEchoMode(QLineEdit::Password);
    lh->addWidget(m_password);
    auto *loginButton = new QPushButton(QStringLiteral("Login"), loginFrame);
    loginButton->setObjectName(QLatin1String(DataImportControls::login));
    lh->addWidget(loginButton);
    v->addWidget(loginFrame);

    m_importFrame = new QWidget(panel);
    m_importFrame->setObjectName(QLatin1String(DataImportControls::importFrame));
    auto *iv = new QVBoxLayout(m_importFrame);
    auto *source = new QHBoxLayout;
    source->addWidget(new QLabel(QStringLiteral("Select Data Source:"), m_importFrame));
    auto *browseButton = new QPushButton(QStringLiteral("Browse"), m_importFrame);
    browseButton->setObjectName(QLatin1String(DataImportControls::browse));
    source->addWidget(browseButton);
    source->addStretch();
    iv->addLayout(source);
    m_path = new QLabel(m_importFrame);
    m_path->setObjectName(QLatin1String(DataImportControls::path));
    m_path->setStyleSheet(QStringLiteral("background: white;"));
    iv->addWidget(m_path);
    auto *warning = new QLabel(QStringLiteral("Warning ! All the present data will be deleted."), m_importFrame);
    warning->setStyleSheet(QStringLiteral("color: grey; font-weight: bold; font-size: 16pt;"));
    iv->addWidget(warning);
    m_check = new QPushButton(QStringLiteral("Check Data Record"), m_importFrame);
    m_check->setObjectName(QLatin1String(DataImportControls::check));
    iv->addWidget(m_check, 0, Qt::AlignLeft);
    m_options = new QGroupBox(QStringLiteral("Options"), m_importFrame);
    auto *ov = new QVBoxLayout(m_options);
    // Each option starts ticked, so an import with untouched options transfers stock, customer
    // balances and supplier balances. The pointer is returned because importData reads the boxes
    // later.
    const auto box = [this, ov](const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption, m_options);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(true);
        ov->addWidget(c);
        return c;
    };
    m_stock = box("Check1", QStringLiteral("Transfer inhand stock quantity"));
    m_customers = box("Check2", QStringLiteral("Transfer Customer Balances"));
    m_suppliers = box("Check3", QStringLiteral("Transfer Supplier Balances"));
    iv->addWidget(m_options);
    m_import = new QPushButton(QStringLiteral("Import Data"), m_importFrame);
    m_import->setObjectName(QLatin1String(DataImportControls::importData));
    QFont bold = m_import->font();
    bold.setBold(true);
    m_import->setFont(bold);
    iv->addWidget(m_import, 0, Qt::AlignLeft);
    m_duplicates = new QGroupBox(m_importFrame);
    m_duplicates->setObjectName(QStringLiteral("Frame3"));
    m_duplicates->setStyleSheet(QStringLiteral("QGroupBox::title { color: red; }"));
    auto *dv = new QVBoxLayout(m_duplicates);
    // The model belongs to the screen and not to the grid, since a view does not take ownership of
    // the model it is given.
    m_dupModel = new QStandardItemModel(this);
    m_dupGrid = new QTableView(m_duplicates);
    m_dupGrid->setObjectName(QStringLiteral("MSD"));
    m_dupGrid->setModel(m_dupModel);
    m_dupGrid->verticalHeader()->hide();
    dv->addWidget(m_dupGrid);
    iv->addWidget(m_duplicates);
    v->addWidget(m_importFrame);

    auto *close = new QPushButton(QStringLiteral("Close"), panel);
    close->setObjectName(QStringLiteral("Command2"));
    v->addWidget(close, 0, Qt::AlignRight);
    v->addStretch();

    centreAcross(this, panel);

    // The import part stays hidden until a login succeeds. The options wait for a passed check and
    // the duplicates for a failed one that has rows to show.
    m_importFrame->hide();
    m_options->hide();
    m_duplicates->hide();
    connect(loginButton, &QPushButton::clicked, this, [this] { login(); });
    connect(m_password, &QLineEdit::returnPressed, this, [this] { login(); });
    connect(browseButton, &QPushButton::clicked, this, [this] { browse(); });
    connect(m_check, &QPushButton::clicked, this, [this] { check(); });
    connect(m_import, &QPushButton::clicked, this, [this] { importData(); });
    connect(close, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    showState();
}

// Takes both button states from m_logic: checking depends on checkEnabled, importing on a check
// that has passed. Call it after anything that may change either answer.
void DataImportScreen::showState()
{
    m_check->setEnabled(m_logic.checkEnabled());
    m_import->setEnabled(m_logic.checked());
}

// The result is applied both ways, so a failed attempt after a successful one hides the import
// part again.
void DataImportScreen::login()
{
    m_importFrame->setVisible(m_logic.login(m_password->text()));
}

void DataImportScreen::browse()
{
    // The older file is the user's own: the dialog opens in his documents
    // (his home folder without them), never in the program's folder.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The empty test is needed besides exists(): a QDir made from an empty string means the
    // current directory, which would pass as existing.
    if (start.isEmpty() || !QDir(start).exists())
        start = QDir::homePath();
    const auto file = pickers().openFile(QStringLiteral("Select Data Source"), QStringLiteral("MS ACCESS Files (*.mdb)"),
                                         start);
    // A cancelled dialog leaves the label and the logic's file as they were.
    if (!file)
        return;
    m_path->setText(*file);
    // The logic must have the new file before showState asks it which buttons to enable.
    m_logic.openFile(*file);
    showState();
}

void DataImportScreen::check()
{
    // Duplicates of an earlier check are hidden first, so a check that passes, or fails without
    // rows, does not leave the old list on screen.
    m_duplicates->hide();
    OlderImport::Duplicates found;
    if (m_logic.check(&found)) {
        m_options->show();
    } else if (!found.rows.isEmpty()) {
        // The lambda is called on the spot to build the rows. Each gets a running number before
        // its code and name, so two duplicates become rows 1 and 2; a source row that is too short
        // gives an empty cell.
        fillGridModel(m_dupModel, {QStringLiteral("S.NO"), QStringLiteral("Code"), QStringLiteral("Name")}, [&found] {
            QList<QVariantList> rows;
            int n = 0;
            for (const QVariantList &r : found.rows)
                rows.append({++n, r.value(0), r.value(1)});
            return rows;
        }());
        // The running number stays in the model but is not shown; code and name are columns 1 and
        // 2.
        m_dupGrid->setColumnHidden(0, true);
        m_dupGrid->setColumnWidth(1, 70);
        m_dupGrid->setColumnWidth(2, 180);
        m_duplicates->setTitle(found.title);
        m_duplicates->show();
    }
    showState();
}

// Reads the boxes at the moment of the import, so later clicks do not affect a run. The outcome is
// returned for direct callers; the button's connection ignores it.
OlderImport::Outcome DataImportScreen::importData()
{
    OlderImport::Choices choices;
    choices.stock = m_stock->isChecked();
    choices.customers = m_customers->isChecked();
    choices.suppliers = m_suppliers->isChecked();
    return m_logic.run(m_db, choices);
}

} // namespace cnorda
