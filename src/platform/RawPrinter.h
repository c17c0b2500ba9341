#pragma once

#include <QByteArray>
#include <QString>

namespace cnorda {

// The outcome of one raw print job: nothing went wrong, or one error with
// the reason the system gave.
struct RawPrintResult
{
    enum class Error {
        None,
        NoTarget,     // the port is mapped to nothing on this workstation
        NotFound,     // the device node or the file's folder does not exist
        OpenFailed,   // the target exists but could not be opened
        WriteFailed,  // opened, but the bytes did not all go out
        QueueFailed,  // the print queue command refused the job
        Refused,      // a target that is not a plain path, or a node under
                      // /dev that is not a character device
    };

    Error error = Error::None;
    QString reason;

    bool ok() const { return error == Error::None; }
};

// The dot-matrix ports "LPT1" and "LPT3". Each workstation maps a port to a
// target of its own:
//   - a printer device node such as /dev/usb/lp0: a path that leads (links
//     followed) under /dev/ must name an existing character device;
//   - a print queue of the print system, written "cups:NAME": the bytes go
//     unchanged to `lp -d NAME -o raw` (the command runs without a shell,
//     with fixed arguments);
//   - any other path: a file, which receives the bytes appended (whole or
//     not at all: the file with the job added takes its place).
// A path must be written plainly (no "." or ".." part, no "//"), so that
// the text that is checked is the place that is written; nothing is ever
// created under /dev/.
// The environment variables CNORDA_PORT_LPT1 / CNORDA_PORT_LPT3 win over
// the setting kept in this computer's "Ports.sys" file.
//
// A job is one open, one write, one close: the printer receives the whole
// job or the caller learns why it did not.
class RawPrinter
{
public:
    // "LPT1" when the port setting is 1, otherwise "LPT3".
    static QString portName(int lptPort);

    // The port's target in effect (environment first); empty when none.
    static QString target(const QString &port);
    // The target this workstation's settings file holds for the port.
    static QString configuredTarget(const QString &port);
    // Keeps the port's target in this workstation's settings file (an
    // empty text removes the mapping). False when the file cannot be written
    // (whole or not at all), with the reason in error (when given).
    static bool setConfiguredTarget(const QString &port, const QString &target, QString *error = nullptr);

    // Sends the bytes to the port's target as one job.
    static RawPrintResult print(const QString &port, const QByteArray &bytes);

    // The print queue named by a "cups:NAME" target; empty for other targets.
    static QString queueOf(const QString &target);
    // A queue name the print system accepts: printable characters other
    // than space, '/', '#' and '\', not starting with '-'.
    static bool isQueueName(const QString &name);

    static constexpr const char *kSettingsFile = "Ports.sys";
    static constexpr const char *kQueuePrefix = "cups:";
};

} // namespace cnorda
