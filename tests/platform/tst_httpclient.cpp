/*
 * Posts to a small local server that sends back fixed bytes, and checks how HttpClient turns each
 * kind of answer into a Result. The server has no thread of its own: its handlers run from the
 * event loop that turns while post() waits, so a post() that blocked without one would get no
 * answer.
 */
#include "platform/HttpClient.h"

#include <QtTest>
#include <QTcpServer>
#include <QTcpSocket>

using namespace cnorda;
using Error = HttpClient::Error;
// Lets Error be used as a column type by addColumn() and QFETCH.
Q_DECLARE_METATYPE(HttpClient::Error)

namespace {

// A server on 127.0.0.1 that answers every request with the given bytes
// (or closes the connection when they are empty).
class RawServer : public QObject
{
public:
    explicit RawServer(const QByteArray &answer)
        : m_answer(answer)
    {
        // Port 0 lets the system pick a free port, which port() then reports.
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    m_seen += s->readAll();
                    // A request may arrive in pieces, so the answer waits for the blank line that
                    // ends the headers. A TLS handshake starts with 0x16 and need not contain that
                    // line, so it is answered at once.
                    if (!m_seen.contains("\r\n\r\n") && !m_seen.startsWith('\x16'))
                        return;
                    if (!m_answer.isEmpty())
                        s->write(m_answer);
                    // Closes only after the pending answer has been written.
                    s->disconnectFromHost();
                });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QByteArray m_answer;
    QByteArray m_seen;
};

} // namespace

class TstHttpClient : public QObject
{
    Q_OBJECT
private slots:
    void outcome_data();
    void outcome();
};

void TstHttpClient::outcome_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("status");
    QTest::addColumn<Error>("error");

    QTest::newRow("200") << "http" << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok") << true << 200
                         << Error::None;
    QTest::newRow("204") << "http" << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << true << 204 << Error::None;
    QTest::newRow("404") << "http" << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n") << false << 404
                         << Error::HttpStatus;
    QTest::newRow("closed without answer") << "http" << QByteArray() << false << 0 << Error::Other;
    // A server without TLS at an https address: a failure, never ignored.
    QTest::newRow("https to a plain server") << "https" << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n")
                                             << false << 0 << Error::Other;
}

void TstHttpClient::outcome()
{
    QFETCH(QString, scheme);
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);
    QFETCH(int, status);
    QFETCH(Error, error);
    RawServer server(answer);
    HttpClient client(5000);
    // Qt reads %20 as place marker 20, but the two arg() calls fill the lowest markers, %1 and %2,
    // so it survives as an encoded space. A third arg() would overwrite it.
    const QUrl url(QStringLiteral("%1://127.0.0.1:%2/send?user=u&password=Secret%2042").arg(scheme).arg(server.port()));
    const HttpClient::Result r = client.post(url, {}, "token=Secret42");
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.status, status);
    QCOMPARE(r.error, error);
    QCOMPARE(r.errorText.isEmpty(), ok);
    // The description is shown to the user: it never repeats the credentials.
    QVERIFY2(!r.errorText.contains("Secret"), qPrintable(r.errorText));
}

CNORDA_TEST_MAIN(TstHttpClient)
#include "tst_httpclient.moc"
