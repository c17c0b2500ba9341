#pragma once

#include <QString>

namespace cnorda {

class Database;
class ExportWriter;
struct ExportSelection;

// The DSR files: the fixed-width ones of Data/DSR, whose fields are each
// followed by a "#S#" column under a heading line, and the "#$#"-joined ones
// of the distributor's own folder. Each writer gives the number of data
// records; with none it writes nothing (not even the heading).
namespace DsrExport {

// What no text field of a DSR file may carry: both marks ("#S#", "#$#")
// begin and end with "#", so a text without one can neither form a mark
// nor run into the one after it (a name ending "#$" before "#$#").
inline const char *const kReserved = "#";

inline const char *const kCustHeader =
    "CODE     EXP_2  NAME                                    EXP_4   ADDRESS1                       EXP_6  ADDRESS2               EXP_8   LICENCE             EXP_10  PHONE                     EXP_12 AREACODE  EXP_14  AREANAME                       EXP_16 CUSTTYPE  EXP_18     DSCODE";
inline const char *const kProdHeader =
    "PRODCODE EXP_2  PRODNAME                        EXP_4  ProdDesc    EXP_6   PRICE                EXP_8  COMPCODE EXP_10     DSCODE";
inline const char *const kTranHeader =
    "INVOICE  EXP_2  DATE         EXP_4 CUSTCODE    EXP_6 PRODCODE    EXP_8 BATCH         EXP_10 UNITS      EXP_12 DISCOUNT  EXP_14  BONUS      EXP_16 FLAG   EXP_18     DSCODE";
inline const char *const kStockHeader =
    "ProdCode  EXP_2  DATE         EXP_4 Units       EXP_6      DSCODE";

// Fixed-width files.
// Customers: first "00" into every missing licence and phone (one write
// transaction; not while a closed period is open), then the records.
int fixedCustomers(const Database &db, const ExportSelection &sel, ExportWriter &w);
int fixedProducts(const Database &db, const ExportSelection &sel, ExportWriter &w);
int fixedTransactions(const Database &db, const ExportSelection &sel, ExportWriter &w);
int fixedStock(const Database &db, const ExportSelection &sel, ExportWriter &w);

// "#$#" files.
int customers(const Database &db, const ExportSelection &sel, ExportWriter &w);
int products(const Database &db, const ExportSelection &sel, ExportWriter &w);
int transactions(const Database &db, const ExportSelection &sel, ExportWriter &w);
// Rebuilds the connection's GRP (BuildDsrStockTable), then writes it.
int stock(const Database &db, const ExportSelection &sel, ExportWriter &w);
int batches(const Database &db, const ExportSelection &sel, ExportWriter &w);

// BuildDsrStockTable: the connection's own GRP refilled with the movements
// of the chosen company's items over the period.
void buildStockTable(const Database &db, const ExportSelection &sel);

} // namespace DsrExport
} // namespace cnorda
