#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace cnorda {

// Lower-cases the text, then upper-cases each letter "a" to "z" that starts
// the text or follows any character outside "a" to "z" (space, digit,
// punctuation, any other letter): "3m o'neil-x" gives "3M O'Neil-X".
QString ProperText(const QString &text);

// Replaces every occurrence of find (exact case, left to right, without
// overlapping) by replacement. The source comes back unchanged when it or
// find is empty, or when replacement equals find.
QString ReplaceStr(const QString &source, const QString &find, const QString &replacement);

// Splits a list of names that arrives as one text separated by NUL
// characters; parts that are empty or only spaces are left out, the others
// keep their order and their text as it is.
QStringList SplitAtNul(const QString &text);

// Renames the files of one folder by replacing find with replacement in their
// names (exact case, as ReplaceStr). Before that, an existing file named
// replacement + ".jpg" is deleted (a read-only one too), so that a renamed
// picture can take its place.
//
// Only files whose whole name matches `ownedNames` are touched, by the delete
// as by the renames, so a folder that also holds other files keeps them as
// they are. A new name that is not a plain file name of the same folder, or
// that another file already holds, is skipped. Subfolders are not entered.
// Gives the number of files renamed.
int RenameFiles(const QString &folder, const QString &find, const QString &replacement,
                const QRegularExpression &ownedNames);

} // namespace cnorda
