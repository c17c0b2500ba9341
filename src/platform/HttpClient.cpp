/*
 * Sends one HTTP request and blocks until its outcome is known, by running a local event loop
 * around Qt's asynchronous reply. Both public calls go through run(), which refuses an unusable
 * URL before any network work, then lets the reply's finished signal or a single-shot timer end
 * the wait. What is left on the reply is then sorted into one Result: timeout first, then the HTTP
 * status, then the transport error. Events other than user input are still handled during the
 * wait, so other program code can run before a call returns.
 */
#include "HttpClient.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

namespace cnorda {

namespace {

// Qt's own descriptions may quote the request URL, and the URL may carry
// credentials in its query: keep only the scheme and host of it.
QString withoutUrl(QString text, const QUrl &url)
{
    const QString site = url.scheme() + QStringLiteral("://") + url.host();
    const QString forms[] = {url.toString(QUrl::FullyEncoded), url.toString(), url.toDisplayString()};
    for (const QString &f : forms)
        if (!f.isEmpty())
            text.replace(f, site);
    const QString queries[] = {url.query(QUrl::FullyEncoded), url.query(QUrl::PrettyDecoded), url.query(QUrl::FullyDecoded)};
    for (const QString &q : queries)
        if (!q.isEmpty())
            text.replace(q, QString());
    return text;
}

} // namespace

HttpClient::HttpClient(int timeoutMs)
    : m_manager(std::make_unique<QNetworkAccessManager>()), m_timeoutMs(timeoutMs)
{
}

// Defined here, where QNetworkAccessManager is a complete type, as the unique_ptr needs that to
// delete it; the header only declares the class.
HttpClient::~HttpClient() = default;

bool HttpClient::isUsable(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

HttpClient::Result HttpClient::post(const QUrl &url, const Headers &headers, const QByteArray &body)
{
    return run(Verb::Post, url, headers, body);
}

HttpClient::Result HttpClient::head(const QUrl &url)
{
    return run(Verb::Head, url, {}, {});
}

HttpClient::Result HttpClient::run(Verb verb, const QUrl &url, const Headers &headers, const QByteArray &body)
{
    Result r;
    if (!isUsable(url)) {
        r.error = Error::InvalidUrl;
        r.errorText = QStringLiteral("The address is not a valid http or https URL");
        return r;
    }

    QNetworkRequest request(url);
    for (const auto &h : headers)
        request.setRawHeader(h.first, h.second);

    QNetworkReply *reply = verb == Verb::Head
        ? m_manager->head(request)
        // A custom POST with the body as given: Qt adds no content type of
        // its own and writes no warning about a missing one.
        : m_manager->sendCustomRequest(request, QByteArrayLiteral("POST"), body);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool timedOut = false;
    // abort() makes the reply emit finished, which quits the loop. The flag is set before it,
    // since the reply itself would report only a cancelled operation.
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished emits no further signal, so entering the loop would just
    // wait for the timer.
    if (!reply->isFinished()) {
        timer.start(m_timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    r.status = status.isValid() ? status.toInt() : 0;
    const QNetworkReply::NetworkError netError = reply->error();

    // Tested before the status: headers may have come in time and the body not, and such an
    // exchange still counts as a timeout.
    if (timedOut) {
        r.error = Error::Timeout;
        // A 404 arrives as status 404 with error 203 and ends as HttpStatus. A connection lost
        // after a 200 header has an error below 201, so it goes to the switch below and fails
        // although r.status stays 200; ok is what tells success.
        r.errorText = QStringLiteral("The server did not answer in time");
    } else if (r.status != 0 && (netError == QNetworkReply::NoError || netError >= QNetworkReply::ContentAccessDenied)) {
        // An answer came: its status decides (errors from 201 up are the
        // ones Qt derives from the HTTP status itself).
        if (r.status >= 200 && r.status < 300) {
            r.ok = true;
            r.error = Error::None;
        } else {
            r.error = Error::HttpStatus;
            const QString reason = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed();
            r.errorText = reason.isEmpty() ? QStringLiteral("Server answered %1").arg(r.status)
                                           : QStringLiteral("Server answered %1 %2").arg(r.status).arg(reason);
        }
    } else {
        switch (netError) {
        case QNetworkReply::HostNotFoundError:
            r.error = Error::HostNotFound;
            r.errorText = QStringLiteral("Host not found");
            break;
        case QNetworkReply::ConnectionRefusedError:
            r.error = Error::ConnectionRefused;
            r.errorText = QStringLiteral("Connection refused");
            break;
        case QNetworkReply::TimeoutError:
            r.error = Error::Timeout;
            r.errorText = QStringLiteral("The server did not answer in time");
            break;
        case QNetworkReply::ProtocolUnknownError:
            r.error = Error::InvalidUrl;
            r.errorText = QStringLiteral("The address is not a valid http or https URL");
            break;
        case QNetworkReply::NoError:
            // Finished without error and without a status: nothing to count as sent.
            r.error = Error::Other;
            r.errorText = QStringLiteral("The server gave no answer");
            break;
        default:
            r.error = Error::Other;
            r.errorText = withoutUrl(reply->errorString(), url);
            break;
        }
    }
    // Deleted later from the event loop, as Qt asks for replies; everything the Result needs has
    // been copied out by now.
    reply->deleteLater();
    return r;
}

} // namespace cnorda
