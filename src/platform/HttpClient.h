#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;
class QNetworkRequest;

namespace cnorda {

// A small synchronous HTTP client: each call returns once the exchange has
// completed, failed or run out of time, while a local event loop keeps the
// program's events flowing. HTTPS URLs get Qt's normal certificate checks;
// a certificate error is a failure, never ignored.
//
// Nothing is logged: request URLs and bodies carry passwords and tokens.
class HttpClient
{
public:
    enum class Error {
        None,
        InvalidUrl,         // empty, malformed, no host, or a scheme other than http/https
        HostNotFound,
        ConnectionRefused,
        Timeout,
        HttpStatus,         // the server answered, but not with a 2xx status
        Other,
    };

    struct Result {
        bool ok = false;
        int status = 0;             // HTTP status of the answer (0 when none came)
        Error error = Error::Other;
        QString errorText;          // a readable description ("" when ok)
    };

    using Headers = QList<QPair<QByteArray, QByteArray>>;

    static constexpr int kDefaultTimeoutMs = 20000;

    explicit HttpClient(int timeoutMs = kDefaultTimeoutMs);
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // The whole exchange (look-up, connect, send, answer) must end within it.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    int timeout() const { return m_timeoutMs; }

    // POST with the given headers and body (an empty body is sent as such).
    Result post(const QUrl &url, const Headers &headers, const QByteArray &body);
    // HEAD request: a light check that the server can be reached.
    Result head(const QUrl &url);

    // True when the URL can be requested: valid, http or https, with a host.
    static bool isUsable(const QUrl &url);

private:
    enum class Verb { Post, Head };
    Result run(Verb verb, const QUrl &url, const Headers &headers, const QByteArray &body);

    std::unique_ptr<QNetworkAccessManager> m_manager;
    int m_timeoutMs;
};

} // namespace cnorda
