#pragma once

#include "ReportCommand.h"

#include <map>
#include <memory>

namespace cnorda {

// The report environment: the named commands that report layouts are bound
// to. Commands run on the shared connection as it is when they run, so when
// the program switches to a closed period's copy and back, the next run or
// requery reads the file the shared connection has then; the switch closes
// every command so no rows of the other file linger.
class ReportEnvironment
{
public:
    ReportEnvironment();

    static ReportEnvironment &shared();

    // A command by name, also as "Parent.Child"; throws DbError for an
    // unknown name.
    ReportCommand &command(const QString &name);
    bool has(const QString &name) const;
    QStringList names() const;

    // Close when open, run with the values on the shared connection.
    ReportCommand &run(const QString &name, const QVariantList &values = {});
    // Close when open, open again and requery with the last values.
    ReportCommand &rerun(const QString &name);

    void closeAll();
    // Called after the shared connection switched to another file.
    void connectionSwitched() { closeAll(); }

    static QList<ReportCommandSpec> specs();

private:
    std::map<QString, std::unique_ptr<ReportCommand>> m_commands; // by lower-case name
};

} // namespace cnorda
