#pragma once

#include "platform/report/ReportLayout.h"

#include <QString>
#include <QVariantList>

namespace cnorda {

class Database;
struct ExportSelection;

// The exports screen's three plain lists for the principals: customers
// (rptCust), products (rptStocklist) and sale invoice lines (rptSaleDist).
// The "DSCode" column of each prints the fixed text "0682".
namespace ExportLists {

ReportLayout rptStocklist();
ReportLayout rptSaleDist();

// A list's statement with its values.
struct Query {
    QString sql;
    QVariantList values;
};
Query customers();
Query products(const ExportSelection &sel);
Query saleLines(const ExportSelection &sel);

// The caption label's text of the two company lists.
QString productCaption(const ExportSelection &sel);
QString saleCaption(const ExportSelection &sel);

// Shows a list in its window; report failures are shown as the report
// screens show them and the screen stays as it was.
void show(const Database &db, ReportLayout layout, const Query &q, const QString &caption = QString());

} // namespace ExportLists
} // namespace cnorda
