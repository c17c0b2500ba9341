/*
 * Keeps the gateway settings in two places in step: the rows of the settings table and the live
 * shared values that the sending code reads. open() and selectKind() store just the kind and take
 * the live values from the boxes they are given, while save() checks the boxes, seals the secrets,
 * writes the rows and then updates the live values. Trimming is done here, so callers pass the
 * boxes as typed. check() and sendTest() work on the live values and not on the boxes, so an
 * edited box has no effect on them until it is saved or a kind is selected.
 */
#include "SmsSettings.h"

#include "Sms.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/SecretBox.h"
#include "core/Settings.h"
#include "core/WriteTransaction.h"

#include "platform/Dialogs.h"

#include <exception>
#include <optional>

namespace cnorda {

namespace {

// Stands in the shared slots while messages are blocked. Blocking itself rests on smsKind being 0,
// not on this text.
const QString kZero = QStringLiteral("0");

// Refuses an empty box with its message; true when the box holds something.
bool filled(const QString &box, const char *text, const char *title, SmsSettings::Field field,
            SmsSettings::Field *focus)
{
    // A box with nothing but blanks counts as empty, as its trimmed text is what would be stored.
    if (!box.trimmed().isEmpty())
        return true;
    dialogs().message(QString::fromLatin1(text), QString::fromLatin1(title), Dialogs::Icon::Critical);
    if (focus)
        *focus = field;
    return false;
}

} // namespace

SmsSettings::SmsSettings(const Database &db)
    : m_db(db)
{
}

int SmsSettings::storedKind() const
{
    bool ok = false;
    // Parsed as a number, so "2" and "2.0" both give 2. An empty cell, other text or a value such
    // as "1.5" gives 0, which blocks messages.
    const double v = Info::text(m_db, InfoCells::SmsKind).trimmed().toDouble(&ok);
    if (ok && (v == 1.0 || v == 2.0))
        return int(v);
    return 0;
}

SmsSettings::Boxes SmsSettings::storedBoxes() const
{
    // Only the two passwords and the token go through SecretBox; the other cells hold plain text.
    // A secret that cannot be opened arrives as an empty box, and save() then refuses it until it
    // is typed again.
    auto cell = [this](InfoCell c) { return Info::text(m_db, c); };
    Boxes b;
    b.userName = cell(InfoCells::SmsUserName);
    b.password = SecretBox::unprotect(cell(InfoCells::SmsPassword));
    b.ipAddress = cell(InfoCells::SmsGateway);
    b.brandName = cell(InfoCells::SmsBrandName);
    b.providerPassword = SecretBox::unprotect(cell(InfoCells::SmsProviderPassword));
    b.apiText = SecretBox::unprotect(cell(InfoCells::SmsApiToken));
    b.apiUrl = cell(InfoCells::SmsApiUrl);
    return b;
}

int SmsSettings::open(const Boxes &boxes)
{
    const int kind = storedKind();
    // This also writes the kind back, so opening the screen turns an unusable stored value into
    // "0". If the write throws, smsS4 below stays as it was.
    selectKind(kind, boxes);
    if (kind == 0)
        Settings::live().shared.smsS4 = kZero;
    return kind;
}

namespace {

// The shared values from the boxes of one kind. Choosing "Block SMS" leaves
// the API URL as it was; saving it clears that too.
void setShared(int kind, const SmsSettings::Boxes &b, bool clearUrl)
{
    // A reference to the live settings: each assignment below takes effect for the next message at
    // once.
    SharedValues &s = Settings::live().shared;
    s.smsKind = kind;
    // Kind 1 leaves smsS4 alone, since its requests take their address from smsS3. Kind 2 fills
    // all four slots.
    if (kind == 1) {
        s.smsS1 = b.userName.trimmed();
        s.smsS2 = b.password.trimmed();
        s.smsS3 = b.ipAddress.trimmed();
    } else if (kind == 2) {
        s.smsS1 = b.brandName.trimmed();
        s.smsS2 = b.providerPassword.trimmed();
        s.smsS3 = b.apiText.trimmed();
        s.smsS4 = b.apiUrl.trimmed();
    } else {
        s.smsS1 = s.smsS2 = s.smsS3 = kZero;
        if (clearUrl)
            s.smsS4 = kZero;
    }
}

} // namespace

void SmsSettings::selectKind(int kind, const Boxes &b)
{
    if (kind != 1 && kind != 2)
        kind = 0;
    // The row is written first, so a DbError leaves the shared values unchanged. The box texts are
    // not stored here, yet they do become live: a user name typed but not saved is used for
    // sending once its kind is selected.
    Info::set(m_db, InfoCells::SmsKind, QString::number(kind));
    setShared(kind, b, false);
}

SmsSettings::Enabled SmsSettings::enabledFor(int kind)
{
    Enabled e;
    e.phoneBoxes = kind == 1;
    e.providerBoxes = kind == 2;
    e.testButtons = kind == 1 || kind == 2;
    return e;
}

bool SmsSettings::save(int kind, const Boxes &b, Field *focus)
{
    if (focus)
        *focus = Field::None;
    // The tests stop at the first empty box, so one message appears at a time: with both user name
    // and password empty, only the user name is asked for. The API URL is not tested here;
    // sendSms() asks for it when a message is sent with kind 2.
    if (kind == 1) {
        if (!filled(b.userName, "Enter User Name please.", "User Name", Field::UserName, focus)
            || !filled(b.password, "Enter User Password please.", "User Password", Field::Password, focus)
            || !filled(b.ipAddress, "Enter Mobile API/Port please.", "API/ Port", Field::IpAddress, focus))
            return false;
    } else if (kind == 2) {
        if (!filled(b.brandName, "Enter Brand Name please.", "Brand Name", Field::BrandName, focus)
            || !filled(b.providerPassword, "Enter User Password please.", "User Password",
                       Field::ProviderPassword, focus)
            || !filled(b.apiText, "Enter Mobile API text please.", "API Text", Field::ApiText, focus))
            return false;
    } else {
        kind = 0;
    }

    // The secrets are sealed before anything is written: a secret that
    // cannot be sealed is not stored at all.
    std::optional<QString> secret1, secret2;
    if (kind == 1)
        secret1 = SecretBox::protect(b.password.trimmed());
    else if (kind == 2) {
        secret1 = SecretBox::protect(b.providerPassword.trimmed());
        secret2 = SecretBox::protect(b.apiText.trimmed());
    }
    // Past this test the secrets that the chosen kind needs hold a value, which the dereferences
    // below rely on. Kind 0 has no secret and passes.
    if ((kind == 1 && !secret1) || (kind == 2 && (!secret1 || !secret2))) {
        dialogs().message(QStringLiteral("The key file \"%1\" could not be used, so the password could not be "
                                         "stored safely. Nothing was saved.")
                              .arg(QLatin1String(SecretBox::kKeyFileName)),
                          QStringLiteral("API Setting"), Dialogs::Icon::Critical);
        return false;
    }

    try {
        // The kind and its values belong together, so they share one transaction. Only the rows of
        // the chosen kind are written; the other gateway keeps its stored values and shows them
        // again when the screen is next opened.
        WriteTransaction tx(m_db);
        Info::set(m_db, InfoCells::SmsKind, QString::number(kind));
        if (kind == 1) {
            Info::set(m_db, InfoCells::SmsUserName, b.userName.trimmed());
            Info::set(m_db, InfoCells::SmsPassword, *secret1);
            Info::set(m_db, InfoCells::SmsGateway, b.ipAddress.trimmed());
        } else if (kind == 2) {
            Info::set(m_db, InfoCells::SmsBrandName, b.brandName.trimmed());
            Info::set(m_db, InfoCells::SmsProviderPassword, *secret1);
            Info::set(m_db, InfoCells::SmsApiToken, *secret2);
            Info::set(m_db, InfoCells::SmsApiUrl, b.apiUrl.trimmed());
        }
        tx.commit();
    } catch (const DbError &e) {
        dialogs().message(e.message(), QStringLiteral("Database Error"), Dialogs::Icon::Critical);
        return false;
    }

    // Comes after the commit, so a failed write returns earlier and the live values do not run
    // ahead of the table. Here kind 0 clears the API URL too.
    setShared(kind, b, true);
    dialogs().message(QStringLiteral("API information Saved"), QStringLiteral("Saved"), Dialogs::Icon::Information);
    return true;
}

bool SmsSettings::check(bool showErrors)
{
    // Tests the kind in use, which is the last one selected or saved.
    return Sms::testSms(Settings::live().shared.smsKind, showErrors);
}

bool SmsSettings::sendTest(const QString &message, const QString &number, Field *focus)
{
    if (focus)
        *focus = Field::None;
    if (message.trimmed().isEmpty()) {
        dialogs().message(QStringLiteral("Enter messgae to send."), QStringLiteral("Message"), Dialogs::Icon::Critical);
        if (focus)
            *focus = Field::Message;
        return false;
    }
    // The number is passed on as typed, also for kind 2; only sendSmsTo() changes it to the
    // international form.
    if (number.trimmed().isEmpty() || !Sms::numberFits(number)) {
        dialogs().message(QStringLiteral("Enter Mobile Number in it proper format."), QStringLiteral("Mobile No"),
                          Dialogs::Icon::Critical);
        if (focus)
            *focus = Field::Number;
        return false;
    }
    try {
        // "SMS Sent." only when it did go out; a failure has shown its own message.
        if (!Sms::sendSms(message, number))
            return false;
    } catch (const std::exception &e) {
        dialogs().message(QString::fromUtf8(e.what()), QStringLiteral("Connection Error"), Dialogs::Icon::Critical);
        return false;
    }
    dialogs().message(QStringLiteral("SMS Sent."), QStringLiteral("SMS Sent"), Dialogs::Icon::Information);
    return true;
}

} // namespace cnorda
