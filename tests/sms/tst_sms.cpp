/*
 * Checks SMS sending, the sealing of SMS secrets and the SMS settings screen by driving the real
 * code against a loopback HTTP server and a test database. The code under test reads the chosen
 * kind and its four values from Settings::live().shared, so a test fills those first, directly or
 * through the settings code, and then looks at the recorded requests, the dialogs shown and the
 * Info rows 14 to 21. The shared values and the SMS timeout outlive a test, which is why init()
 * resets both before the next one. A slot ending in _data supplies the rows for the slot it is
 * named after.
 */
#include "core/Info.h"
#include "core/SecretBox.h"
#include "core/Settings.h"
#include "platform/HttpClient.h"
#include "support/ScriptedDialogs.h"
#include "sms/SmsSettingsScreen.h"
#include "sms/Sms.h"
#include "sms/SmsSettings.h"
#include "sms/SmsSettingsControls.h"
#include "sms/SmsSettingsScreen.h"
#include "support/TestDb.h"

#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/stat.h>

using namespace cnorda;
using cnorda::test::TestDb;
using Col = Info::Col;
using Field = SmsSettings::Field;

namespace {

// A gateway on 127.0.0.1: records each request's raw bytes and answers with
// the chosen status line, or never answers at all.
class Gateway : public QObject
{
public:
    // One complete request. The head keeps the line end of its last header line, so requestLine()
    // finds a "\r\n" even when no header follows.
    struct Request {
        QByteArray head;   // request line and header lines, as received
        QByteArray body;
        QByteArray requestLine() const { return head.left(head.indexOf("\r\n")); }
        // Finds the first header of that name, whatever its case. Splitting at '\n' leaves a '\r'
        // on each line, which trimmed() removes. A missing header gives an empty array, which
        // read() turns into a body length of 0.
        QByteArray header(const QByteArray &name) const
        {
            for (const QByteArray &line : head.split('\n')) {
                const int colon = line.indexOf(':');
                if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
                    return line.mid(colon + 1).trimmed();
            }
            return QByteArray();
        }
    };

    // What follows "HTTP/1.1 " in the answer, code and reason together. It is read when a request
    // completes, so set it before sending.
    QByteArray status = "200 OK";
    // When true the request is still recorded but the connection stays open without an answer, so
    // the sender has to run into its own timeout.
    bool silent = false;
    QList<Request> requests;

    Gateway()
    {
        // Port 0 lets the system pick a free port, so several gateways can exist without clashing;
        // base() reports the one chosen.
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // drained. The gateway lives on the test's own thread and gets these signals only
            // while the code under test runs an event loop.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // The socket becomes a child of the gateway and is deleted with it.
                s->setParent(this);
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            }
        });
    }
    // Ends without a slash, so callers can append a path such as "/api/send".
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

private:
    // Collects bytes until one whole request is there. TCP may deliver it in pieces, so this runs
    // once per piece and returns early until the blank line and then the full body have arrived.
    void read(QTcpSocket *s)
    {
        QByteArray &buf = m_buffers[s];
        buf += s->readAll();
        const int end = buf.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        Request r;
        r.head = buf.left(end + 2);
        const int length = r.header("Content-Length").toInt();
        // The body starts 4 bytes after the blank line's position. With the blank line found at
        // 100 and Content-Length 5, the request is complete from 109 bytes on.
        if (buf.size() < end + 4 + length)
            return;
        r.body = buf.mid(end + 4, length);
        // Emptied so that a later readyRead cannot record the same request twice.
        buf.clear();
        requests.append(r);
        if (silent)
            return;
        // Content-Length 0 ends the answer right after its headers, and "Connection: close" tells
        // the client not to reuse the connection. disconnectFromHost() still sends what is waiting
        // to be written before it closes.
        s->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        s->flush();
        s->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// A port on 127.0.0.1 where nobody listens.
QString closedPortUrl()
{
    // Listening first gets a port number that was free a moment ago. Once it is closed, connecting
    // there is refused at once instead of waiting for a timeout. This counts on no other process
    // taking the port in between.
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    const quint16 port = s.serverPort();
    s.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Changes only the live values in memory, not the database. For kind 1 the values are user name,
// password and base address, with s4 unused; for kind 2 they are brand name, password, API text
// and API URL.
void setGateway(int kind, const QString &s1, const QString &s2, const QString &s3, const QString &s4 = QString())
{
    SharedValues &s = Settings::live().shared;
    s.smsKind = kind;
    s.smsS1 = s1;
    s.smsS2 = s2;
    s.smsS3 = s3;
    s.smsS4 = s4;
}

// Kind 1 at the gateway's address, kind 2 with the API URL under it.
void setGatewayAt(int kind, const QString &base)
{
    // The values hold a space, '&', '+', '/' and '=' on purpose: unescaped, they would break the
    // query string or the form body.
    if (kind == 1)
        setGateway(1, "ali k", "p&ss", base);
    else
        setGateway(2, "CNorda Shop", "sec ret", "tok+en/=", base + "/api/send");
}

// Flattens the dialogs shown to "title | text" lines. Comparing the whole list also catches an
// extra dialog, and an empty list means that none appeared.
QStringList texts(const ScriptedDialogs &d)
{
    QStringList out;
    for (const auto &s : d.shown())
        out << s.title + " | " + s.text;
    return out;
}

} // namespace

class TstSms : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void requestOnTheWire_data();
    void requestOnTheWire();
    void numberRule_data();
    void numberRule();
    void kindZeroSendsNothing();
    void sendSmsRefusesMissingSettings_data();
    void sendSmsRefusesMissingSettings();
    void failureMessages_data();
    void failureMessages();
    void connectionTest_data();
    void connectionTest();

    void secretRoundTrip_data();
    void secretRoundTrip();
    void secretThatCannotBeOpened_data();
    void secretThatCannotBeOpened();
    void keyFileIsPrivate();
    void plainSecretsSealedAtLoad();

    void saveRefusals_data();
    void saveRefusals();
    void saveStoresRowsAndSharedValues_data();
    void saveStoresRowsAndSharedValues();
    void openingSelectsStoredKind_data();
    void openingSelectsStoredKind();
    void testSend_data();
    void testSend();
    void screenShowsStoredSettings();
    void screenSavesTheChosenKind_data();
    void screenSavesTheChosenKind();
};

void TstSms::init()
{
    // failureMessages() and connectionTest() shorten this timeout. Without the reset, tests that
    // run after them would inherit it.
    Sms::setTimeoutMs(HttpClient::kDefaultTimeoutMs);
    setGateway(0, "0", "0", "0", "0");
}

// --- requests ------------------------------------------------------------------

void TstSms::requestOnTheWire_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("automatic");   // sendSmsTo instead of sendSms
    QTest::addColumn<QString>("phone");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("requestLine");
    QTest::addColumn<QByteArray>("body");

    const QString paid = QString::fromUtf8("Paid 5,000 & thanks \u00fc");
    QTest::newRow("phone gateway, typed number")
        << 1 << false << "03001234567" << paid
        << QByteArray("POST /SendSMS?username=ali%20k&password=p%26ss&phone=03001234567"
                      "&message=Paid%205%2C000%20%26%20thanks%20%C3%BC HTTP/1.1")
        << QByteArray();
    // The blank after the number is dropped before sending, and kind 1 gets the number as
    // 03001234567, not in the 92 form.
    QTest::newRow("phone gateway, automatic keeps the national form")
        << 1 << true << "03001234567 " << "Bal 10"
        << QByteArray("POST /SendSMS?username=ali%20k&password=p%26ss&phone=03001234567&message=Bal%2010 HTTP/1.1")
        << QByteArray();
    // sendSms() passes a typed number on as it is, even to the provider; only the automatic path
    // in the next row rewrites it.
    QTest::newRow("provider, typed number unchanged")
        << 2 << false << "03001234567" << paid
        << QByteArray("POST /api/send HTTP/1.1")
        << QByteArray("api_token=tok%2Ben%2F%3D&api_secret=sec%20ret"
                      "&message=Paid%205%2C000%20%26%20thanks%20%C3%BC&to=03001234567&from=CNorda%20Shop");
    // The leading 0 is replaced by 92, so 03001234567 goes out as 923001234567.
    QTest::newRow("provider, automatic in the 92 form")
        << 2 << true << "03001234567" << QString::fromUtf8("شکریہ 100%")
        << QByteArray("POST /api/send HTTP/1.1")
        << QByteArray("api_token=tok%2Ben%2F%3D&api_secret=sec%20ret"
                      "&message=%D8%B4%DA%A9%D8%B1%DB%8C%DB%81%20100%25&to=923001234567&from=CNorda%20Shop");
}

void TstSms::requestOnTheWire()
{
    QFETCH(int, kind);
    QFETCH(bool, automatic);
    QFETCH(QString, phone);
    QFETCH(QString, message);
    QFETCH(QByteArray, requestLine);
    QFETCH(QByteArray, body);
    ScriptedDialogs d;
    Gateway g;
    setGatewayAt(kind, g.base());

    // The two functions take the number and the message in opposite order. Both are strings, so
    // the compiler would not notice a swap.
    const bool sent = automatic ? Sms::sendSmsTo(12, phone, message) : Sms::sendSms(message, phone);

    QVERIFY(sent);
    QCOMPARE(texts(d), QStringList());
    QCOMPARE(g.requests.size(), 1);
    const Gateway::Request &r = g.requests.first();
    // The whole line is compared, so the method, the path, the order of the parameters and their
    // escaping all count.
    QCOMPARE(r.requestLine(), requestLine);
    QCOMPARE(r.body, body);
    // Kind 1 carries no content type of its own; kind 2 declares the form.
    QCOMPARE(r.header("Content-Type"), kind == 2 ? QByteArray("application/x-www-form-urlencoded") : QByteArray());
}

void TstSms::numberRule_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("fits");
    QTest::newRow("national form") << "03001234567" << true;
    // Blanks at the end are not counted: these 13 characters still hold a valid 11-character
    // number. The "blank before" row shows that a leading blank is not forgiven.
    QTest::newRow("blank after") << "03001234567  " << true;
    QTest::newRow("10 characters") << "0300123456" << false;
    QTest::newRow("12 characters") << "030012345678" << false;
    QTest::newRow("international with plus") << "+923001234567" << false;
    QTest::newRow("blank before") << " 03001234567" << false;
    // The right length alone is not enough; the number must also begin with 03.
    QTest::newRow("11 characters not 03") << "04001234567" << false;
    QTest::newRow("empty") << "" << false;
}

void TstSms::numberRule()
{
    QFETCH(QString, phone);
    QFETCH(bool, fits);
    QCOMPARE(Sms::numberFits(phone), fits);
    // The automatic message follows the same rule for both kinds. A number that does not fit makes
    // sendSmsTo() return false quietly, with no request and no dialog. A fresh gateway per kind
    // starts the count at zero again.
    for (int kind : {1, 2}) {
        ScriptedDialogs d;
        Gateway g;
        setGatewayAt(kind, g.base());
        QCOMPARE(Sms::sendSmsTo(1, phone, "x"), fits);
        QCOMPARE(g.requests.size(), fits ? 1 : 0);
        QCOMPARE(texts(d), QStringList());
    }
}

void TstSms::kindZeroSendsNothing()
{
    ScriptedDialogs d;
    Gateway g;
    // The four values "0" pass the checks of sendSms; nothing goes out.
    setGateway(0, "0", "0", "0", "0");
    QVERIFY(!Sms::sendSms("x", "03001234567"));
    QVERIFY(!Sms::sendSmsTo(1, "03001234567", "x"));
    // Kind 0 stays quiet here although the second argument asks for errors to be shown; the dialog
    // check at the end covers this call too.
    QVERIFY(!Sms::testSms(0, true));
    // Even with a reachable gateway left in the values.
    setGateway(0, "u", "p", g.base(), g.base());
    QVERIFY(!Sms::sendSmsTo(1, "03001234567", "x"));
    QCOMPARE(g.requests.size(), 0);
    QCOMPARE(texts(d), QStringList());
}

void TstSms::sendSmsRefusesMissingSettings_data()
{
    QTest::addColumn<int>("kind");
    // The values are smsS1 to smsS4 in order. "@" stands for the gateway's address, which is not
    // known until the test itself has opened a port.
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user name") << 1 << QStringList{" ", "p", "@", ""} << "User Name | User Name is not specified.";
    QTest::newRow("password") << 2 << QStringList{"u", "  ", "@", "@"}
                              << "User Password | User password is not specified.";
    // The address is looked for in a different place per kind: kind 1 needs the third value, kind
    // 2 the fourth. Here both are empty, yet only the kind 1 message may appear.
    QTest::newRow("address") << 1 << QStringList{"u", "p", "", ""} << "API/Port | Enter API/Port.";
    QTest::newRow("API URL") << 2 << QStringList{"u", "p", "t", " "} << "API URL | Enter API URL.";
}

void TstSms::sendSmsRefusesMissingSettings()
{
    QFETCH(int, kind);
    QFETCH(QStringList, values);
    QFETCH(QString, shown);
    ScriptedDialogs d;
    Gateway g;
    // Has to come before setGateway(), or the literal "@" would be taken for the address.
    values.replaceInStrings("@", g.base());
    setGateway(kind, values[0], values[1], values[2], values[3]);
    QVERIFY(!Sms::sendSms("x", "03001234567"));
    QCOMPARE(texts(d), QStringList{shown});
    QCOMPARE(d.last().icon, Dialogs::Icon::Critical);
    // In the user name and password rows the address is reachable, so a count of zero shows that
    // the check stopped the message and not a failed connection.
    QCOMPARE(g.requests.size(), 0);
}

void TstSms::failureMessages_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("where");   // "refused", "silent", "500", or an address
    QTest::addColumn<QString>("shown");

    const QString notConnected = "Server Error | Server or Mobile is not connected.";
    QTest::newRow("phone: refused") << 1 << "refused" << notConnected;
    QTest::newRow("provider: refused") << 2 << "refused" << notConnected;
    // A timeout is reported with the same text as a refused connection.
    QTest::newRow("provider: no answer in time") << 2 << "silent" << notConnected;
    QTest::newRow("phone: unknown scheme") << 1 << "ftp://127.0.0.1" << "Settings? | SMS settings not configured";
    QTest::newRow("provider: empty URL") << 2 << ""
        << "Settings? | This option needs internet connection or SMS settings not configured properly";
    // The top-level name "invalid" is reserved and does not resolve, so this row fails at the host
    // lookup and gets its own message.
    QTest::newRow("provider: unknown host") << 2 << "http://sms-gateway.invalid"
        << "Internet??? | SMS needs internet connection. Your Computer is not connected to Internet. "
           "Please check internet connection for SMS";
    QTest::newRow("phone: 500 answer") << 1 << "500" << "SMS Error | Server answered 500 Internal Server Error";
    QTest::newRow("provider: 401 answer") << 2 << "401" << "SMS Error | Server answered 401 Unauthorized";
}

void TstSms::failureMessages()
{
    QFETCH(int, kind);
    QFETCH(QString, where);
    QFETCH(QString, shown);
    ScriptedDialogs d;
    Gateway g;
    QString base = where;
    // The "refused" rows keep the default timeout from init(), since a refusal ends the attempt at
    // once.
    if (where == "refused")
        base = closedPortUrl();
    else if (where == "silent" || where.toInt() > 0) {
        // Reached by "silent" and by the numeric rows: toInt() gives 500 for "500" but 0 for an
        // address, which goes to the last branch. For "silent" the status set below is never sent.
        base = g.base();
        g.silent = where == "silent";
        g.status = where == "500" ? "500 Internal Server Error" : "401 Unauthorized";
        Sms::setTimeoutMs(500);   // bounds the silent gateway (and a slow resolver)
    } else {
        // The address rows get more time than the silent gateway, so that a host lookup can fail
        // by itself before the timeout cuts it off and changes the message.
        Sms::setTimeoutMs(3000);
    }
    // An empty base stays empty for kind 2 too. Appending "/api" to it would test a malformed URL
    // instead of a missing one.
    if (kind == 1)
        setGateway(1, "u", "p", base);
    else
        setGateway(2, "b", "p", "t", base.isEmpty() ? base : base + "/api");

    // The automatic message does not check the settings first.
    QVERIFY(!Sms::sendSmsTo(1, "03001234567", "x"));
    QCOMPARE(texts(d), QStringList{shown});
    QCOMPARE(d.last().icon, Dialogs::Icon::Critical);
}

void TstSms::connectionTest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("showErrors");
    QTest::addColumn<bool>("reached");
    // An empty request line means that no request may reach the gateway.
    QTest::addColumn<QByteArray>("requestLine");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("phone gateway: empty number and message")
        << 1 << "200" << true << true
        << QByteArray("POST /SendSMS?username=u&password=p&phone=&message= HTTP/1.1") << QStringList();
    // Here an error status still counts as reached, while sendSmsTo() reports a 500 or 401 answer
    // as a failure. The test asks only whether something answers.
    QTest::newRow("phone gateway: any answer means reached")
        << 1 << "400" << true << true
        << QByteArray("POST /SendSMS?username=u&password=p&phone=&message= HTTP/1.1") << QStringList();
    // The provider is contacted with HEAD, which carries no form and so no message. Even a 405
    // answer to it proves that the server is there.
    QTest::newRow("provider: contacted, no message sent")
        << 2 << "405" << true << true << QByteArray("HEAD /api HTTP/1.1") << QStringList();
    // A refused provider gets the text "Connection refused" here, not the "Server Error" dialog
    // that a refused message shows.
    QTest::newRow("provider: refused shows its own description")
        << 2 << "refused" << true << false << QByteArray() << QStringList{"SMS Error | Connection refused"};
    QTest::newRow("phone gateway: refused, quiet") << 1 << "refused" << false << false << QByteArray() << QStringList();
    QTest::newRow("provider: empty URL")
        << 2 << "" << true << false << QByteArray()
        << QStringList{"Settings? | This option needs internet connection or SMS settings not configured properly"};
    // The request does arrive and is recorded, but without an answer the gateway does not count as
    // reached.
    QTest::newRow("phone gateway: no answer in time")
        << 1 << "silent" << true << false << QByteArray("POST /SendSMS?username=u&password=p&phone=&message= HTTP/1.1")
        << QStringList{"Server Error | Server or Mobile is not connected."};
}

void TstSms::connectionTest()
{
    QFETCH(int, kind);
    QFETCH(QString, where);
    QFETCH(bool, showErrors);
    QFETCH(bool, reached);
    QFETCH(QByteArray, requestLine);
    QFETCH(QStringList, shown);
    ScriptedDialogs d;
    Gateway g;
    QString base = where == "refused" ? closedPortUrl() : where.isEmpty() ? QString() : g.base();
    g.silent = where == "silent";
    // Gives "405 Status" for "405". In the "silent", "refused" and empty rows the result is not a
    // real status line, but there the gateway sends no answer.
    g.status = where.toLatin1() + " Status";
    Sms::setTimeoutMs(500);
    if (kind == 1)
        setGateway(1, "u", "p", base);
    else
        setGateway(2, "b", "p", "t", base.isEmpty() ? base : base + "/api");

    QCOMPARE(Sms::testSms(kind, showErrors), reached);
    QCOMPARE(texts(d), shown);
    if (requestLine.isEmpty()) {
        QCOMPARE(g.requests.size(), 0);
    } else {
        QCOMPARE(g.requests.size(), 1);
        QCOMPARE(g.requests.first().requestLine(), requestLine);
        // Empty for both kinds: kind 1 puts its parameters into the URL even though it uses POST,
        // and HEAD has no body.
        QCOMPARE(g.requests.first().body, QByteArray());
    }
}

// --- stored secrets ------------------------------------------------------------

void TstSms::secretRoundTrip_data()
{
    QTest::addColumn<QString>("plain");
    QTest::newRow("ascii") << "s3cret&key";
    QTest::newRow("non-ascii") << QString::fromUtf8("پاس ورڈ ü");
    // The prefix is "enc1:" with the colon. A password that merely starts with "enc1" must still
    // be read as plain text.
    QTest::newRow("begins like the prefix") << "enc1 pass";
}

void TstSms::secretRoundTrip()
{
    QFETCH(QString, plain);
    // The key file lies in the folder of the test database, so this object has to exist before
    // anything is sealed.
    TestDb t;
    const auto a = SecretBox::protect(plain);
    const auto b = SecretBox::protect(plain);
    QVERIFY(a && b);
    QVERIFY(a->startsWith("enc1:"));
    QVERIFY(!a->contains(plain));
    QVERIFY(*a != *b);   // a fresh nonce for every value
    QVERIFY(SecretBox::isProtected(*a));
    // Starts as the opposite of the expected result, so the check below also proves that
    // unprotect() sets it.
    bool ok = false;
    QCOMPARE(SecretBox::unprotect(*a, &ok), plain);
    QVERIFY(ok);
    QCOMPARE(SecretBox::unprotect(*b), plain);
    // An old plain value reads as it is.
    QCOMPARE(SecretBox::unprotect(plain, &ok), plain);
    QVERIFY(ok);
}

void TstSms::secretThatCannotBeOpened_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("altered text") << "alter";
    QTest::newRow("cut short") << "cut";
    QTest::newRow("not base64") << "garbage";
    QTest::newRow("another key") << "newkey";
    QTest::newRow("key file gone") << "nokey";
}

void TstSms::secretThatCannotBeOpened()
{
    QFETCH(QString, change);
    TestDb t;
    QString stored = *SecretBox::protect("token-123");
    if (change == "alter") {
        // mid(5) skips the five characters of "enc1:" so that only the base64 part is decoded.
        // Flipping a single bit must be enough for the value to be refused instead of opening to a
        // wrong text.
        QByteArray raw = QByteArray::fromBase64(stored.mid(5).toLatin1());
        raw[14] = char(raw[14] ^ 0x01);
        stored = "enc1:" + QString::fromLatin1(raw.toBase64());
    } else if (change == "cut") {
        // Leaves the prefix and 15 base64 characters, which decode to at most 11 bytes.
        stored = stored.left(20);
    } else if (change == "garbage") {
        stored = "enc1:***";
    } else {
        // Both key cases begin by removing the key. For "newkey" the next protect() then makes a
        // different one; for "nokey" the file stays away.
        QVERIFY(QFile::remove(SecretBox::keyFile()));
        if (change == "newkey")
            QVERIFY(SecretBox::protect("other").has_value());
    }
    bool ok = true;
    QCOMPARE(SecretBox::unprotect(stored, &ok), QString());
    QVERIFY(!ok);
    // Reading never makes a key.
    QCOMPARE(QFile::exists(SecretBox::keyFile()), change != "nokey");
}

void TstSms::keyFileIsPrivate()
{
    TestDb t;
    QVERIFY(!QFile::exists(SecretBox::keyFile()));
    // An empty text comes back as an empty value, not as a failure, and leaves no key file behind.
    QCOMPARE(*SecretBox::protect(""), QString());   // nothing to seal, no key needed
    QVERIFY(!QFile::exists(SecretBox::keyFile()));
    const QString sealed = *SecretBox::protect("x");
    QFileInfo key(SecretBox::keyFile());
    QCOMPARE(key.absolutePath(), QFileInfo(t.file()).absolutePath());
    QCOMPARE(key.fileName(), QStringLiteral("sms.key"));
    QCOMPARE(key.size(), 32);
    // The mode is read with stat() to compare the exact permission bits; masking with 0777 drops
    // the file type. 0600 means that only the owner may read and write.
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(key.filePath()).constData(), &st), 0);
    QCOMPARE(st.st_mode & 0777, mode_t(0600));
    // The same key serves the next value.
    QCOMPARE(SecretBox::unprotect(*SecretBox::protect("y")), QStringLiteral("y"));
    // Opening the first value after a second one was sealed shows that the later protect() did not
    // replace the key, which would have made older values unreadable.
    QCOMPARE(SecretBox::unprotect(sealed), QStringLiteral("x"));
}

void TstSms::plainSecretsSealedAtLoad()
{
    TestDb t;
    // A new database holds the placeholder "0": nothing to seal, no key made.
    Settings::loadShared(t.db());
    QCOMPARE(Info::text(t.db(), 19, Col::Vallu4), QStringLiteral("0"));
    QVERIFY(!QFile::exists(SecretBox::keyFile()));

    // Row 14 holds the kind, 15 to 17 the phone gateway's user name, password and address, and 18
    // to 21 the provider's brand name, password, API text and API URL. The secrets are rows 16, 19
    // and 20.
    Info::set(t.db(), 14, Col::Vallu4, "2");
    Info::set(t.db(), 16, Col::Vallu4, "phonepass");
    Info::set(t.db(), 18, Col::Vallu4, "Shop");
    Info::set(t.db(), 19, Col::Vallu4, "provpass");
    Info::set(t.db(), 20, Col::Vallu4, "tok en");
    Info::set(t.db(), 21, Col::Vallu4, "https://api.example.invalid/send");

    // One call does two things: it returns the values in clear text and rewrites the plain secret
    // rows in sealed form.
    const SharedValues s = Settings::loadShared(t.db());
    QCOMPARE(s.smsKind, 2);
    QCOMPARE(s.smsS1, QStringLiteral("Shop"));
    QCOMPARE(s.smsS2, QStringLiteral("provpass"));
    QCOMPARE(s.smsS3, QStringLiteral("tok en"));
    QCOMPARE(s.smsS4, QStringLiteral("https://api.example.invalid/send"));
    // Every secret row is sealed now, the other kind's too.
    const QStringList plain{"phonepass", "provpass", "tok en"};
    const int rows[] = {16, 19, 20};
    for (int i = 0; i < 3; ++i) {
        const QString stored = Info::text(t.db(), rows[i], Col::Vallu4);
        QVERIFY2(SecretBox::isProtected(stored), qPrintable(stored));
        QCOMPARE(SecretBox::unprotect(stored), plain[i]);
    }
    // The next load reads the sealed values.
    QCOMPARE(Settings::loadShared(t.db()).smsS3, QStringLiteral("tok en"));
    // A value that cannot be opened gives an empty secret.
    Info::set(t.db(), 19, Col::Vallu4, "enc1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA");
    QCOMPARE(Settings::loadShared(t.db()).smsS2, QString());
}

// --- settings screen logic -------------------------------------------------------

using Boxes = SmsSettings::Boxes;
// Makes the type usable in a QTest data column, where it is stored in a variant.
Q_DECLARE_METATYPE(Boxes)
Q_DECLARE_METATYPE(Field)

static Boxes fullBoxes()
{
    // Filled by position: user name, password and address, then brand name, provider password, API
    // text and API URL. The blanks around each value show that save() trims the ends only: " pw 1
    // " is stored as "pw 1".
    return Boxes{" ali ", " pw 1 ", " http://192.168.1.5:8080 ", " Shop ", " secret ", " tok ", " https://x.invalid/api "};
}

void TstSms::saveRefusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Field>("focus");
    // Gives the full set with one box blanked, so a refusal can only come from that box. Two
    // blanks instead of nothing show that blank text counts as missing.
    auto without = [](QString Boxes::*member) {
        Boxes b = fullBoxes();
        b.*member = "  ";
        return b;
    };
    QTest::newRow("user name") << 1 << without(&Boxes::userName) << "User Name | Enter User Name please."
                               << Field::UserName;
    QTest::newRow("phone password") << 1 << without(&Boxes::password) << "User Password | Enter User Password please."
                                    << Field::Password;
    QTest::newRow("IP address") << 1 << without(&Boxes::ipAddress) << "API/ Port | Enter Mobile API/Port please."
                                << Field::IpAddress;
    QTest::newRow("brand name") << 2 << without(&Boxes::brandName) << "Brand Name | Enter Brand Name please."
                                << Field::BrandName;
    QTest::newRow("provider password") << 2 << without(&Boxes::providerPassword)
                                       << "User Password | Enter User Password please." << Field::ProviderPassword;
    QTest::newRow("API text") << 2 << without(&Boxes::apiText) << "API Text | Enter Mobile API text please."
                              << Field::ApiText;
}

void TstSms::saveRefusals()
{
    QFETCH(int, kind);
    QFETCH(Boxes, boxes);
    QFETCH(QString, shown);
    QFETCH(Field, focus);
    TestDb t;
    ScriptedDialogs d;
    // A known value to compare with afterwards: a refused save must leave both row 14 and the live
    // kind as they were.
    Info::set(t.db(), 14, Col::Vallu4, "0");
    SmsSettings logic(t.db());
    Field got = Field::None;
    QVERIFY(!logic.save(kind, boxes, &got));
    QCOMPARE(texts(d), QStringList{shown});
    QCOMPARE(d.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(got, focus);
    QCOMPARE(Info::text(t.db(), 14, Col::Vallu4), QStringLiteral("0"));
    QCOMPARE(Settings::live().shared.smsKind, 0);
}

void TstSms::saveStoresRowsAndSharedValues_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QStringList>("rows");     // rows 14..21 afterwards, "*x" = sealed x
    QTest::addColumn<QStringList>("shared");   // smsS1..smsS4 afterwards

    // Only the chosen kind's rows change; the provider's rows 18 to 21 keep their old contents.
    // Kind 1 has no fourth value, so smsS4 stays "keep".
    QTest::newRow("phone gateway")
        << 1 << fullBoxes()
        << QStringList{"1", "ali", "*pw 1", "http://192.168.1.5:8080", "oldbrand", "*oldsec", "*oldtok", "oldurl"}
        << QStringList{"ali", "pw 1", "http://192.168.1.5:8080", "keep"};
    Boxes noUrl = fullBoxes();
    // Unlike the other provider boxes the API URL may be blank. It is then stored as an empty
    // text, and the old one is not kept.
    noUrl.apiUrl = " ";
    QTest::newRow("provider, API URL may be empty")
        << 2 << noUrl << QStringList{"2", "old", "*oldpw", "oldip", "Shop", "*secret", "*tok", ""}
        << QStringList{"Shop", "secret", "tok", ""};
    // Blocking writes row 14 alone and ignores the filled boxes, so the stored logins survive. The
    // live values all become "0".
    QTest::newRow("block") << 0 << fullBoxes() << QStringList{"0", "old", "*oldpw", "oldip", "oldbrand", "*oldsec",
                                                              "*oldtok", "oldurl"}
                           << QStringList{"0", "0", "0", "0"};
}

void TstSms::saveStoresRowsAndSharedValues()
{
    QFETCH(int, kind);
    QFETCH(Boxes, boxes);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, shared);
    TestDb t;
    ScriptedDialogs d;
    // Kind 9 here and kind 5 in the live values below match no row of this test, so a save that
    // failed to write either one would be noticed.
    const QStringList before{"9", "old", "oldpw", "oldip", "oldbrand", "oldsec", "oldtok", "oldurl"};
    for (int i = 0; i < 8; ++i) {
        // Positions 2, 5 and 6 are rows 16, 19 and 20, the three that hold secrets.
        const bool secret = i == 2 || i == 5 || i == 6;
        Info::set(t.db(), 14 + i, Col::Vallu4, secret ? *SecretBox::protect(before[i]) : before[i]);
    }
    setGateway(5, "keep", "keep", "keep", "keep");
    SmsSettings logic(t.db());
    QVERIFY(logic.save(kind, boxes));
    QCOMPARE(texts(d), QStringList{"Saved | API information Saved"});
    QCOMPARE(d.last().icon, Dialogs::Icon::Information);
    for (int i = 0; i < 8; ++i) {
        const QString stored = Info::text(t.db(), 14 + i, Col::Vallu4);
        if (rows[i].startsWith('*')) {
            QVERIFY2(SecretBox::isProtected(stored), qPrintable(stored));
            QCOMPARE(SecretBox::unprotect(stored), rows[i].mid(1));
        } else {
            QCOMPARE(stored, rows[i]);
        }
    }
    const SharedValues &s = Settings::live().shared;
    QCOMPARE(s.smsKind, kind);
    QCOMPARE((QStringList{s.smsS1, s.smsS2, s.smsS3, s.smsS4}), shared);
}

void TstSms::openingSelectsStoredKind_data()
{
    QTest::addColumn<QString>("row14");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("shared");
    QTest::newRow("phone gateway") << "1" << 1 << QStringList{"ali", "pw", "http://10.0.0.2:9090", "before"};
    QTest::newRow("provider") << "2" << 2 << QStringList{"Shop", "sec", "tok", "https://x.invalid/api"};
    // An unknown or empty kind is treated as 0, and open() also writes that 0 back to row 14.
    QTest::newRow("anything else blocks") << "7" << 0 << QStringList{"0", "0", "0", "0"};
    QTest::newRow("empty blocks") << "" << 0 << QStringList{"0", "0", "0", "0"};
}

void TstSms::openingSelectsStoredKind()
{
    QFETCH(QString, row14);
    QFETCH(int, kind);
    QFETCH(QStringList, shared);
    TestDb t;
    Info::set(t.db(), 14, Col::Vallu4, row14);
    Info::set(t.db(), 15, Col::Vallu4, "ali");
    Info::set(t.db(), 16, Col::Vallu4, *SecretBox::protect("pw"));
    Info::set(t.db(), 17, Col::Vallu4, "http://10.0.0.2:9090");
    Info::set(t.db(), 18, Col::Vallu4, "Shop");
    Info::set(t.db(), 19, Col::Vallu4, *SecretBox::protect("sec"));
    Info::set(t.db(), 20, Col::Vallu4, *SecretBox::protect("tok"));
    Info::set(t.db(), 21, Col::Vallu4, "https://x.invalid/api");
    setGateway(9, "before", "before", "before", "before");

    SmsSettings logic(t.db());
    const Boxes b = logic.storedBoxes();
    QCOMPARE(b.password, QStringLiteral("pw"));
    QCOMPARE(b.apiText, QStringLiteral("tok"));
    // open() not only reports the kind: it also normalises row 14 and copies that kind's boxes
    // into the live values, as the checks below show.
    QCOMPARE(logic.open(b), kind);
    QCOMPARE(Info::text(t.db(), 14, Col::Vallu4), QString::number(kind));
    const SharedValues &s = Settings::live().shared;
    QCOMPARE(s.smsKind, kind);
    QCOMPARE((QStringList{s.smsS1, s.smsS2, s.smsS3, s.smsS4}), shared);
}

void TstSms::testSend_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<Field>("focus");

    QTest::newRow("sent to the typed number") << "hello" << "03331234567" << QByteArray("200 OK") << true
                                              << QStringList{"SMS Sent | SMS Sent."} << Field::None;
    QTest::newRow("failure is not reported as sent")
        << "hello" << "03331234567" << QByteArray("500 Internal Server Error") << false
        << QStringList{"SMS Error | Server answered 500 Internal Server Error"} << Field::None;
    // A message of nothing but blanks and line breaks counts as empty.
    QTest::newRow("empty message") << " \n " << "03331234567" << QByteArray("200 OK") << false
                                   << QStringList{"Message | Enter messgae to send."} << Field::Message;
    const QStringList badNumber{"Mobile No | Enter Mobile Number in it proper format."};
    QTest::newRow("no number") << "hello" << "" << QByteArray("200 OK") << false << badNumber << Field::Number;
    QTest::newRow("short number") << "hello" << "0333123456" << QByteArray("200 OK") << false << badNumber
                                  << Field::Number;
    // This number has 11 characters, so it is the missing 03 and not the length that gets it
    // refused.
    QTest::newRow("not 03") << "hello" << "92333123456" << QByteArray("200 OK") << false << badNumber << Field::Number;
}

void TstSms::testSend()
{
    QFETCH(QString, message);
    QFETCH(QString, number);
    QFETCH(QByteArray, status);
    QFETCH(bool, sent);
    QFETCH(QStringList, shown);
    QFETCH(Field, focus);
    ScriptedDialogs d;
    Gateway g;
    g.status = status;
    setGatewayAt(2, g.base());
    Field got = Field::None;
    QCOMPARE(SmsSettings::sendTest(message, number, &got), sent);
    QCOMPARE(texts(d), shown);
    QCOMPARE(got, focus);
    // A field to focus means that the input was refused before anything was sent. None means that
    // one request went out, even in the row where the server answers 500.
    if (focus != Field::None) {
        QCOMPARE(g.requests.size(), 0);
    } else {
        QCOMPARE(g.requests.size(), 1);
        // The test number is sent as typed, not in the 92 form. The '&' on both sides ties the
        // match to the whole value.
        QVERIFY(g.requests.first().body.contains("&to=" + number.toLatin1() + "&"));
    }
}

void TstSms::screenShowsStoredSettings()
{
    TestDb t;
    ScriptedDialogs d;
    Info::set(t.db(), 14, Col::Vallu4, "2");
    Info::set(t.db(), 18, Col::Vallu4, "Shop");
    Info::set(t.db(), 19, Col::Vallu4, *SecretBox::protect("sec"));
    Info::set(t.db(), 20, Col::Vallu4, *SecretBox::protect("tok"));
    setGateway(0, "0", "0", "0", "0");   // the quiet check before the load finds kind 0

    SmsSettingsScreen screen(t.db());
    QCOMPARE(screen.objectName(), QStringLiteral("frmAPICon"));
    QCOMPARE(screen.windowTitle(), QStringLiteral("API Setting"));
    QVERIFY(screen.findChild<QRadioButton *>(SmsSettingsControls::provider)->isChecked());
    // The label shows the outcome of the check that ran before the stored kind 2 was loaded, so it
    // says not connected although the provider button is ticked.
    QCOMPARE(screen.findChild<QLabel *>(SmsSettingsControls::status)->text(), QStringLiteral("Server Not Connected"));
    QCOMPARE(screen.findChild<QLineEdit *>(SmsSettingsControls::providerPassword)->text(), QStringLiteral("sec"));
    QCOMPARE(screen.findChild<QLineEdit *>(SmsSettingsControls::apiText)->text(), QStringLiteral("tok"));
    for (const char *name :
         {SmsSettingsControls::password, SmsSettingsControls::providerPassword, SmsSettingsControls::apiText})
        QCOMPARE(screen.findChild<QLineEdit *>(name)->echoMode(), QLineEdit::Password);
    QVERIFY(!screen.findChild<QLineEdit *>(SmsSettingsControls::userName)->isEnabled());
    QVERIFY(screen.findChild<QLineEdit *>(SmsSettingsControls::brandName)->isEnabled());
    QVERIFY(screen.findChild<QPushButton *>(SmsSettingsControls::sendTest)->isEnabled());
    // Opening the screen is enough to put the stored provider settings, opened from their sealed
    // form, into the live values.
    QCOMPARE(Settings::live().shared.smsS3, QStringLiteral("tok"));

    // "Block SMS" acts at once: row 14 and the shared values.
    screen.findChild<QRadioButton *>(SmsSettingsControls::block)->click();
    QCOMPARE(Info::text(t.db(), 14, Col::Vallu4), QStringLiteral("0"));
    QCOMPARE(Settings::live().shared.smsKind, 0);
    QVERIFY(!screen.findChild<QPushButton *>(SmsSettingsControls::sendTest)->isEnabled());
    QVERIFY(!screen.findChild<QLineEdit *>(SmsSettingsControls::brandName)->isEnabled());
    // The API URL box stays open for every kind, even when SMS is blocked.
    QVERIFY(screen.findChild<QLineEdit *>(SmsSettingsControls::apiUrl)->isEnabled());
    QCOMPARE(texts(d), QStringList());
}

// The kind buttons that show ticked.
static QStringList ticked(const SmsSettingsScreen &screen)
{
    // Returns a list and not a single name, so that no button ticked, or two at once, shows up as
    // a difference.
    QStringList out;
    for (const char *name : {SmsSettingsControls::block, SmsSettingsControls::phone, SmsSettingsControls::provider})
        if (screen.findChild<QRadioButton *>(name)->isChecked())
            out << QString::fromLatin1(name);
    return out;
}

void TstSms::screenSavesTheChosenKind_data()
{
    QTest::addColumn<QString>("before"); // row 14 as stored before the screen opens
    QTest::addColumn<int>("kind");       // the kind clicked, then its boxes typed and Save pressed
    // The position in this array is the kind number: 0 block, 1 phone, 2 provider. With three
    // stored kinds this makes nine rows, including those where the kind clicked is already the
    // stored one.
    const char *const buttons[] = {SmsSettingsControls::block, SmsSettingsControls::phone,
                                   SmsSettingsControls::provider};
    for (const char *before : {"0", "1", "2"})
        for (int kind = 0; kind < 3; ++kind)
            QTest::addRow("stored %s, %s clicked", before, buttons[kind]) << QString::fromLatin1(before) << kind;
}

// On the screen as the user meets it: a kind clicked, its boxes typed over,
// Save: the stored kind is the one clicked with its boxes, and the screen
// opened again ticks that kind alone and shows the boxes saved.
void TstSms::screenSavesTheChosenKind()
{
    QFETCH(QString, before);
    QFETCH(int, kind);
    namespace C = SmsSettingsControls;
    TestDb t;
    ScriptedDialogs d;
    Info::set(t.db(), 14, Col::Vallu4, before);
    const QStringList old{"olduser", "oldpw", "oldip", "oldbrand", "oldsec", "oldtok", "oldurl"};
    for (int i = 0; i < old.size(); ++i) {
        // Counted from row 15 here, so positions 1, 4 and 5 are the secret rows 16, 19 and 20.
        const bool secret = i == 1 || i == 4 || i == 5;
        Info::set(t.db(), 15 + i, Col::Vallu4, secret ? *SecretBox::protect(old[i]) : old[i]);
    }
    const char *const kindButtons[] = {C::block, C::phone, C::provider};
    const QList<const char *> boxNames{C::userName, C::password, C::ipAddress, C::brandName, C::providerPassword,
                                       C::apiText, C::apiUrl};
    // Gateways nobody answers at: the check the screen runs as it opens
    // fails at once.
    const QString closed = closedPortUrl();
    // In the same order as boxNames and the old values, since all three lists are read with one
    // index.
    const QStringList typed{"ali", "pw 1", closed, "Shop", "secret", "tok", closed + "/api"};
    // Starts as the old values and is changed only for boxes typed into, so the boxes of the other
    // kind are checked to be untouched.
    QStringList expected = old;
    {
        // The inner block destroys this screen before the next one opens, so the second can show
        // only what was stored or left in the live values.
        SmsSettingsScreen screen(t.db());
        QCOMPARE(ticked(screen).size(), 1);
        screen.findChild<QRadioButton *>(kindButtons[kind])->click();
        QCOMPARE(ticked(screen), QStringList{QString::fromLatin1(kindButtons[kind])});
        // The boxes of the chosen kind (and the API URL, always open) typed over.
        for (int i = 0; i < boxNames.size(); ++i) {
            auto *box = screen.findChild<QLineEdit *>(boxNames[i]);
            QVERIFY2(box, boxNames[i]);
            // Boxes 0 to 2 belong to kind 1 and 3 to 6 to kind 2; kind 0 has none. Box 6, the API
            // URL, is enabled for all three but typed over only for kind 2.
            const bool ofKind = (kind == 1 && i < 3) || (kind == 2 && i >= 3);
            QCOMPARE(box->isEnabled(), ofKind || i == 6);
            if (!ofKind)
                continue;
            box->setFocus();
            // Selecting the old text makes the first key replace it; otherwise the typed text
            // would be added to it.
            box->selectAll();
            QTest::keyClicks(box, typed[i]);
            expected[i] = typed[i];
        }
        QVERIFY(screen.save());
        // The single entry also shows that opening the screen and clicking a kind raised no dialog
        // of their own.
        QCOMPARE(texts(d), QStringList{"Saved | API information Saved"});
    }
    QCOMPARE(Info::text(t.db(), 14, Col::Vallu4), QString::number(kind));
    // A new object reads the boxes from the database, so the comparison does not rest on anything
    // the closed screen held.
    const SmsSettings stored(t.db());
    const Boxes b = stored.storedBoxes();
    QCOMPARE((QStringList{b.userName, b.password, b.ipAddress, b.brandName, b.providerPassword, b.apiText, b.apiUrl}),
             expected);
    QCOMPARE(Settings::live().shared.smsKind, kind);

    // Opened again: the kind saved, alone, and the boxes as saved.
    SmsSettingsScreen again(t.db());
    QCOMPARE(ticked(again), QStringList{QString::fromLatin1(kindButtons[kind])});
    for (int i = 0; i < boxNames.size(); ++i)
        QCOMPARE(again.findChild<QLineEdit *>(boxNames[i])->text(), expected[i]);
    // Opening the screen rewrites row 14 with the kind it selects, so this makes sure that the
    // saved kind survives a second opening.
    QCOMPARE(Info::text(t.db(), 14, Col::Vallu4), QString::number(kind));
}

// The moc file included below is needed because a class with Q_OBJECT is defined in this .cpp file
// and not in a header.
CNORDA_TEST_MAIN(TstSms)
#include "tst_sms.moc"
