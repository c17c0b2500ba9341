#pragma once

#include <QString>

namespace cnorda {

class Database;
class ExportWriter;
struct ExportSelection;

// The SAS, SAS-JM and SAS-Fresh records: fixed-width invoice lines (INV),
// customers (CUST) and the SAS-JM stock statement (STOCK), and the
// "$"-joined product, invoice-line and customer records. Each writer puts
// its lines into the writer and gives the number of data records.
namespace SasExport {

// The delimiter of the "$" files, which no text field of theirs may carry.
inline const char *const kDelimiter = "$";

inline const char *const kInvHeader =
    "DSTBID DOCUMENTNO   DOCDATE    CUSTID     CT TOWNID           PRDID     PRD                                                BATCHNO    PRICE        QUANTITY     BONUS        DISC AMOUNT  NET AMOUNT   REASON";
inline const char *const kCustHeader =
    "DSTBID CUSTID     CUSTNAME                                           ADDRESS                                            CT TOWNID           TOWN";
inline const char *const kFreshInvHeader =
    "DSTBID  DOCUMENTNO   DOCDATE    CUSTID     CT TOWNID           PRDID     PRD                                                BATCHNO    PRICE        QUANTITY     BONUS        DISCOUNTAMNT NETAMOUNT    REASON";
inline const char *const kFreshCustHeader =
    "DSTBID  CUSTID     CUSTNAME                                           ADDRESS                                            CT TOWNID           TOWN";
inline const char *const kStockHeader =
    "DSTBID CLDATE     PRDID     PRD                                                BATCHNO    EXPDATE    CLBALANCE      INTRANSIT      SHORTAGE       EXPIRED        PURCHASE";

// DSTBID: the code and four spaces (SAS), three (SAS-JM) or padded to eight
// (SAS-Fresh).
enum class Dstbid { Sas, Jm, Fresh };
QString dstbid(const QString &code, Dstbid kind);

// Sale lines (REASON "S"), then returned lines (REASON "R"), after the header.
int invoiceRecords(const Database &db, const ExportSelection &sel, ExportWriter &w, Dstbid kind);
// Every customer whose area exists, after the header.
int customerRecords(const Database &db, const ExportSelection &sel, ExportWriter &w, Dstbid kind);
// The SAS-JM stock statement through the connection's own GRP.
int stockRecords(const Database &db, const ExportSelection &sel, ExportWriter &w);

// "$" files.
int products(const Database &db, const ExportSelection &sel, ExportWriter &w);
int invoiceLines(const Database &db, const ExportSelection &sel, ExportWriter &w);
int customers(const Database &db, ExportWriter &w);

} // namespace SasExport
} // namespace cnorda
