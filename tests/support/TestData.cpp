/*
 * Finds test data files through CNORDA_TEST_DATA and compares produced bytes with a golden file,
 * keeping the produced bytes on disk when the two differ or the golden file cannot be opened.
 */
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <algorithm>

namespace cnorda::test {

QString testDataPath(const QString &folder, const QString &name)
{
    return qEnvironmentVariable("CNORDA_TEST_DATA") + QLatin1Char('/') + folder + QLatin1Char('/') + name;
}

QByteArray testDataBytes(const QString &folder, const QString &name)
{
    QFile f(testDataPath(folder, name));
    // A file that cannot be opened gives the same empty array as an empty file, so a caller cannot
    // tell the two apart.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool sameAsGolden(const QByteArray &bytes, const QString &folder, const QString &name)
{
    QFile golden(testDataPath(folder, name));
    if (!golden.open(QIODevice::ReadOnly)) {
        qWarning("the golden file %s is missing", qPrintable(golden.fileName()));
    } else {
        const QByteArray want = golden.readAll();
        if (want == bytes)
            return true;
        // Both ends are passed, so a difference in length alone is found too: "abc" against "abcd"
        // stops at offset 3.
        const auto at = std::mismatch(want.begin(), want.end(), bytes.begin(), bytes.end());
        qWarning("%s differs from the bytes at offset %lld (%lld bytes expected, %lld got)",
                 qPrintable(golden.fileName()), qlonglong(at.first - want.begin()), qlonglong(want.size()),
                 qlonglong(bytes.size()));
    }
    const QString out = qEnvironmentVariable("CNORDA_TEST_OUT", QDir::currentPath());
    QFile actual(out + QStringLiteral("/actual-") + QString(name).replace(QLatin1Char('/'), QLatin1Char('_')));
    if (actual.open(QIODevice::WriteOnly)) {
        actual.write(bytes);
        qWarning("the bytes are in %s", qPrintable(actual.fileName()));
    }
    return false;
}

} // namespace cnorda::test
