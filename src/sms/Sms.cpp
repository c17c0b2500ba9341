/*
 * Builds the requests for text messages from the live shared settings, sends them and turns a
 * failure into a dialog. sendSms() and sendSmsTo() differ in what they check first; both then go
 * through send(), which picks the form of the request by smsKind. testSms() makes its own requests
 * but uses the same failure messages. The shared slots change meaning with the kind: smsS1 is the
 * user or the sender, smsS2 the password, smsS3 the gateway address or the token and smsS4 the
 * provider's URL, so the kind and the slots have to change together.
 */
#include "Sms.h"

#include "core/Settings.h"

#include "platform/Dialogs.h"
#include "platform/HttpClient.h"

#include <QUrl>

namespace cnorda::Sms {

namespace {

// Read when a request creates its client, so a new limit counts from the next request on.
int g_timeoutMs = HttpClient::kDefaultTimeoutMs;

void fail(const QString &text, const QString &title)
{
    dialogs().message(text, title, Dialogs::Icon::Critical);
}

// The failure message of a request, chosen by the client's error.
void showFailure(int kind, const HttpClient::Result &r)
{
    switch (r.error) {
    case HttpClient::Error::InvalidUrl:
        if (kind == 1)
            fail(QStringLiteral("SMS settings not configured"), QStringLiteral("Settings?"));
        else if (kind == 2)
            fail(QStringLiteral("This option needs internet connection or SMS settings not configured properly"),
                 QStringLiteral("Settings?"));
        break;
    case HttpClient::Error::HostNotFound:
        fail(QStringLiteral("SMS needs internet connection. Your Computer is not connected to Internet. "
                            "Please check internet connection for SMS"),
             QStringLiteral("Internet???"));
        break;
    case HttpClient::Error::ConnectionRefused:
    case HttpClient::Error::Timeout:
        fail(QStringLiteral("Server or Mobile is not connected."), QStringLiteral("Server Error"));
        break;
    case HttpClient::Error::None:
    case HttpClient::Error::HttpStatus:
    case HttpClient::Error::Other:
        fail(r.errorText, QStringLiteral("SMS Error"));
        break;
    }
}

// Sends the request of the configured kind; kinds other than 1 and 2 send
// nothing and show nothing.
bool send(const QString &message, const QString &number)
{
    const SharedValues &s = Settings::live().shared;
    HttpClient client(g_timeoutMs);
    HttpClient::Result r;
    if (s.smsKind == 1) {
        r = client.post(QUrl(phoneGatewayUrl(s.smsS3, s.smsS1, s.smsS2, number, message)), {}, {});
    } else if (s.smsKind == 2) {
        r = client.post(QUrl(s.smsS4), {{"Content-Type", kProviderContentType}},
                        providerBody(s.smsS3, s.smsS2, message, number, s.smsS1));
    } else {
        // Kind 0 ends here without a message. The "0" texts that SmsSettings puts into the slots
        // for that kind are not empty, so the checks in sendSms() let them through.
        return false;
    }
    if (!r.ok)
        showFailure(s.smsKind, r);
    return r.ok;
}

} // namespace

void setTimeoutMs(int ms) { g_timeoutMs = ms; }
int timeoutMs() { return g_timeoutMs; }

bool numberFits(const QString &phone)
{
    // The prefix is tested on the untrimmed text and the length on the trimmed one: "03001234567"
    // with a blank after it passes, with a blank before it fails.
    return phone.startsWith(QLatin1String("03")) && phone.trimmed().size() == 11;
}

QString internationalForm(const QString &phone)
{
    // The leading 0 gives way to the country code: "03001234567" is cut to "3001234567" and
    // becomes "923001234567".
    return QStringLiteral("92") + phone.trimmed().right(10);
}

QByteArray encoded(const QString &value)
{
    // Separators are encoded as well, so a value cannot run into the next field: "a b&c" becomes
    // "a%20b%26c".
    return QUrl::toPercentEncoding(value);
}

QString phoneGatewayUrl(const QString &address, const QString &user, const QString &password,
                        const QString &phone, const QString &message)
{
    // The address goes in as stored, with nothing added or encoded. The encoded values are
    // temporaries that QLatin1String only points into; they last until this expression ends, so do
    // not keep such a view in a variable.
    return address + QStringLiteral("/SendSMS?username=") + QLatin1String(encoded(user))
        + QStringLiteral("&password=") + QLatin1String(encoded(password))
        + QStringLiteral("&phone=") + QLatin1String(encoded(phone))
        + QStringLiteral("&message=") + QLatin1String(encoded(message));
}

QByteArray providerBody(const QString &token, const QString &secret, const QString &message,
                        const QString &to, const QString &from)
{
    return "api_token=" + encoded(token) + "&api_secret=" + encoded(secret) + "&message=" + encoded(message)
        + "&to=" + encoded(to) + "&from=" + encoded(from);
}

// The message comes first here but last in sendSmsTo(). Both arguments are strings, so swapping
// them would still compile.
bool sendSms(const QString &message, const QString &phone)
{
    const SharedValues &s = Settings::live().shared;
    if (s.smsS1.trimmed().isEmpty()) {
        fail(QStringLiteral("User Name is not specified."), QStringLiteral("User Name"));
        return false;
    }
    if (s.smsS2.trimmed().isEmpty()) {
        fail(QStringLiteral("User password is not specified."), QStringLiteral("User Password"));
        return false;
    }
    if (s.smsS3.trimmed().isEmpty()) {
        fail(QStringLiteral("Enter API/Port."), QStringLiteral("API/Port"));
        return false;
    }
    if (s.smsKind == 2 && s.smsS4.trimmed().isEmpty()) {
        fail(QStringLiteral("Enter API URL."), QStringLiteral("API URL"));
        return false;
    }
    return send(message, phone);
}

bool sendSmsTo(qint64 accNo, const QString &phone, const QString &message)
{
    Q_UNUSED(accNo)
    if (!numberFits(phone))
        return false;
    const int kind = Settings::live().shared.smsKind;
    // numberFits() accepts blanks after the number, so they are cut off before kind 1 sends it as
    // it stands.
    const QString number = phone.trimmed();
    return send(message, kind == 2 ? internationalForm(number) : number);
}

bool testSms(int kind, bool showErrors)
{
    const SharedValues &s = Settings::live().shared;
    HttpClient client(g_timeoutMs);
    HttpClient::Result r;
    if (kind == 1)
        r = client.post(QUrl(phoneGatewayUrl(s.smsS3, s.smsS1, s.smsS2, QString(), QString())), {}, {});
    else if (kind == 2)
        // Only the connection is checked: a test must not send a (paid)
        // message to a number nobody chose.
        r = client.head(QUrl(s.smsS4));
    else
        return false;
    // Any answer of the server means it was reached.
    if (r.ok || r.error == HttpClient::Error::HttpStatus)
        return true;
    if (showErrors) {
        // A refused connection shows the client's own text here, while send() leaves it to
        // showFailure() and its fixed wording.
        if (r.error == HttpClient::Error::ConnectionRefused)
            fail(r.errorText, QStringLiteral("SMS Error"));
        else
            showFailure(kind, r);
    }
    return false;
}

} // namespace cnorda::Sms
