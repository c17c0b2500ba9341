-- Working rows of one workstation (tagged in CompN), shared work tables and
-- the smaller tables of the other subsystems.

-- Invoice autosave rows of one workstation.
-- emptied by: deletion, import
CREATE TABLE LastInv (
  SN     INTEGER,
  AccNo  INTEGER,
  Code   TEXT COLLATE NOCASE,
  Name   TEXT COLLATE NOCASE,
  Stock  REAL,
  Bon    REAL,
  STP    REAL,
  Net    REAL,
  Disc   REAL,
  Disc1  REAL,
  Profit REAL,
  Stax   REAL,
  Retail REAL,
  Batch  TEXT COLLATE NOCASE,
  Expiry TEXT,
  AdvTx  REAL,
  CompN  TEXT COLLATE NOCASE
);
CREATE INDEX ix_LastInv_CompN ON LastInv(CompN, SN);

CREATE TABLE Lastinv2 AS SELECT * FROM LastInv WHERE 0;
CREATE TABLE Lastinv3 AS SELECT * FROM LastInv WHERE 0;

-- Purchase order list (Itemcode, ItemName, Qty stand first, in that order).
CREATE TABLE PerOrder (
  Itemcode TEXT COLLATE NOCASE,
  ItemName TEXT COLLATE NOCASE,
  Qty      REAL,
  Per      REAL,
  Perpr    REAL,
  Net      REAL,
  SNO      INTEGER
);
-- One row per item: a second add is refused, not stored twice.
CREATE UNIQUE INDEX ux_PerOrder_Itemcode ON PerOrder(Itemcode);

-- Voucher working lines of one workstation.
CREATE TABLE TempAcc (
  SNO     INTEGER,
  Entry   INTEGER,
  AccNo   INTEGER,
  CName   TEXT COLLATE NOCASE,
  SID     INTEGER,
  SName   TEXT COLLATE NOCASE,
  Dat     TEXT,
  Prev    REAL,
  Details TEXT COLLATE NOCASE,
  Due     REAL,
  Rec     REAL,
  Balance REAL,
  CompN   TEXT COLLATE NOCASE
);

CREATE TABLE TempSupp (
  SNO     INTEGER,
  Entry   INTEGER,
  AccNo   INTEGER,
  CName   TEXT COLLATE NOCASE,
  Dat     TEXT,
  Prev    REAL,
  Details TEXT COLLATE NOCASE,
  Due     REAL,
  Paid    REAL,
  Balance REAL,
  CompN   TEXT COLLATE NOCASE
);

-- Cash book work table: the columns of QCashTran in the same order.
CREATE TABLE TempCash (
  LOC      INTEGER,
  Typ      TEXT COLLATE NOCASE,
  Code     INTEGER,
  DAT      TEXT,
  RefNo    INTEGER,
  Details0 TEXT COLLATE NOCASE,
  AmtIn    REAL,
  AmtOut   REAL
);

-- Banks (the columns stand in this order: a grid shows the whole table).
-- emptied by: import
CREATE TABLE Bank (
  Sno   INTEGER,
  Name  TEXT COLLATE NOCASE,
  AccNo TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_Bank_Sno ON Bank(Sno);

-- emptied by: import
CREATE TABLE BStat (
  Nbr    INTEGER,
  BSNo   INTEGER,
  Dat    TEXT,
  w_D    TEXT COLLATE NOCASE,
  Detail TEXT COLLATE NOCASE,
  Amount REAL,
  Bal    REAL
);
CREATE UNIQUE INDEX ux_BStat_Nbr ON BStat(Nbr);
CREATE INDEX ix_BStat_Bank ON BStat(BSNo, Nbr);

-- emptied by: import
CREATE TABLE ExpHead (
  EHead INTEGER,
  HName TEXT COLLATE NOCASE
);
CREATE UNIQUE INDEX ux_ExpHead_EHead ON ExpHead(EHead);

-- emptied by: import
CREATE TABLE Expenses (
  Sno     INTEGER,
  Dat     TEXT,
  EHead   INTEGER,
  HName   TEXT COLLATE NOCASE,
  Details TEXT COLLATE NOCASE,
  Amount  REAL
);
CREATE INDEX ix_Expenses_Dat ON Expenses(Dat);

-- Work table of the salesman sale report.
CREATE TABLE PrintInv3 (
  Itemcode TEXT COLLATE NOCASE,
  ItemName TEXT COLLATE NOCASE,
  Stock    REAL,
  Bonus    REAL,
  TP       REAL,
  Net      REAL
);

-- Dot-matrix print staging rows of one workstation (figures as printed text).
-- emptied by: deletion, import
CREATE TABLE Printinv (
  Sno       INTEGER,
  Itemcode  TEXT COLLATE NOCASE,
  ItemName  TEXT COLLATE NOCASE,
  Batch     TEXT COLLATE NOCASE,
  Company   TEXT COLLATE NOCASE,
  Stock     INTEGER,
  BonSig    TEXT,
  Bonus     TEXT,
  Retail    TEXT,
  TP        TEXT,
  Gross     TEXT,
  StaxValue TEXT,
  DiscValue TEXT,
  DiscSig   TEXT,
  Disc      TEXT,
  Stax      TEXT,
  Net       TEXT,
  CompN     TEXT COLLATE NOCASE,
  Disc1     REAL,
  Advtx     REAL
);
CREATE INDEX ix_Printinv_CompN ON Printinv(CompN, Sno);

CREATE TABLE printinv2 (
  ItemCode  TEXT COLLATE NOCASE,
  ItemName  TEXT COLLATE NOCASE,
  Batch     TEXT COLLATE NOCASE,
  SNO       INTEGER,
  TP        TEXT,
  Stock     INTEGER,
  Bonus     TEXT,
  Disc      TEXT,
  Net       TEXT,
  BonSig    TEXT,
  stax      TEXT,
  Retail    TEXT,
  DiscSig   TEXT,
  DiscValue TEXT,
  StaxValue TEXT,
  Gross     TEXT,
  Company   TEXT COLLATE NOCASE,
  Disc1     REAL
);

-- Remote print queue: LC 1 marks a request waiting to be printed, LC 2 one
-- a print server has claimed (ClaimedBy, ClaimedAt). USR is the requesting
-- workstation and QueuedAt the time on its clock when it asked; Tries and
-- LastError count the failed prints, Told marks that the requester was told.
-- SNO orders the queue and restarts at 1 once it is empty; Token names one
-- request for good, so a claim never lands on a later request of that SNO.
-- emptied by: deletion, import
CREATE TABLE RemPrint (
  SNO       INTEGER,
  LC        REAL,
  NBR       INTEGER,
  USR       TEXT COLLATE NOCASE,
  ClaimedBy TEXT COLLATE NOCASE,
  ClaimedAt TEXT,
  Tries     INTEGER DEFAULT 0,
  LastError TEXT,
  Told      INTEGER DEFAULT 0,
  Token     TEXT,
  QueuedAt  TEXT
);
CREATE UNIQUE INDEX ux_RemPrint_SNO ON RemPrint(SNO);

-- The sign of life of every print server: each one counts Beat up at every
-- tick of its poll. Another server judges a claim abandoned only when the
-- count has stood still for minutes on its own clock.
CREATE TABLE PrintBeat (
  Server TEXT COLLATE NOCASE PRIMARY KEY,
  Beat   INTEGER
);

-- Purchase autosave rows of one workstation.
-- emptied by: deletion, import
CREATE TABLE ChngStock (
  CompN    TEXT COLLATE NOCASE,
  SN       INTEGER,
  Code     TEXT COLLATE NOCASE,
  Name     TEXT COLLATE NOCASE,
  TP       REAL,
  Stock    REAL,
  Bon      REAL,
  Disc     REAL,
  Net      REAL,
  STP      REAL,
  Exp_Date TEXT,
  Retail   REAL,
  Per      REAL,
  Cmp      INTEGER,
  Party    INTEGER,
  Stax     REAL,
  Batch    TEXT COLLATE NOCASE,
  fcst     REAL,
  fst      REAL,
  AdvTx    REAL
);
-- One row per line: a workstation's copy never holds a line twice.
CREATE UNIQUE INDEX ux_ChngStock_CompN_SN ON ChngStock(CompN, SN);

CREATE TABLE Chngstock2 AS SELECT * FROM ChngStock WHERE 0;
CREATE TABLE Chngstock3 AS SELECT * FROM ChngStock WHERE 0;

-- Suppliers' net amounts and payments made on purchase cards.
-- emptied by: import
CREATE TABLE PartyNet (
  Accno  INTEGER,
  Dat    TEXT,
  Amount REAL,
  Op     REAL
);
CREATE INDEX ix_PartyNet_Accno ON PartyNet(Accno);

-- emptied by: import
CREATE TABLE CashPaid (
  Cardno INTEGER,
  Dat    TEXT,
  AccNo  INTEGER,
  Name   TEXT COLLATE NOCASE,
  Amount REAL
);
CREATE INDEX ix_CashPaid_Cardno ON CashPaid(Cardno);

-- Stock summary work table; rows are read in the order they were added.
CREATE TABLE Summary (
  Part1 TEXT,
  N1    REAL,
  Part2 TEXT,
  N2    REAL,
  Part3 TEXT,
  N3    REAL
);

-- Distribution report work tables. The quantity columns of GRP are text:
-- they may hold the "packs/units" form.
-- emptied by: deletion, import
CREATE TABLE GRP (
  Itemcode TEXT COLLATE NOCASE,
  itemName TEXT COLLATE NOCASE,
  Grop     TEXT COLLATE NOCASE,
  OpBal    TEXT,
  TP       REAL,
  RecS     TEXT,
  SaleU    TEXT,
  Ret      TEXT,
  Nets     TEXT,
  CBal     TEXT,
  TotVal   REAL,
  OpVal    REAL,
  RecVal   REAL,
  NSalVal  REAL,
  BalVal   REAL,
  PrRet    REAL,
  BonRet   INTEGER,
  Batch    TEXT COLLATE NOCASE
);

CREATE TABLE ArSale (
  Itemcode TEXT COLLATE NOCASE,
  ItemName TEXT COLLATE NOCASE,
  TP REAL,
  T0 INTEGER,
  T1 REAL DEFAULT 0, T2 REAL DEFAULT 0, T3 REAL DEFAULT 0, T4 REAL DEFAULT 0,
  T5 REAL DEFAULT 0, T6 REAL DEFAULT 0, T7 REAL DEFAULT 0, T8 REAL DEFAULT 0,
  T9 REAL DEFAULT 0, T10 REAL DEFAULT 0, T11 REAL DEFAULT 0, T12 REAL DEFAULT 0,
  T13 REAL DEFAULT 0, T14 REAL DEFAULT 0, T15 REAL DEFAULT 0, T16 REAL DEFAULT 0,
  T17 REAL DEFAULT 0, T18 REAL DEFAULT 0, T19 REAL DEFAULT 0, T20 REAL DEFAULT 0,
  T21 REAL DEFAULT 0, T22 REAL DEFAULT 0, T23 REAL DEFAULT 0, T24 REAL DEFAULT 0,
  T25 REAL DEFAULT 0, T26 REAL DEFAULT 0, T27 REAL DEFAULT 0, T28 REAL DEFAULT 0,
  T29 REAL DEFAULT 0, T30 REAL DEFAULT 0, T31 REAL DEFAULT 0, T32 REAL DEFAULT 0,
  T33 REAL DEFAULT 0, T34 REAL DEFAULT 0, T35 REAL DEFAULT 0, T36 REAL DEFAULT 0,
  T37 REAL DEFAULT 0, T38 REAL DEFAULT 0, T39 REAL DEFAULT 0, T40 REAL DEFAULT 0,
  Total REAL
);

CREATE TABLE TempArSale (
  itemcode TEXT COLLATE NOCASE,
  Itemname TEXT COLLATE NOCASE,
  Tot      REAL,
  Terr     INTEGER,
  cmp      INTEGER,
  STP      REAL
);

CREATE TABLE SaleSummary (
  SNO      INTEGER,
  InvNo    INTEGER,
  Name     TEXT COLLATE NOCASE,
  TotB     REAL,
  Rec      REAL,
  Bal      REAL,
  AccNo    INTEGER,
  PrevB    REAL,
  Currbalt REAL,
  Profit   REAL,
  Disc     REAL,
  PrevRec  REAL
);

-- Yearly sale: one column a month, in order (a layout binds them by position).
-- emptied by: import
CREATE TABLE YearSale (
  Itemcode TEXT COLLATE NOCASE,
  ItemName TEXT COLLATE NOCASE,
  A REAL DEFAULT 0, B REAL DEFAULT 0, C REAL DEFAULT 0, D REAL DEFAULT 0,
  E REAL DEFAULT 0, F REAL DEFAULT 0, G REAL DEFAULT 0, H REAL DEFAULT 0,
  I REAL DEFAULT 0, J REAL DEFAULT 0, K REAL DEFAULT 0, L REAL DEFAULT 0,
  TOT REAL
);

-- Barcode label rows of one workstation.
CREATE TABLE General1 (
  SNO   INTEGER,
  A1    TEXT, A2 TEXT,
  B1    TEXT, B2 TEXT,
  C1    TEXT, C2 TEXT,
  D1    TEXT, D2 TEXT,
  E2    TEXT, F2 TEXT, G2 TEXT, H2 TEXT,
  CompN TEXT COLLATE NOCASE
);
CREATE INDEX ix_General1_CompN ON General1(CompN, SNO);

-- Closed accounting periods.
-- emptied by: deletion, import
CREATE TABLE Closing (
  Sno      INTEGER,
  DatStart TEXT,
  DatEnd   TEXT,
  Address  TEXT,
  Days     REAL,
  Sale     REAL,
  Profit   REAL,
  Stock    REAL,
  Customer REAL,
  Company  REAL,
  Exp      REAL,
  Liab     REAL,
  Invoices REAL,
  Assets   REAL
);

-- Table kept only to be emptied by the maintenance tools.
-- emptied by: deletion, import
CREATE TABLE NWLog (
  SNO    INTEGER,
  Dat    TEXT,
  Detail TEXT
);

-- Receipt slips (made by the older table builder; read by no layout).
CREATE TABLE Rec (
  Sno     INTEGER,
  NBR     INTEGER,
  AccNo   INTEGER,
  Name    TEXT COLLATE NOCASE,
  Address TEXT COLLATE NOCASE,
  Detail  TEXT COLLATE NOCASE,
  Dat     TEXT,
  Invno   INTEGER,
  Prev    REAL,
  Paid    REAL,
  Rec     REAL,
  Balance REAL
);

