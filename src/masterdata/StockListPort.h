#pragma once

#include <QByteArray>
#include <QString>

namespace cnorda {

// The parallel ports "LPT1" and "LPT3" the stock listing is sent to. A port
// exists when the environment variable CNORDA_PORT_<name> (CNORDA_PORT_LPT1,
// CNORDA_PORT_LPT3) names its target: a printer device such as
// /dev/usb/lp0 or a file, which receives the bytes as they are.
class StockListPort
{
public:
    // The port has no target (the old "no such port").
    static constexpr int NoSuchPort = 53;
    // The target could not be written.
    static constexpr int DeviceError = 57;

    // The port's configured target; empty when it has none.
    static QString target(const QString &port);
    // Writes the bytes to the port (appending to a file target). Returns 0,
    // or NoSuchPort / DeviceError with a description.
    static int write(const QString &port, const QByteArray &bytes, QString *description = nullptr);
};

} // namespace cnorda
