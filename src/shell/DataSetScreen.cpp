/*
 * Builds the option form and keeps it a mirror of m_logic, which holds the ticks and the lock. A
 * click or an entered password goes to m_logic first, then showState() copies the whole state back
 * into the widgets. Any new path that changes m_logic has to end with showState(), or the boxes
 * show an old state.
 */
#include "DataSetScreen.h"
#include "DataSetControls.h"

#include "ui/ScreenWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cnorda {

DataSetScreen::DataSetScreen(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    setObjectName(QStringLiteral("DataSet"));
    setWindowTitle(QStringLiteral("Data Setting"));

    auto *frame = new QWidget(this);
    auto *v = new QVBoxLayout(frame);

    auto *security = new QGroupBox(QStringLiteral("Security"), frame);
    auto *sh = new QHBoxLayout(security);
    sh->addWidget(new QLabel(QStringLiteral("Enter Password"), security));
    m_password = new QLineEdit(security);
    m_password->setObjectName(QLatin1String(DataSetControls::password));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->installEventFilter(this);
    sh->addWidget(m_password);
    v->addWidget(security);

    m_options = new QGroupBox(QStringLiteral("Data Management"), frame);
    m_options->setObjectName(QLatin1String(DataSetControls::options));
    auto *grid = new QGridLayout(m_options);
    // The governing boxes on the left, the boxes they set on the right.
    static const int order[DataSetting::kBoxes] = {1, 2, 4, 8, 11, 9, 10, 12, 13, 15, 3, 7, 5, 6, 14, 16};
    for (int i = 0; i < DataSetting::kBoxes; ++i) {
        const int b = order[i];
        auto *c = new QCheckBox(DataSetting::caption(b), m_options);
        c->setObjectName(QString::fromLatin1(DataSetControls::box).arg(b));
        // Stored under the box number, not the position, so showState() can ask m_logic by the
        // same number. Numbers start at 1, which leaves entry 0 null.
        m_boxes[b] = c;
        // Ten rows to a column: position 9 (box 15) ends the left column at row 9, position 10
        // (box 3) starts the right one at row 0.
        grid->addWidget(c, i % 10, i / 10);
        // clicked comes from the user alone, while toggled would also follow the setChecked()
        // calls of showState() and send them back into m_logic.
        connect(c, &QCheckBox::clicked, this, [this, b] {
            m_logic.click(b);
            showState();
        });
    }
    v->addWidget(m_options);

    auto *buttons = new QHBoxLayout;
    m_proceed = new QPushButton(QStringLiteral("Proceed the Request"), frame);
    m_proceed->setObjectName(QLatin1String(DataSetControls::proceed));
    auto *close = new QPushButton(QStringLiteral("Close"), frame);
    close->setObjectName(QStringLiteral("Command2"));
    buttons->addStretch();
    buttons->addWidget(m_proceed);
    buttons->addWidget(close);
    v->addLayout(buttons);
    connect(m_proceed, &QPushButton::clicked, this, [this] { proceed(); });
    connect(close, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });

    // The frame stands centred across the screen.
    auto *outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(frame, 0, Qt::AlignTop);
    outer->addStretch(1);
    showState();
}

void DataSetScreen::showState()
{
    m_options->setEnabled(m_logic.unlocked());
    for (int b = 1; b <= DataSetting::kBoxes; ++b) {
        QCheckBox *c = m_boxes[b];
        // Overrides the tick the box gave itself when clicked, so a click that m_logic does not
        // accept disappears again.
        c->setChecked(m_logic.ticked(b));
        // "Delete Complete Record" stays enabled; the frame locks it.
        c->setEnabled(b == DataSetting::CompleteRecord || m_logic.enabled(b));
    }
    m_proceed->setEnabled(m_logic.canProceed());
}

bool DataSetScreen::checkPassword()
{
    const bool ok = m_logic.unlock(m_password->text());
    // Refreshed after a wrong password too, since the form follows unlocked() and not this result.
    showState();
    return ok;
}

DataSetting::Outcome DataSetScreen::proceed()
{
    return m_logic.proceed(m_db);
}

bool DataSetScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_password) {
        // Selecting waits for the next turn of the event loop, because the mouse press that gives
        // the focus would otherwise clear the selection again.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, m_password, &QLineEdit::selectAll);
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                checkPassword();
                // Enter ends here and does not reach the line edit.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace cnorda
