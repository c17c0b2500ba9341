#pragma once

#include <QByteArray>
#include <QString>

namespace cnorda::test {

// Files kept under tests/data/<folder>: the inputs some tests read (older
// database files) and the golden files that printed and exported bytes are
// compared with. CTest names tests/data in CNORDA_TEST_DATA.

// The path of tests/data/<folder>/<name>.
QString testDataPath(const QString &folder, const QString &name);

// The bytes of tests/data/<folder>/<name>; empty when the file is missing.
QByteArray testDataBytes(const QString &folder, const QString &name);

// Compares bytes with the golden file tests/data/<folder>/<name> byte for
// byte. On a difference (or a missing golden file) the bytes are written as
// actual-<name> (a '/' in name as '_') to the folder CNORDA_TEST_OUT names,
// else the current folder, and a warning says where the first difference is.
bool sameAsGolden(const QByteArray &bytes, const QString &folder, const QString &name);

} // namespace cnorda::test
