#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace cnorda {

// Text messages to mobile phones through the configured gateway: a phone
// running a gateway service on the local network (kind 1) or a network
// provider's web interface (kind 2); kind 0 switches messages off. The
// gateway settings are the shared values smsKind and smsS1..smsS4.
//
// Every call waits until the request has completed or failed. Failures are
// shown as messages; the caller's saved data are never touched.
namespace Sms {

// Sends one message through the configured gateway after checking the
// settings; the number is used as typed. True when it went out.
bool sendSms(const QString &message, const QString &phone);

// The automatic message to a customer: only a number that passes
// numberFits() gets it (kind 2 in the international form); the settings are
// not checked beforehand. accNo is the customer's account (not used for the
// request). True when it went out; false also when nothing was sent.
bool sendSmsTo(qint64 accNo, const QString &phone, const QString &message);

// Checks that the gateway of the given kind can be reached. Kind 1 sends its
// request with an empty number and message; kind 2 only contacts the API URL
// and sends no message. Any HTTP answer counts as reached. Failure messages
// are shown only when showErrors is set.
bool testSms(int kind, bool showErrors);

// Time limit of one request (default 20 s).
void setTimeoutMs(int ms);
int timeoutMs();

// --- request building ------------------------------------------------------

// The number rule of automatic messages: begins with "03" and has 11
// characters after trimming.
bool numberFits(const QString &phone);
// "92" followed by the last 10 characters of the trimmed number.
QString internationalForm(const QString &phone);
// A field value percent-encoded from its UTF-8 bytes (blank as "%20").
QByteArray encoded(const QString &value);

// Kind 1: the gateway address as stored + "/SendSMS?username=..&password=..
// &phone=..&message=..". The phone gateway takes its credentials only in the
// query string.
QString phoneGatewayUrl(const QString &address, const QString &user, const QString &password,
                           const QString &phone, const QString &message);
// Kind 2: the form body "api_token=..&api_secret=..&message=..&to=..&from=..".
QByteArray providerBody(const QString &token, const QString &secret, const QString &message,
                        const QString &to, const QString &from);
inline constexpr const char *kProviderContentType = "application/x-www-form-urlencoded";

} // namespace Sms
} // namespace cnorda
