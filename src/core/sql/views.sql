-- Saved queries of the database file, read like tables by the program.

-- Net quantity in hand per item: one row for every item, moved or not.
-- Return invoices (negative numbers) count only through Ret and BonRet.
CREATE VIEW QNetStock AS
SELECT s.Itemcode AS Itemcode,
       COALESCE(s.OpStock, 0)
     + COALESCE((SELECT SUM(c.Stock) FROM StCard c WHERE c.Itemcode = s.Itemcode), 0)
     - COALESCE((SELECT SUM(i.Qty) FROM Invoice i WHERE i.Itemcode = s.Itemcode AND i.InvNo > 0), 0)
     + COALESCE((SELECT SUM(i.Ret) FROM Invoice i WHERE i.Itemcode = s.Itemcode), 0)
     - COALESCE((SELECT SUM(r.Stock) FROM StockReturn r WHERE r.Itemcode = s.Itemcode), 0) AS NQTy,
       COALESCE(s.OpBonus, 0)
     + COALESCE((SELECT SUM(c.Bonus) FROM StCard c WHERE c.Itemcode = s.Itemcode), 0)
     - COALESCE((SELECT SUM(i.Bonus) FROM Invoice i WHERE i.Itemcode = s.Itemcode AND i.InvNo > 0), 0)
     + COALESCE((SELECT SUM(i.BonRet) FROM Invoice i WHERE i.Itemcode = s.Itemcode), 0)
     - COALESCE((SELECT SUM(r.Bonus) FROM StockReturn r WHERE r.Itemcode = s.Itemcode), 0) AS NBon
FROM Stock s;

CREATE VIEW QPurch AS
SELECT CRD, Sno, Itemcode, Stock, Bonus FROM StCard;

CREATE VIEW QPRet AS
SELECT CRD, Sno, Itemcode, Stock, Bonus FROM StockReturn;

-- Every invoice line with its header; AID is the invoice's area, Supp the
-- item's supplier.
CREATE VIEW QSaleInv AS
SELECT i.InvNo AS InvNo, p.Dat AS Dat, i.Itemcode AS Itemcode, i.ItemName AS ItemName,
       i.Qty AS Qty, i.Bonus AS Bonus, i.Ret AS Ret, i.BonRet AS BonRet,
       i.TradePrice AS TradePrice, i.Disc AS Disc, i.Net AS Net, i.Profit AS Profit,
       i.Batch AS Batch, p.AccNo AS AccNo, p.SID AS SID, p.Terr AS AID, i.Cmp AS Cmp,
       s.Supp AS Supp
FROM Invoice i
LEFT JOIN InvPar p ON p.InvNo = i.InvNo
LEFT JOIN Stock s ON s.Itemcode = i.Itemcode;

CREATE VIEW QPurchM AS
SELECT m.CRD AS CRD, m.SID AS SID, t.AccNo AS AccNo, t.Name AS Name, m.Dat AS Dat
FROM PurchM m LEFT JOIN Topay t ON t.AccNo = m.SID;

CREATE VIEW QPRetM AS
SELECT m.CRD AS CRD, m.SID AS SID, t.AccNo AS AccNo, t.Name AS Name, m.Dat AS Dat
FROM PRetM m LEFT JOIN Topay t ON t.AccNo = m.SID;

CREATE VIEW QPurchDet AS
SELECT c.CRD AS CRD, c.CRD AS NBR, m.Dat AS Dat, t.Name AS Name, c.Sno AS Sno,
       c.Itemcode AS Itemcode, c.ItemName AS ItemName, c.Stock AS Stock, c.Bonus AS Bonus,
       c.TP AS TP, c.Per AS Per, c.Disc AS Disc, c.Total AS Total,
       m.SID AS Accno, c.Cmp AS Cmp
FROM StCard c
LEFT JOIN PurchM m ON m.CRD = c.CRD
LEFT JOIN Topay t ON t.AccNo = m.SID;

-- Units received per item and batch on purchase cards (bought and bonus),
-- and units of that batch gone out on sale invoices net of every return.
CREATE VIEW QBNetStock AS
SELECT c.Itemcode AS Itemcode, c.Batch AS Batch,
       SUM(COALESCE(c.Stock, 0) + COALESCE(c.Bonus, 0)) AS N,
       COALESCE((SELECT SUM(CASE WHEN i.InvNo > 0 THEN COALESCE(i.Qty, 0) + COALESCE(i.Bonus, 0) ELSE 0 END)
                      - SUM(COALESCE(i.Ret, 0) + COALESCE(i.BonRet, 0))
                 FROM Invoice i WHERE i.Itemcode = c.Itemcode AND i.Batch = c.Batch), 0) AS OT
FROM StCard c
GROUP BY c.Itemcode, c.Batch;

-- Sale of each item by the area stored on its invoice, one row per invoice
-- line with the invoice's date; a return invoice's line counts as negative
-- units. NetTot values the net units at the item's present sale price.
CREATE VIEW AreawiseSale AS
SELECT i.Itemcode AS Itemcode, i.ItemName AS Itemname, i.Cmp AS Cmp,
       p.Terr AS Terr, t.Area AS Area, s.STP AS STP, p.Dat AS Dat,
       CASE WHEN i.InvNo > 0 THEN COALESCE(i.Qty, 0) ELSE 0 END AS Sal,
       COALESCE(i.Ret, 0) AS Ret,
       CASE WHEN i.InvNo > 0 THEN COALESCE(i.Qty, 0) ELSE 0 END - COALESCE(i.Ret, 0) AS Tot,
       COALESCE(s.STP, 0) * (CASE WHEN i.InvNo > 0 THEN COALESCE(i.Qty, 0) ELSE 0 END - COALESCE(i.Ret, 0)) AS NetTot
FROM InvPar p
JOIN Invoice i ON i.InvNo = p.InvNo
LEFT JOIN Terr t ON t.SNO = p.Terr
LEFT JOIN Stock s ON s.Itemcode = i.Itemcode;

-- Amount received with each invoice (the header keeps it).
CREATE VIEW Cash AS
SELECT InvNo, Rec AS Amount FROM InvPar WHERE COALESCE(Rec, 0) <> 0;

-- Every cash movement: the cash book rows and the expenses (source 6).
CREATE VIEW QCashTran AS
SELECT LOC AS LOC,
       CASE LOC WHEN 0 THEN 'Cash' WHEN 1 THEN 'Invoice' WHEN 3 THEN 'Purchase'
                WHEN 7 THEN 'Bank' ELSE 'Other' END AS Typ,
       AccNo AS Code, Dat AS DAT, RefNo AS RefNo, Detail AS Details0,
       COALESCE(Inc, 0) AS AmtIn, COALESCE(Out, 0) AS AmtOut
FROM CashinHand
UNION ALL
SELECT 6, 'Expense', EHead, Dat, Sno,
       TRIM(COALESCE(HName, '') || ' ' || COALESCE(Details, '')),
       0, COALESCE(Amount, 0)
FROM Expenses;

-- The expenses the sale summary adds up.
CREATE VIEW Exp AS
SELECT Dat, Amount, Details AS Detail FROM Expenses;
