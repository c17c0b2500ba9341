/*
 * Text helpers and, built on them, a renaming of files within one folder. The text functions
 * return new values and leave their input as it is. The renaming forms each new name with the same
 * text replacement, while the helpers at the top decide which names may be touched. Its delete
 * runs before its renames, because a rename whose target name is still taken is skipped.
 */
#include "TextRoutines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cnorda {

namespace {

bool isSmallLetter(QChar c) { return c >= u'a' && c <= u'z'; }

bool onlySpaces(QStringView part)
{
    for (QChar c : part) {
        if (c != u' ')
            return false;
    }
    return true;
}

// The caller's pattern, made to match whole names only.
QRegularExpression wholeName(const QRegularExpression &pattern)
{
    // The options are carried over with the pattern, so a pattern that ignores case still does so
    // once anchored.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern.pattern()),
                              pattern.patternOptions());
}

bool matches(const QRegularExpression &whole, const QString &name)
{
    // An invalid pattern matches nothing, which makes RenameFiles leave the whole folder alone.
    return whole.isValid() && whole.match(name).hasMatch();
}

// A name that stays a file of the folder: no separator, no "." or "..".
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/')
        && !name.contains(u'\\') && !name.contains(QChar(0));
}

} // namespace

QString ProperText(const QString &text)
{
    QString result = text.toLower();
    // Stays true through a run of other characters and turns false at the first letter, so in
    // "o'neil" both "o" and "n" are raised.
    bool wordStart = true;
    for (QChar &c : result) {
        if (isSmallLetter(c)) {
            if (wordStart) {
                c = c.toUpper();
                wordStart = false;
            }
        } else {
            wordStart = true;
        }
    }
    return result;
}

QString ReplaceStr(const QString &source, const QString &find, const QString &replacement)
{
    if (find.isEmpty() || replacement == find || source.isEmpty())
        return source;
    QString result;
    result.reserve(source.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = source.indexOf(find, from, Qt::CaseSensitive);
        if (at < 0)
            break;
        result += QStringView(source).mid(from, at - from);
        result += replacement;
        // The search goes on in the source, behind the text just found, so a replacement that
        // contains find is not replaced again: "a" by "aa" in "aba" gives "aabaa".
        from = at + find.size();
    }
    result += QStringView(source).mid(from);
    return result;
}

QStringList SplitAtNul(const QString &text)
{
    QStringList names;
    for (const QStringView part : QStringView(text).split(QChar(0))) {
        if (!onlySpaces(part))
            names << part.toString();
    }
    return names;
}

int RenameFiles(const QString &folder, const QString &find, const QString &replacement,
                const QRegularExpression &ownedNames)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return 0;

    const QRegularExpression owned = wholeName(ownedNames);
    const QString picture = replacement + QStringLiteral(".jpg");
    if (isPlainFileName(picture) && matches(owned, picture)) {
        const QString path = dir.filePath(picture);
        const QFileInfo info(path);
        if (info.isFile()) {
            // Windows does not delete a read-only file, so the owner's write permission is added
            // first.
            QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
            QFile::remove(path);
        }
    }

    int renamed = 0;
    // The names are listed in full before the first rename, so a file that has just got its new
    // name is not met again in the loop.
    const QStringList names =
        dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QString &name : names) {
        if (!matches(owned, name))
            continue;
        const QString newName = ReplaceStr(name, find, replacement);
        if (newName == name || !isPlainFileName(newName) || QFileInfo::exists(dir.filePath(newName)))
            continue;
        if (QFile::rename(dir.filePath(name), dir.filePath(newName)))
            ++renamed;
    }
    return renamed;
}

} // namespace cnorda
