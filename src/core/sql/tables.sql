-- Tables of the database file. Types: amounts and quantities REAL, numbers
-- INTEGER, yes/no INTEGER 0/1, dates ISO text, compared text NOCASE.
-- "-- emptied by: <run>, ..." just above a table (here and in the work
-- tables) names the maintenance runs that empty it: "deletion" (the data
-- deletion's sales and purchases) and "import" (the import of an older
-- database, before it fills the tables again).

CREATE TABLE info (
  nbr        INTEGER PRIMARY KEY,
  Vallu0     TEXT COLLATE NOCASE,
  Vallu2     TEXT COLLATE NOCASE,
  Vallu4     TEXT COLLATE NOCASE,
  Valu       TEXT COLLATE NOCASE,
  Picture    BLOB,
  FileLength TEXT
);

-- Master data -------------------------------------------------------------

CREATE TABLE Company (
  Sno  INTEGER,
  Name TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_Company_Sno ON Company(Sno);

CREATE TABLE Terr (
  SNO  INTEGER,
  Area TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_Terr_SNO ON Terr(SNO);

CREATE TABLE Saleman (
  SID     INTEGER,
  Name    TEXT COLLATE NOCASE,
  Address TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_Saleman_SID ON Saleman(SID);

CREATE TABLE Customer (
  AccNo   INTEGER,
  Name    TEXT COLLATE NOCASE,
  Address TEXT COLLATE NOCASE,
  City    TEXT COLLATE NOCASE,
  PhNo    TEXT COLLATE NOCASE,
  CellNo  TEXT COLLATE NOCASE,
  Terr    INTEGER,
  Type    TEXT COLLATE NOCASE,
  LIC     TEXT COLLATE NOCASE,
  CNIC    TEXT COLLATE NOCASE,
  Filer   INTEGER DEFAULT 0,
  NTN     TEXT COLLATE NOCASE,
  BALANCE REAL
);
CREATE UNIQUE INDEX ux_Customer_AccNo ON Customer(AccNo);
CREATE INDEX ix_Customer_Name ON Customer(Name);
CREATE INDEX ix_Customer_Terr ON Customer(Terr);

CREATE TABLE Topay (
  AccNo   INTEGER,
  Name    TEXT COLLATE NOCASE,
  Address TEXT COLLATE NOCASE,
  AMT     REAL
);
CREATE UNIQUE INDEX ux_Topay_AccNo ON Topay(AccNo);

-- emptied by: import
CREATE TABLE Stock (
  Itemcode   TEXT COLLATE NOCASE,
  ItemName   TEXT COLLATE NOCASE,
  Cmp        INTEGER,
  Supp       INTEGER,
  Grop       TEXT COLLATE NOCASE,
  Batch      TEXT COLLATE NOCASE,
  Pack       REAL,
  Tradeprice REAL,
  Retail     REAL,
  STP        REAL,
  Perpr      REAL,
  GCost      REAL,
  Stax       REAL,
  Disc       REAL,
  CDisc      REAL,
  BonP       REAL,
  MinQty     REAL,
  Stock      REAL,
  Bonus      REAL,
  OpStock    REAL,
  OpBonus    REAL,
  Exp_Date   TEXT,
  Track      INTEGER DEFAULT 0,
  Advt       INTEGER DEFAULT 0
);
CREATE UNIQUE INDEX ux_Stock_Itemcode ON Stock(Itemcode);
CREATE INDEX ix_Stock_ItemName ON Stock(ItemName);
CREATE INDEX ix_Stock_Cmp ON Stock(Cmp);

-- Sales ---------------------------------------------------------------------

-- emptied by: deletion, import
CREATE TABLE InvPar (
  InvNo    INTEGER,
  AccNo    INTEGER,
  Name     TEXT COLLATE NOCASE,
  Address  TEXT COLLATE NOCASE,
  City     TEXT COLLATE NOCASE,
  Terr     INTEGER,
  SID      INTEGER,
  Dat      TEXT,
  srl      TEXT COLLATE NOCASE,
  InvTime  TEXT,
  BALANCE  REAL,
  Rec      REAL,
  Filer    INTEGER DEFAULT 0,
  AppAdvt  INTEGER DEFAULT 0,
  AdvtRate REAL
);
CREATE UNIQUE INDEX ux_InvPar_InvNo ON InvPar(InvNo);
CREATE INDEX ix_InvPar_AccNo ON InvPar(AccNo);
CREATE INDEX ix_InvPar_Dat ON InvPar(Dat);
CREATE INDEX ix_InvPar_srl ON InvPar(srl);

-- emptied by: deletion, import
CREATE TABLE Invoice (
  InvNo      INTEGER,
  Nbr        INTEGER,
  Itemcode   TEXT COLLATE NOCASE,
  ItemName   TEXT COLLATE NOCASE,
  Qty        REAL,
  Bonus      REAL,
  TradePrice REAL,
  Disc       REAL,
  Disc1      REAL,
  Net        REAL,
  Profit     REAL,
  Per        REAL,
  Stax       REAL,
  Retail     REAL,
  Cmp        INTEGER,
  Batch      TEXT COLLATE NOCASE,
  Expiry     TEXT,
  Ret        REAL,
  BonRet     REAL,
  AdvTx      REAL
);
CREATE INDEX ix_Invoice_InvNo ON Invoice(InvNo, Nbr);
-- Covers the stock recount: every figure it sums per item is in the index.
CREATE INDEX ix_Invoice_NetStock ON Invoice(Itemcode, InvNo, Qty, Bonus, Ret, BonRet);

-- emptied by: deletion, import
CREATE TABLE "Return" (
  Dat      TEXT,
  AccNo    INTEGER,
  Name     TEXT COLLATE NOCASE,
  Itemcode TEXT COLLATE NOCASE,
  ItemName TEXT COLLATE NOCASE,
  Qty      REAL,
  Bonus    REAL,
  Amount   REAL,
  Batch    TEXT COLLATE NOCASE,
  Advtx    REAL
);
CREATE INDEX ix_Return_Itemcode ON "Return"(Itemcode);

-- emptied by: import
CREATE TABLE SaleTrack (
  Accno    INTEGER,
  Itemcode TEXT COLLATE NOCASE,
  TP       REAL,
  Disc     REAL,
  Dat      TEXT
);
CREATE INDEX ix_SaleTrack ON SaleTrack(Accno, Itemcode);

-- Ledgers and cash -----------------------------------------------------------

-- emptied by: import
CREATE TABLE AccDet (
  NBR     INTEGER,
  AccNo   INTEGER,
  Dat     TEXT,
  Invno   INTEGER,
  Detail  TEXT COLLATE NOCASE,
  CurrAmt REAL,
  Debit   REAL,
  Credit  REAL,
  Bal     REAL,
  Loc     INTEGER,
  Entry   INTEGER,
  InvBal  REAL,
  SID     INTEGER
);
CREATE UNIQUE INDEX ux_AccDet_AccNo_NBR ON AccDet(AccNo, NBR);
-- Covers the running-balance walk of one account.
CREATE INDEX ix_AccDet_Walk ON AccDet(AccNo, NBR, Debit, Credit, CurrAmt);
-- Covers one account's ledger as the screens and statements read it.
CREATE INDEX ix_AccDet_Statement ON AccDet(AccNo, NBR, Dat, Detail, CurrAmt, Credit, Debit, Bal);
CREATE INDEX ix_AccDet_Invno ON AccDet(Invno);
-- Covers the ledger rows of a period (the sale summary) by their date.
CREATE INDEX ix_AccDet_Dat ON AccDet(Dat, AccNo, NBR, CurrAmt, Debit, Invno);
CREATE INDEX ix_AccDet_Entry ON AccDet(Entry);

-- emptied by: import
CREATE TABLE PartyDet (
  SNO     INTEGER,
  AccNo   INTEGER,
  Dat     TEXT,
  NBR     INTEGER,
  Detail  TEXT COLLATE NOCASE,
  CurrAmt REAL,
  Debit   REAL,
  Credit  REAL,
  Bal     REAL,
  Loc     INTEGER,
  Entry   INTEGER
);
CREATE UNIQUE INDEX ux_PartyDet_AccNo_SNO ON PartyDet(AccNo, SNO);
CREATE INDEX ix_PartyDet_Walk ON PartyDet(AccNo, SNO, CurrAmt, Debit, Credit);
-- Covers one supplier's ledger as the screens and statements read it.
CREATE INDEX ix_PartyDet_Statement ON PartyDet(AccNo, SNO, Dat, Detail, CurrAmt, Credit, Debit, Bal, Entry);
CREATE INDEX ix_PartyDet_NBR ON PartyDet(NBR);
CREATE INDEX ix_PartyDet_Entry ON PartyDet(Entry);

-- emptied by: deletion, import
CREATE TABLE CashinHand (
  SNO      INTEGER,
  LOC      INTEGER,
  Inv_Card INTEGER,
  Dat      TEXT,
  Detail   TEXT COLLATE NOCASE,
  Inc      REAL,
  Out      REAL,
  Bal      REAL,
  RefNo    INTEGER,
  AccNo    INTEGER
);
CREATE UNIQUE INDEX ux_CashinHand_SNO ON CashinHand(SNO);
CREATE INDEX ix_CashinHand_Source ON CashinHand(LOC, Inv_Card);

-- emptied by: deletion, import
CREATE TABLE YearRep (
  Yr      INTEGER,
  Mont    INTEGER,
  Sale    REAL,
  Csale   REAL,
  Profit  REAL,
  Cprofit REAL,
  Exp     REAL,
  Assets  REAL,
  Liab    REAL
);
CREATE INDEX ix_YearRep ON YearRep(Yr, Mont);

-- Purchases -------------------------------------------------------------------

-- emptied by: deletion, import
CREATE TABLE PurchM (
  CRD      INTEGER CONSTRAINT PrimaryKey PRIMARY KEY,
  Dat      TEXT,
  SID      INTEGER CONSTRAINT FK_PurchM_Topay REFERENCES Topay(AccNo),
  Filer    INTEGER DEFAULT 0,
  AppAdvt  INTEGER DEFAULT 0,
  AdvTRate REAL
);
CREATE INDEX ix_PurchM_SID ON PurchM(SID);

-- emptied by: deletion, import
CREATE TABLE PRetM (
  CRD      INTEGER CONSTRAINT PrimaryKey PRIMARY KEY,
  Dat      TEXT,
  SID      INTEGER CONSTRAINT FK_PRetM_Topay REFERENCES Topay(AccNo),
  Filer    INTEGER DEFAULT 0,
  AppAdvt  INTEGER DEFAULT 0,
  AdvTRate REAL
);
CREATE INDEX ix_PRetM_SID ON PRetM(SID);

-- emptied by: deletion, import
CREATE TABLE StCard (
  CRD      INTEGER CONSTRAINT FK_STCard_P REFERENCES PurchM(CRD),
  Sno      INTEGER,
  Itemcode TEXT COLLATE NOCASE,
  ItemName TEXT COLLATE NOCASE,
  Name     TEXT COLLATE NOCASE,
  Party    INTEGER,
  Dat      TEXT,
  Stock    REAL,
  Bonus    REAL,
  TP       REAL,
  Disc     REAL,
  CDisc    REAL,
  Stax     REAL,
  Per      REAL,
  Retail   REAL,
  STP      REAL,
  Total    REAL,
  Cmp      INTEGER,
  Batch    TEXT COLLATE NOCASE,
  Exp_Date TEXT,
  fcst     REAL,
  fst      REAL,
  AdvTx    REAL
);
CREATE INDEX ix_StCard_CRD ON StCard(CRD, Sno);
CREATE INDEX ix_StCard_NetStock ON StCard(Itemcode, Stock, Bonus);
-- The purchase lines of a period (the principal exports), by their date.
CREATE INDEX ix_StCard_Dat ON StCard(Dat, Cmp);

-- emptied by: deletion, import
CREATE TABLE StockReturn (
  CRD      INTEGER CONSTRAINT FK_StockReturn_P REFERENCES PRetM(CRD),
  Sno      INTEGER,
  Itemcode TEXT COLLATE NOCASE,
  ItemName TEXT COLLATE NOCASE,
  Name     TEXT COLLATE NOCASE,
  Party    INTEGER,
  Dat      TEXT,
  Stock    REAL,
  Bonus    REAL,
  TP       REAL,
  Disc     REAL,
  CDisc    REAL,
  Stax     REAL,
  Per      REAL,
  Retail   REAL,
  STP      REAL,
  Total    REAL,
  Cmp      INTEGER,
  Batch    TEXT COLLATE NOCASE,
  Exp_Date TEXT,
  fcst     REAL,
  fst      REAL,
  AdvTx    REAL
);
CREATE INDEX ix_StockReturn_CRD ON StockReturn(CRD, Sno);
CREATE INDEX ix_StockReturn_NetStock ON StockReturn(Itemcode, Stock, Bonus);

-- emptied by: deletion, import
CREATE TABLE Expiry (
  Itemcode TEXT COLLATE NOCASE,
  Batch    TEXT COLLATE NOCASE,
  BSno     INTEGER,
  Qty      INTEGER,
  Exp_Date TEXT,
  Card     INTEGER,
  TP       REAL,
  STP      REAL,
  Cst      REAL
);
CREATE INDEX ix_Expiry_Item ON Expiry(Itemcode, Batch);

-- emptied by: deletion, import
CREATE TABLE Batch (
  Itemcode TEXT COLLATE NOCASE,
  Batch    TEXT COLLATE NOCASE,
  BSNo     INTEGER,
  Qty      INTEGER,
  Expiry   TEXT,
  ItemName TEXT COLLATE NOCASE,
  Cst      REAL,
  STP      REAL
);
CREATE INDEX ix_Batch_Item ON Batch(Itemcode, Batch);

-- Printers ----------------------------------------------------------------------

CREATE TABLE DefaultPrinter (
  SNO         INTEGER,
  PrinterName TEXT COLLATE NOCASE,
  Def         INTEGER DEFAULT 0
);
