#pragma once

#include <QString>

namespace cnorda {

// The pictures printed on invoices: Monogram.jpg and Sign.jpg of the
// program's own Mono folder. A signature printed on invoices must not be
// replaceable by anyone but the owner of that folder, so a picture is used
// only when it is a file inside that folder and neither the file nor the
// folder can be written by others (nor by a group other than the owner's
// private one).
namespace MonoPictures {

inline constexpr const char *kMonogram = "Monogram.jpg";
inline constexpr const char *kSignature = "Sign.jpg";

// The picture's path when it may be printed; empty when it is missing
// (silently) or not trusted (with a warning in the log).
QString trusted(const QString &fileName);

} // namespace MonoPictures
} // namespace cnorda
