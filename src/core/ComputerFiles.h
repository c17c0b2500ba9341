#pragma once

#include <QString>

namespace cnorda {

// The small one-line settings files each computer keeps for itself:
// "PWD.sys" (stored login password), "LSP.sys" (dot-matrix invoice style)
// and "PL.sys" (print locally "0" or through another workstation). They lie
// in this computer's own config folder (Paths::configFolder()); a file that
// an earlier version kept in the config folder all computers shared is taken
// over as this computer's own the first time it is missing here.
namespace ComputerFiles {

inline const char *kLoginPassword = "PWD.sys";
inline const char *kDotStyle = "LSP.sys";
inline const char *kPrintLocation = "PL.sys";

QString path(const char *name);
// First line of the file; empty when the file is missing or empty.
QString readLine(const char *name, bool *exists = nullptr);
// Replaces the file's content with one line, whole or not at all; false
// when it cannot be written, with the reason in error (when given).
bool writeLine(const char *name, const QString &line, QString *error = nullptr);
// Creates the file holding the line when it is missing; an existing file
// stays as it is. False when it is missing and cannot be made.
bool ensure(const char *name, const QString &line);

} // namespace ComputerFiles
} // namespace cnorda
