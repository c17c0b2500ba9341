// The README's glossary names every screen key of the registry as the
// program registers it and every print layout, so a reader who meets a
// form or layout name finds what it is and which class implements it.

#include "app/AppSetup.h"
#include "support/LayoutCatalogue.h"
#include "ui/ScreenRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace cnorda;

namespace {

QString sourceRoot()
{
    // The tests' data folder is tests/data of the source tree.
    return QDir(qEnvironmentVariable("CNORDA_TEST_DATA") + QStringLiteral("/../..")).canonicalPath();
}

// The first cells of the glossary's table rows: "| `Name` | ...".
QSet<QString> glossaryNames(QString *error)
{
    QFile readme(sourceRoot() + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot read ") + readme.fileName();
        return {};
    }
    const QString text = QString::fromUtf8(readme.readAll());
    const qsizetype from = text.indexOf(QStringLiteral("\n## Glossary\n"));
    if (from < 0) {
        *error = QStringLiteral("no glossary section in README.md");
        return {};
    }
    const qsizetype to = text.indexOf(QStringLiteral("\n## "), from + 1);
    const QString section = text.mid(from, to < 0 ? -1 : to - from);
    static const QRegularExpression row(QStringLiteral("^\\| `([^`]+)` \\|"), QRegularExpression::MultilineOption);
    QSet<QString> names;
    for (auto it = row.globalMatch(section); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

QStringList missing(const QStringList &names, const QSet<QString> &glossary, Qt::CaseSensitivity cs)
{
    QSet<QString> known;
    for (const QString &g : glossary)
        known.insert(cs == Qt::CaseSensitive ? g : g.toLower());
    QStringList out;
    for (const QString &n : names)
        if (!known.contains(cs == Qt::CaseSensitive ? n : n.toLower()))
            out << n;
    return out;
}

} // namespace

class TstGlossary : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyScreenKeyIsNamed();
    void everyLayoutIsNamed();
    void everyDeclaredLayoutIsInTheCatalogue();

private:
    QSet<QString> m_glossary;
};

void TstGlossary::initTestCase()
{
    QString error;
    m_glossary = glossaryNames(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!m_glossary.isEmpty());
}

void TstGlossary::everyScreenKeyIsNamed()
{
    ScreenRegistry::instance().clear();
    AppSetup::registerAll();
    // The registry knows its keys without case (it keeps them in lower case).
    const QStringList keys = ScreenRegistry::instance().keys();
    QVERIFY(keys.size() > 50);
    const QStringList absent = missing(keys, m_glossary, Qt::CaseInsensitive);
    QVERIFY2(absent.isEmpty(), qPrintable(QStringLiteral("not in the glossary: ") + absent.join(QStringLiteral(", "))));
}

void TstGlossary::everyLayoutIsNamed()
{
    QStringList names;
    for (const test::NamedLayout &l : test::everyNamedLayout())
        names << l.make().name;
    const QStringList absent = missing(names, m_glossary, Qt::CaseSensitive);
    QVERIFY2(absent.isEmpty(), qPrintable(QStringLiteral("not in the glossary: ") + absent.join(QStringLiteral(", "))));
}

// A layout declared in a header ("ReportLayout name();") but left out of
// the catalogue would escape the check above.
void TstGlossary::everyDeclaredLayoutIsInTheCatalogue()
{
    static const QRegularExpression decl(QStringLiteral("^ReportLayout [A-Za-z0-9_]+\\(\\);"),
                                         QRegularExpression::MultilineOption);
    int declared = 0;
    QDirIterator it(sourceRoot() + QStringLiteral("/src"), {QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
        for (auto m = decl.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext(); m.next())
            ++declared;
    }
    QCOMPARE(test::everyNamedLayout().size(), declared);
}

CNORDA_TEST_MAIN(TstGlossary)
#include "tst_glossary.moc"
