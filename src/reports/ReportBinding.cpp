#include "ReportBinding.h"
#include "ReportCommand.h"
#include "core/BusinessInfo.h"
#include "core/InfoCells.h"
#include "core/Routines.h"

#include "platform/widgets/ReportViewer.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace cnorda::ReportBinding {

ReportTable query(const Database &db, const QString &sql, const QVariantList &binds)
{
    QSqlQuery q = db.exec(sql, binds);
    const QSqlRecord rec = q.record();
    ReportTable t;
    for (int i = 0; i < rec.count(); ++i)
        t.columns.append(rec.fieldName(i));
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row.append(q.value(i));
        t.rows.append(std::move(row));
    }
    return t;
}

void setRptHead(ReportLayout &layout, const Database &db)
{
    auto info = [&db](InfoCell cell) {
        return Routines::getVal(db, QStringLiteral("info"), QStringLiteral("Vallu0"), QStringLiteral("nbr = ?"),
                                {cell.nbr})
            .toString();
    };
    layout.setCaption(QStringLiteral("Lbcomp"), BusinessInfo::heading(db));
    layout.setCaption(QStringLiteral("Lbadd"), info(InfoCells::BusinessAddress));
    layout.setCaption(QStringLiteral("LbTel"), info(InfoCells::ContactNumber));
}

ReportData bindRows(ReportLayout &layout, const Database &db, const QString &sql, const QVariantList &binds)
{
    const ReportTable t = query(db, sql, binds);
    layout.bindDetailByPosition(t.columns);
    return ReportData::flat(t);
}

QWidget *showRpt(ReportLayout layout, const Database &db, const QString &sql, const QVariantList &binds)
{
    const ReportData data = bindRows(layout, db, sql, binds);
    return ReportViewer::show(layout, data);
}

QWidget *showCommand(const ReportLayout &layout, const ReportCommand &command)
{
    return ReportViewer::show(layout, command.data());
}

} // namespace cnorda::ReportBinding
