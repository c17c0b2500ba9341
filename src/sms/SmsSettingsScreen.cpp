/*
 * Shows the gateway settings as a dialog and passes each action on to SmsSettings, which holds the
 * rules. The constructor builds the controls, shows the result of a quiet connection check and
 * then fills the boxes from the stored values. After that each slot reads the controls through
 * selectedKind() and boxes(), calls the logic and puts the outcome back on the screen: the enabled
 * boxes, the status label or the focus. Clicking a kind takes effect at once, whereas edited boxes
 * wait for "Save" or the next click on a kind.
 */
#include "SmsSettingsScreen.h"
#include "SmsSettingsControls.h"

#include "core/DbError.h"

#include "platform/Dialogs.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cnorda {

namespace {

QLineEdit *lineBox(QWidget *parent, const char *name, bool secret = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (secret)
        e->setEchoMode(QLineEdit::Password);
    return e;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog push buttons are auto-default, so Enter in a line box would press one of them.
    // Switching that off keeps Enter from saving or sending by accident.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The connection check in here waits for its answer, so with a gateway set the screen can take up
// to the request's time limit to appear. With kind 0 no request is made and the status reads
// "Server Not Connected".
SmsSettingsScreen::SmsSettingsScreen(const Database &db, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_logic(db)
{
    setObjectName(QStringLiteral("frmAPICon"));
    setWindowTitle(QStringLiteral("API Setting"));

    m_block = new QRadioButton(QStringLiteral("Block SMS"), this);
    m_block->setObjectName(QLatin1String(SmsSettingsControls::block));
    m_block->setChecked(true);
    m_phone = new QRadioButton(QStringLiteral("SMART Phone"), this);
    m_phone->setObjectName(QLatin1String(SmsSettingsControls::phone));
    m_provider = new QRadioButton(QStringLiteral("Network Provider API"), this);
    m_provider->setObjectName(QLatin1String(SmsSettingsControls::provider));
    // The three kinds sit in different frames: one group makes them one
    // choice, and the kind is the chosen button's id.
    m_kinds = new QButtonGroup(this);
    m_kinds->setExclusive(true);
    // The ids are the kind numbers that SmsSettings stores and Sms sends by. A changed id would
    // select another gateway.
    m_kinds->addButton(m_block, 0);
    m_kinds->addButton(m_phone, 1);
    m_kinds->addButton(m_provider, 2);

    m_userName = lineBox(this, SmsSettingsControls::userName);
    m_password = lineBox(this, SmsSettingsControls::password, true);
    m_ipAddress = lineBox(this, SmsSettingsControls::ipAddress);
    m_brandName = lineBox(this, SmsSettingsControls::brandName);
    m_providerPassword = lineBox(this, SmsSettingsControls::providerPassword, true);
    m_apiText = lineBox(this, SmsSettingsControls::apiText, true);
    m_apiUrl = lineBox(this, SmsSettingsControls::apiUrl);

    auto *phoneBox = new QGroupBox(this);
    auto *phoneForm = new QFormLayout(phoneBox);
    phoneForm->addRow(m_phone);
    phoneForm->addRow(QStringLiteral("User Name:"), m_userName);
    phoneForm->addRow(QStringLiteral("Password:"), m_password);
    phoneForm->addRow(QStringLiteral("IP Address:"), m_ipAddress);

    auto *providerBox = new QGroupBox(this);
    auto *providerForm = new QFormLayout(providerBox);
    providerForm->addRow(m_provider);
    providerForm->addRow(QStringLiteral("Brand Name:"), m_brandName);
    providerForm->addRow(QStringLiteral("Password:"), m_providerPassword);
    providerForm->addRow(QStringLiteral("API Text:"), m_apiText);
    providerForm->addRow(QStringLiteral("API URL:"), m_apiUrl);

    m_check = button(this, "Command3", QStringLiteral("Check"));
    m_status = new QLabel(this);
    m_status->setObjectName(QLatin1String(SmsSettingsControls::status));
    m_status->setAlignment(Qt::AlignCenter);
    m_save = button(this, "Command2", QStringLiteral("Save"));
    m_close = button(this, "Command1", QStringLiteral("Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_check);
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_close);

    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("Text4"));
    // Messages are often written in a right-to-left script.
    m_message->setLayoutDirection(Qt::RightToLeft);
    m_message->setPlainText(QStringLiteral("This is a test message\nfor GSM port testing"));
    // Room for about four lines in the current font: a line spacing of 15 pixels gives a height of
    // 60.
    m_message->setFixedHeight(m_message->fontMetrics().lineSpacing() * 4);
    m_number = lineBox(this, "Text5");
    // Matches the 11 characters that numberFits() asks for, so a longer number cannot be typed.
    // Blanks count towards the limit as well.
    m_number->setMaxLength(11);
    m_number->setText(QStringLiteral("03001234567"));
    m_sendTest = button(this, SmsSettingsControls::sendTest, QStringLiteral("Send SMS for Testing"));
    auto *testBox = new QGroupBox(this);
    auto *testForm = new QFormLayout(testBox);
    testForm->addRow(QStringLiteral("Send Text "), m_message);
    testForm->addRow(QStringLiteral("To mobile #"), m_number);
    testForm->addRow(m_sendTest);

    auto *v = new QVBoxLayout(this);
    v->addWidget(m_block);
    v->addWidget(phoneBox);
    v->addWidget(providerBox);
    v->addLayout(buttons);
    v->addWidget(testBox);

    // idClicked comes from clicks and not from setChecked(), so choosing the stored kind at the
    // end of the constructor does not run chooseKind().
    connect(m_kinds, &QButtonGroup::idClicked, this, &SmsSettingsScreen::chooseKind);
    connect(m_check, &QPushButton::clicked, this, &SmsSettingsScreen::check);
    connect(m_save, &QPushButton::clicked, this, &SmsSettingsScreen::save);
    // Closing drops edits that were not saved, but it does not undo a kind that was clicked,
    // because chooseKind() has already stored it.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_sendTest, &QPushButton::clicked, this, &SmsSettingsScreen::sendTest);
    // Cuts a text that is too long, whether typed or pasted. setPlainText() raises textChanged
    // again; that second pass finds exactly kMessageMax characters and returns, which ends the
    // recursion. It also puts the cursor at the start, so the cursor is moved back to the end for
    // further typing.
    connect(m_message, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_message->toPlainText();
        if (text.size() <= kMessageMax)
            return;
        m_message->setPlainText(text.left(kMessageMax));
        m_message->moveCursor(QTextCursor::End);
    });

    // The connection as the settings stand, before they are loaded; quiet.
    showCheck(SmsSettings::check(false));

    // Read once and used twice, for the boxes and for open(), so the live values start out from
    // the same texts the screen shows. The boxes of both gateways are filled, whichever kind is
    // stored, so a switch to the other one finds its values in place.
    const SmsSettings::Boxes stored = m_logic.storedBoxes();
    m_userName->setText(stored.userName);
    m_password->setText(stored.password);
    m_ipAddress->setText(stored.ipAddress);
    m_brandName->setText(stored.brandName);
    m_providerPassword->setText(stored.providerPassword);
    m_apiText->setText(stored.apiText);
    m_apiUrl->setText(stored.apiUrl);
    // Set before the try so that the stored kind is still selected and its boxes enabled when
    // open() throws.
    int kind = m_logic.storedKind();
    try {
        kind = m_logic.open(stored);
    } catch (const DbError &e) {
        dialogs().message(e.message(), QStringLiteral("Database Error"), Dialogs::Icon::Critical);
    }
    m_kinds->button(kind == 1 || kind == 2 ? kind : 0)->setChecked(true);
    showEnabled(kind);
}

void SmsSettingsScreen::chooseKind(int kind)
{
    try {
        // All the boxes are handed over, but selectKind() uses those of the clicked kind. When it
        // throws, the shared values keep the earlier kind, while the controls below follow the
        // button that is now checked.
        m_logic.selectKind(kind, boxes());
    } catch (const DbError &e) {
        dialogs().message(e.message(), QStringLiteral("Database Error"), Dialogs::Icon::Critical);
    }
    showEnabled(kind);
}

void SmsSettingsScreen::showEnabled(int kind)
{
    const SmsSettings::Enabled e = SmsSettings::enabledFor(kind);
    // The API URL box is left out of both lists, so it can be edited under every kind.
    for (QLineEdit *box : {m_userName, m_password, m_ipAddress})
        box->setEnabled(e.phoneBoxes);
    for (QLineEdit *box : {m_brandName, m_providerPassword, m_apiText})
        box->setEnabled(e.providerBoxes);
    m_check->setEnabled(e.testButtons);
    m_sendTest->setEnabled(e.testButtons);
}

void SmsSettingsScreen::showCheck(bool connected)
{
    // The label holds the outcome of the last check. Saving or choosing another kind does not
    // renew it; the "Check" button does.
    m_status->setText(connected ? QStringLiteral("Server Connected") : QStringLiteral("Server Not Connected"));
    m_status->setStyleSheet(connected ? QStringLiteral("background-color: rgb(0, 192, 0);")
                                      : QStringLiteral("background-color: rgb(192, 64, 0);"));
}

void SmsSettingsScreen::check()
{
    // Unlike the check in the constructor, this one shows a message when it fails, since the user
    // asked for it.
    showCheck(SmsSettings::check(true));
}

bool SmsSettingsScreen::save()
{
    SmsSettings::Field focus = SmsSettings::Field::None;
    // The logic has already shown its message when this returns. After a success or a failure that
    // belongs to no box, focus is None and focusOn() leaves the focus where it is.
    const bool saved = m_logic.save(selectedKind(), boxes(), &focus);
    focusOn(focus);
    return saved;
}

bool SmsSettingsScreen::sendTest()
{
    SmsSettings::Field focus = SmsSettings::Field::None;
    // Only the message and the number come from the screen. The gateway values are the live ones,
    // so changes in the boxes above have to be saved first to be tested.
    const bool sent = SmsSettings::sendTest(m_message->toPlainText(), m_number->text(), &focus);
    focusOn(focus);
    return sent;
}

int SmsSettingsScreen::selectedKind() const
{
    const int kind = m_kinds->checkedId();
    // checkedId() gives -1 when no button is checked, and that counts as 0, so messages are
    // blocked.
    return kind == 1 || kind == 2 ? kind : 0;
}

SmsSettings::Boxes SmsSettingsScreen::boxes() const
{
    SmsSettings::Boxes b;
    // The texts are taken as typed, blanks included, because SmsSettings does the trimming.
    // Disabled boxes are read too.
    b.userName = m_userName->text();
    b.password = m_password->text();
    b.ipAddress = m_ipAddress->text();
    b.brandName = m_brandName->text();
    b.providerPassword = m_providerPassword->text();
    b.apiText = m_apiText->text();
    b.apiUrl = m_apiUrl->text();
    return b;
}

void SmsSettingsScreen::focusOn(SmsSettings::Field field)
{
    QWidget *w = nullptr;
    // There is no default branch, so the compiler can warn when a new Field has no box here.
    switch (field) {
    case SmsSettings::Field::None: break;
    case SmsSettings::Field::UserName: w = m_userName; break;
    case SmsSettings::Field::Password: w = m_password; break;
    case SmsSettings::Field::IpAddress: w = m_ipAddress; break;
    case SmsSettings::Field::BrandName: w = m_brandName; break;
    case SmsSettings::Field::ProviderPassword: w = m_providerPassword; break;
    case SmsSettings::Field::ApiText: w = m_apiText; break;
    case SmsSettings::Field::Message: w = m_message; break;
    case SmsSettings::Field::Number: w = m_number; break;
    }
    if (w)
        w->setFocus();
}

} // namespace cnorda
