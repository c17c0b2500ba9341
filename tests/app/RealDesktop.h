#pragma once

// A real X display for the tests of where the keys go: Xvfb on a display
// number of its own with the openbox window manager, xdotool for the keys
// and the pointer, and build/cnorda started on it with its log of the keys
// ("cnorda.keys": each box that takes them, where it lies and what the
// pointer is over then; each key and the box it goes to).

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPoint>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <functional>

namespace cnorda::test {

// Waits, handling the events of the test, until done() or the time is up.
inline bool waitUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

// Xvfb on a display number of its own, with openbox managing its windows.
class Desktop
{
public:
    ~Desktop() { stop(); }

    // Empty when both run; otherwise what went wrong.
    QString start()
    {
        m_xvfb.setProgram(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
        // The server picks a free display and writes its number when ready.
        m_xvfb.setArguments({"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-ac"});
        m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        m_xvfb.start();
        QByteArray said;
        const bool ready = waitUntil(
            [&] {
                said += m_xvfb.readAllStandardOutput();
                return said.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
            },
            30000);
        bool number = false;
        said.trimmed().toInt(&number);
        if (!ready || !number)
            return QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_xvfb.readAllStandardError());
        m_display = QStringLiteral(":") + QString::fromLatin1(said.trimmed());

        m_wm.setProcessEnvironment(environment());
        m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_wm.setStandardOutputFile(QProcess::nullDevice());
        m_wm.start(QStandardPaths::findExecutable(QStringLiteral("openbox")), {});
        // The window manager is up once it answers for its desktops.
        if (!waitUntil([this] { return m_wm.state() == QProcess::Running && !xdo({"get_num_desktops"}).isEmpty(); },
                       30000))
            return QStringLiteral("openbox did not start on ") + m_display;
        return QString();
    }

    void stop()
    {
        for (QProcess *p : {&m_wm, &m_xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    // Runs xdotool on the display: its output, or nothing when it failed.
    QByteArray xdo(const QStringList &args) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), args);
        if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QByteArray();
        const QByteArray out = p.readAllStandardOutput().trimmed();
        return out.isEmpty() ? QByteArray("ok") : out;
    }
    bool type(const QString &text) const { return !xdo({"type", "--delay", "40", text}).isEmpty(); }
    bool key(const QString &keys) const { return !xdo(QStringList{"key", "--delay", "40"} + keys.split(u' ')).isEmpty(); }
    // The pointer moved to the point and its left button clicked there.
    bool click(const QPoint &at) const
    {
        return !xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"}).isEmpty();
    }

private:
    QProcess m_xvfb, m_wm;
    QString m_display;
};

// The program with its log of the keys.
class Program
{
public:
    ~Program()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }

    bool start(const Desktop &desktop, const QString &home, const QString &prints)
    {
        QProcessEnvironment env = desktop.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("CNORDA_HOME"), home);
        env.insert(QStringLiteral("CNORDA_PRINT_TO_PDF"), prints);
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("cnorda.app.info=true;cnorda.keys.info=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../cnorda"), {});
        return m_p.waitForStarted(15000);
    }

    bool running() const { return m_p.state() == QProcess::Running; }

    QStringList lines()
    {
        m_said += m_p.readAll();
        return QString::fromLocal8Bit(m_said).split(u'\n', Qt::SkipEmptyParts);
    }

    // The first line from line `from` on that holds text; -1 when none came
    // in time.
    int waitFor(const QString &text, int from, int ms = 20000)
    {
        int found = -1;
        waitUntil(
            [&] {
                const QStringList l = lines();
                for (int i = from; i < l.size(); ++i)
                    if (l.at(i).contains(text)) {
                        found = i;
                        return true;
                    }
                return !running();
            },
            ms);
        return found;
    }

    // Waits until nothing new is said for quietMs (at most ms in all).
    void settle(int quietMs, int ms)
    {
        qsizetype size = -1;
        QDeadlineTimer quiet(quietMs);
        waitUntil(
            [&] {
                lines();
                if (m_said.size() != size) {
                    size = m_said.size();
                    quiet.setRemainingTime(quietMs);
                }
                return quiet.hasExpired();
            },
            ms);
    }

    // The last "keys:" line: where the keys are now.
    QString keys()
    {
        const QStringList l = lines();
        for (auto it = l.crbegin(); it != l.crend(); ++it)
            if (it->contains(QStringLiteral("keys: ")))
                return it->mid(it->indexOf(QStringLiteral("keys: ")) + 6);
        return QString();
    }

    QString log() { return lines().join(u'\n'); }

    void end()
    {
        m_p.kill();
        m_p.waitForFinished(5000);
    }

private:
    QProcess m_p;
    QByteArray m_said;
};

// Clicks each point in turn (a menu, its entry...), letting the program
// settle after each: true once a line holding `opened` has come, the
// program settled again.
inline bool clickThrough(Program &p, const Desktop &x, const QList<QPoint> &clicks, const QString &opened)
{
    const int at = p.lines().size();
    for (const QPoint &click : clicks) {
        if (!x.click(click))
            return false;
        p.settle(500, 5000);
    }
    if (p.waitFor(opened, at) < 0)
        return false;
    p.settle(500, 5000);
    return true;
}

// Empty when Xvfb, openbox and xdotool are there; otherwise the missing one.
inline QString missingDesktopTool()
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    }
    return QString();
}

} // namespace cnorda::test
