/*
 * Turns a port name into a path taken from the environment at each call, then appends the bytes to
 * it unbuffered, reporting failure as a number plus an optional text.
 */
#include "StockListPort.h"

#include <QFile>

namespace cnorda {

QString StockListPort::target(const QString &port)
{
    return qEnvironmentVariable(("CNORDA_PORT_" + port.toUpper()).toLatin1().constData()).trimmed();
}

int StockListPort::write(const QString &port, const QByteArray &bytes, QString *description)
{
    const QString path = target(port);
    if (path.isEmpty()) {
        if (description)
            *description = QStringLiteral("Bad file name or number");
        return NoSuchPort;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        if (description)
            *description = file.errorString();
        // Append mode creates a missing file, so a target still absent here could not be created,
        // for instance because its folder is missing.
        return file.error() == QFileDevice::OpenError && !file.exists() ? NoSuchPort : DeviceError;
    }
    if (file.write(bytes) != bytes.size()) {
        if (description)
            *description = file.errorString();
        return DeviceError;
    }
    file.close();
    return 0;
}

} // namespace cnorda
