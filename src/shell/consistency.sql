-- The invariants every book must keep, whatever windows wrote it: the tests
-- check every book they make, and kavri-check checks a shop's book. Each
-- statement answers one row: the check's name and its count of violations
-- (0 when the book keeps it). Written once for SQLite and PostgreSQL: dates
-- are ISO texts, compared by their first ten characters. Negative quantities
-- are allowed; a stock line with both a quantity in and a quantity out is not.

SELECT 'documents whose ledger lines do not balance (opening vouchers excepted)' AS name, COUNT(*) AS violations
FROM (SELECT s.TranNo FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo
      WHERE COALESCE(t.Cancel, 0) = 0 AND t.TranType <> 11
      GROUP BY s.TranNo
      HAVING abs(SUM(COALESCE(s.Debit, 0)) - SUM(COALESCE(s.Credit, 0))) >= 0.005) unbalanced;

SELECT 'ledger lines with both a debit and a credit' AS name, COUNT(*) AS violations
FROM SubTransactions WHERE COALESCE(Debit, 0) <> 0 AND COALESCE(Credit, 0) <> 0;

-- NOT EXISTS, not NOT IN: the server reads NOT IN over a large table row by row.
SELECT 'line, ledger or ageing rows of no document' AS name,
       (SELECT COUNT(*) FROM SubTransactions r WHERE NOT EXISTS (SELECT 1 FROM Transactions t WHERE t.TranNo = r.TranNo))
     + (SELECT COUNT(*) FROM StockFlow r WHERE NOT EXISTS (SELECT 1 FROM Transactions t WHERE t.TranNo = r.TranNo))
     + (SELECT COUNT(*) FROM AgingDr r WHERE NOT EXISTS (SELECT 1 FROM Transactions t WHERE t.TranNo = r.TranNo))
     + (SELECT COUNT(*) FROM AgingCr r WHERE NOT EXISTS (SELECT 1 FROM Transactions t WHERE t.TranNo = r.TranNo))
       AS violations;

SELECT 'document numbers used twice in one type and year (bills of material across years)' AS name,
       COUNT(*) AS violations
FROM (SELECT 1 AS twice FROM Transactions WHERE TranType <> 95 GROUP BY TranType, FYID, DocNo HAVING COUNT(*) > 1
      UNION ALL
      SELECT 1 FROM Transactions WHERE TranType = 95 GROUP BY DocNo HAVING COUNT(*) > 1) duplicates;

SELECT 'stock lines with both a quantity in and a quantity out' AS name, COUNT(*) AS violations
FROM StockFlow WHERE COALESCE(StockIn, 0) <> 0 AND COALESCE(StockOut, 0) <> 0;

SELECT 'years in which the walk-in customer or the cash vendor keeps a balance' AS name, COUNT(*) AS violations
FROM (SELECT t.FYID, s.AccCode FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo
      WHERE COALESCE(t.Cancel, 0) = 0 AND s.AccCode IN (12001001, 21001001)
      GROUP BY t.FYID, s.AccCode
      HAVING abs(SUM(COALESCE(s.Debit, 0)) - SUM(COALESCE(s.Credit, 0))) >= 0.005) balances;

SELECT 'receivables settled beyond their amount' AS name, COUNT(*) AS violations
FROM (SELECT 1 AS beyond FROM AgingDr
      WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE COALESCE(Cancel, 0) = 0)
      GROUP BY DocNo, TranDate, PartyCode, FYID
      HAVING SUM(COALESCE(TrAmount, 0)) - SUM(COALESCE(TotPayment, 0)) < -0.005) receivables;

SELECT 'payables settled beyond their amount' AS name, COUNT(*) AS violations
FROM (SELECT 1 AS beyond FROM AgingCr
      WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE COALESCE(Cancel, 0) = 0)
      GROUP BY DocNo, VendorInvNo, TranDate, PartyCode, FYID
      HAVING SUM(COALESCE(TrAmount, 0)) - SUM(COALESCE(TotPayment, 0)) < -0.005) payables;

SELECT 'settlements of receivables or payables that do not exist' AS name,
       (SELECT COUNT(*) FROM (SELECT 1 AS settled FROM AgingDr
                              WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE COALESCE(Cancel, 0) = 0)
                              GROUP BY DocNo, TranDate, PartyCode, FYID
                              HAVING SUM(COALESCE(TrAmount, 0)) = 0 AND SUM(COALESCE(TotPayment, 0)) <> 0) dr)
     + (SELECT COUNT(*) FROM (SELECT 1 AS settled FROM AgingCr
                              WHERE TranNo IN (SELECT TranNo FROM Transactions WHERE COALESCE(Cancel, 0) = 0)
                              GROUP BY DocNo, VendorInvNo, TranDate, PartyCode, FYID
                              HAVING SUM(COALESCE(TrAmount, 0)) = 0 AND SUM(COALESCE(TotPayment, 0)) <> 0) cr)
       AS violations;

-- Receipts and payments keep their settlement rows when cancelled; the
-- balances leave rows of cancelled documents out.
SELECT 'cancelled invoices, bills or returns that still write ageing rows' AS name, COUNT(*) AS violations
FROM Transactions t
WHERE COALESCE(t.Cancel, 0) <> 0 AND t.TranType NOT IN (28, 29, 38, 39, 95)
  AND (EXISTS (SELECT 1 FROM AgingDr a WHERE a.TranNo = t.TranNo)
       OR EXISTS (SELECT 1 FROM AgingCr a WHERE a.TranNo = t.TranNo));

SELECT 'documents dated outside their year (opening vouchers the day before it; bills of material excepted)' AS name,
       COUNT(*) AS violations
FROM Transactions t JOIN FinancialYear f ON f.FYID = t.FYID
WHERE t.TranType NOT IN (11, 95)
  AND (substr(t.TranDate, 1, 10) < substr(f.FinancialYearStart, 1, 10)
       OR substr(t.TranDate, 1, 10) > substr(f.FinancialYearEnd, 1, 10));

SELECT 'years without exactly one opening voucher and one closing-stock voucher' AS name, COUNT(*) AS violations
FROM FinancialYear f
WHERE (SELECT COUNT(*) FROM Transactions t WHERE t.FYID = f.FYID AND t.TranType = 11) <> 1
   OR (SELECT COUNT(*) FROM Transactions t WHERE t.FYID = f.FYID AND t.TranType = 51) <> 1;

SELECT 'ledger or item lines whose copies of their document''s year, date, type, flags, number, reference, party or employee differ from it' AS name,
       (SELECT COUNT(*) FROM SubTransactions s JOIN Transactions t ON t.TranNo = s.TranNo
        WHERE COALESCE(s.DocFYID, -1) <> COALESCE(t.FYID, -1) OR COALESCE(s.DocDate, '') <> COALESCE(t.TranDate, '')
           OR COALESCE(s.DocType, -1) <> COALESCE(t.TranType, -1)
           OR COALESCE(s.DocCancel, 0) <> COALESCE(t.Cancel, 0)
           OR s.DocNo IS DISTINCT FROM t.DocNo OR s.DocD1 IS DISTINCT FROM t.D1)
     + (SELECT COUNT(*) FROM StockFlow s JOIN Transactions t ON t.TranNo = s.TranNo
        WHERE COALESCE(s.DocFYID, -1) <> COALESCE(t.FYID, -1) OR COALESCE(s.DocDate, '') <> COALESCE(t.TranDate, '')
           OR COALESCE(s.DocType, -1) <> COALESCE(t.TranType, -1)
           OR COALESCE(s.DocCancel, 0) <> COALESCE(t.Cancel, 0)
           OR COALESCE(s.DocInvLedger, 0) <> COALESCE(t.InvLedger, 0)
           OR s.DocParty IS DISTINCT FROM t.PartyCode2 OR s.DocEmp IS DISTINCT FROM t.EmpID) AS violations;

SELECT 'ageing rows whose copy of their document''s cancel flag differs from it' AS name, COUNT(*) AS violations
FROM (SELECT a.TranNo FROM AgingDr a JOIN Transactions t ON t.TranNo = a.TranNo
      WHERE COALESCE(a.DocCancel, 0) <> COALESCE(t.Cancel, 0)
      UNION ALL
      SELECT a.TranNo FROM AgingCr a JOIN Transactions t ON t.TranNo = a.TranNo
      WHERE COALESCE(a.DocCancel, 0) <> COALESCE(t.Cancel, 0)) differing;

-- A document's item lines, its totals and its ledger lines agree, at the
-- values its save posts. A line's amount is its quantity at its rate, and
-- its net amount the amount less its discount, each rounded to cents; the
-- quantity and rate are stored rounded to cents too, which the margin of
-- the first test allows. The lines of a production are left out: the
-- components a bill of material gave are its amounts scaled, and the
-- product takes the cost of the whole. Cancelled documents count nowhere.
SELECT 'item lines whose amount is not their quantity at their rate, or whose net amount is not their amount less their discount' AS name,
       COUNT(*) AS violations
FROM StockFlow
WHERE DocType IN (20, 22, 25, 30, 32, 35, 43, 45, 47, 91, 92, 93, 94) AND DocCancel = 0
  AND (abs(COALESCE(GrossAmt, 0) - (COALESCE(StockOut, 0) + COALESCE(StockIn, 0)) * COALESCE(Rate, 0))
         > 0.005 * (abs(COALESCE(StockOut, 0) + COALESCE(StockIn, 0)) + abs(COALESCE(Rate, 0))) + 0.0051
       OR abs(COALESCE(ItemValue, 0) - COALESCE(GrossAmt, 0) + COALESCE(DiscAmt, 0)) > 0.0101);

-- Sales, purchases and their returns: the net total is the lines' net
-- amounts less the additional discount, rounded to the whole, with the
-- carriage. Challans, gate passes and quotations: the lines' amounts, to
-- the whole. Sale and purchase orders and adjustments: the lines' amounts.
-- A transfer: the amounts of the lines that leave, and as much comes in at
-- the other place. A production: its material cost the components'
-- amounts, its goods manufactured the product's, and that the material,
-- labour, overhead and outsourcing.
SELECT 'documents whose totals are not those of their item lines' AS name, COUNT(*) AS violations
FROM (SELECT t.TranNo
      FROM Transactions t LEFT JOIN StockFlow s ON s.TranNo = t.TranNo
      WHERE t.TranType IN (20, 22, 25, 30, 32, 35, 42, 43, 45, 47, 91, 92, 93, 94) AND COALESCE(t.Cancel, 0) = 0
      GROUP BY t.TranNo, t.TranType, t.TrAmount, t.Carriage, t.Discount, t.Received, t.Balance
      HAVING (t.TranType IN (22, 25, 32, 35)
              AND abs(COALESCE(t.TrAmount, 0) - COALESCE(t.Carriage, 0) + COALESCE(t.Discount, 0)
                      - SUM(COALESCE(s.ItemValue, 0))) > 0.5001)
          OR (t.TranType IN (20, 30, 91, 94) AND abs(COALESCE(t.TrAmount, 0) - SUM(COALESCE(s.GrossAmt, 0))) > 0.5001)
          OR (t.TranType IN (45, 47, 92, 93) AND abs(COALESCE(t.TrAmount, 0) - SUM(COALESCE(s.GrossAmt, 0))) >= 0.005)
          OR (t.TranType = 43
              AND (abs(COALESCE(t.TrAmount, 0)
                       - SUM(CASE WHEN s.StockOut IS NOT NULL THEN COALESCE(s.GrossAmt, 0) ELSE 0 END)) >= 0.005
                   OR abs(COALESCE(t.TrAmount, 0)
                          - SUM(CASE WHEN s.StockIn IS NOT NULL THEN COALESCE(s.GrossAmt, 0) ELSE 0 END)) >= 0.005
                   OR abs(SUM(COALESCE(s.StockOut, 0)) - SUM(COALESCE(s.StockIn, 0))) >= 0.005))
          OR (t.TranType = 42
              AND (abs(COALESCE(t.Discount, 0)
                       - SUM(CASE WHEN s.StockOut IS NOT NULL THEN COALESCE(s.GrossAmt, 0) ELSE 0 END)) >= 0.005
                   OR abs(COALESCE(t.TrAmount, 0)
                          - SUM(CASE WHEN s.StockIn IS NOT NULL THEN COALESCE(s.GrossAmt, 0) ELSE 0 END)) >= 0.005
                   OR abs(COALESCE(t.TrAmount, 0) - COALESCE(t.Discount, 0) - COALESCE(t.Carriage, 0)
                          - COALESCE(t.Received, 0) - COALESCE(t.Balance, 0)) >= 0.005))) broken;

-- Sales, purchases and their returns post their net total less the
-- carriage to their income or expense account: a credit for sales and
-- purchase returns, a debit for purchases and sale returns. Adjustments
-- and productions debit their total, one account each. Transfers,
-- challans and gate passes post no ledger lines.
SELECT 'documents whose ledger lines do not post the totals of their item lines' AS name, COUNT(*) AS violations
FROM (SELECT t.TranNo
      FROM Transactions t LEFT JOIN SubTransactions s ON s.TranNo = t.TranNo
      WHERE t.TranType IN (22, 25, 32, 35, 42, 45, 47) AND COALESCE(t.Cancel, 0) = 0
      GROUP BY t.TranNo, t.TranType, t.PartyCode, t.TrAmount, t.Carriage
      HAVING abs(CASE WHEN t.TranType IN (42, 45, 47) THEN SUM(COALESCE(s.Debit, 0))
                      WHEN t.TranType IN (25, 32)
                      THEN SUM(CASE WHEN s.AccCode = t.PartyCode THEN COALESCE(s.Credit, 0) - COALESCE(s.Debit, 0)
                                    ELSE 0 END) + COALESCE(t.Carriage, 0)
                      ELSE SUM(CASE WHEN s.AccCode = t.PartyCode THEN COALESCE(s.Debit, 0) - COALESCE(s.Credit, 0)
                                    ELSE 0 END) + COALESCE(t.Carriage, 0) END
                 - COALESCE(t.TrAmount, 0)) >= 0.005) broken;

-- The sums the book keeps equal the rows they sum: each kept row less the
-- rows of its key leaves nothing, and no key of the rows lacks its kept row.
SELECT 'months of accounts (AccountMonths) that differ from their ledger lines' AS name, COUNT(*) AS violations
FROM (SELECT FYID, AccCode, Month FROM
        (SELECT FYID, AccCode, Month, Debit, Credit, Lines, Listed FROM AccountMonths
         UNION ALL
         SELECT DocFYID, AccCode, substr(DocDate, 1, 7), -COALESCE(Debit, 0), -COALESCE(Credit, 0), -1,
                CASE WHEN COALESCE(Debit, 0) <> 0 OR COALESCE(Credit, 0) <> 0 THEN -1 ELSE 0 END
         FROM SubTransactions
         WHERE DocFYID IS NOT NULL AND DocCancel = 0 AND AccCode IS NOT NULL AND DocDate IS NOT NULL) both_sides
      GROUP BY FYID, AccCode, Month
      HAVING abs(SUM(Debit)) >= 0.005 OR abs(SUM(Credit)) >= 0.005 OR SUM(Lines) <> 0 OR SUM(Listed) <> 0) differing;

SELECT 'months of items (StockMonths) that differ from their item lines' AS name, COUNT(*) AS violations
FROM (SELECT FYID, ItemCode, LocationID, Month FROM
        (SELECT FYID, ItemCode, LocationID, Month, QtyIn, QtyOut, ValueIn, ValueOut, Lines, CostQty, CostValue,
                CostValued FROM StockMonths
         UNION ALL
         SELECT DocFYID, ItemCode, COALESCE(LocationID, 0), substr(DocDate, 1, 7), -COALESCE(StockIn, 0),
                -COALESCE(StockOut, 0),
                CASE WHEN StockIn IS NOT NULL THEN -COALESCE(ItemValue, 0) ELSE 0 END,
                CASE WHEN StockOut IS NOT NULL THEN -COALESCE(ItemValue, 0) ELSE 0 END, -1,
                CASE WHEN StockIn IS NOT NULL AND DocType IN (11, 21, 22, 42, 45) THEN -StockIn ELSE 0 END,
                CASE WHEN StockIn IS NOT NULL AND DocType IN (11, 21, 22, 42, 45) THEN -COALESCE(ItemValue, 0) ELSE 0 END,
                CASE WHEN StockIn IS NOT NULL AND DocType IN (11, 21, 22, 42, 45) AND ItemValue IS NOT NULL THEN -1
                     ELSE 0 END
         FROM StockFlow
         WHERE DocFYID IS NOT NULL AND DocCancel = 0 AND DocInvLedger = 0 AND ItemCode IS NOT NULL
           AND DocDate IS NOT NULL) both_sides
      GROUP BY FYID, ItemCode, LocationID, Month
      HAVING abs(SUM(QtyIn)) >= 0.005 OR abs(SUM(QtyOut)) >= 0.005 OR abs(SUM(ValueIn)) >= 0.005
          OR abs(SUM(ValueOut)) >= 0.005 OR SUM(Lines) <> 0 OR abs(SUM(CostQty)) >= 0.005
          OR abs(SUM(CostValue)) >= 0.005 OR SUM(CostValued) <> 0) differing;

SELECT 'receivables (ReceivableBalances) whose sums differ from their ageing rows' AS name, COUNT(*) AS violations
FROM (SELECT FYID, PartyCode, DocNo, TranDate FROM
        (SELECT FYID, PartyCode, DocNo, TranDate, Documents, TrAmounts, Returns, Payments, WHTaxs, AdvAdjs, Discounts,
                TotPayments FROM ReceivableBalances
         UNION ALL
         SELECT FYID, PartyCode, DocNo, TranDate, CASE WHEN TranType IN (11, 31, 32) THEN -1 ELSE 0 END,
                -COALESCE(TrAmount, 0), -COALESCE("return", 0), -COALESCE(Payment, 0), -COALESCE(WHTax, 0),
                -COALESCE(AdvAdj, 0), -COALESCE(Discount, 0), -COALESCE(TotPayment, 0)
         FROM AgingDr
         WHERE DocCancel = 0 AND FYID IS NOT NULL AND PartyCode IS NOT NULL AND DocNo IS NOT NULL
           AND TranDate IS NOT NULL) both_sides
      GROUP BY FYID, PartyCode, DocNo, TranDate
      HAVING SUM(Documents) <> 0 OR abs(SUM(TrAmounts)) >= 0.005 OR abs(SUM(Returns)) >= 0.005
          OR abs(SUM(Payments)) >= 0.005 OR abs(SUM(WHTaxs)) >= 0.005 OR abs(SUM(AdvAdjs)) >= 0.005
          OR abs(SUM(Discounts)) >= 0.005 OR abs(SUM(TotPayments)) >= 0.005) differing;

SELECT 'payables (PayableBalances) whose sums differ from their ageing rows' AS name, COUNT(*) AS violations
FROM (SELECT FYID, PartyCode, DocNo, VendorKey, TranDate FROM
        (SELECT FYID, PartyCode, DocNo, VendorKey, TranDate, Documents, TrAmounts, Returns, Payments, WHTaxs, AdvAdjs,
                Discounts, TotPayments FROM PayableBalances
         UNION ALL
         SELECT FYID, PartyCode, DocNo, COALESCE(VendorInvNo, ''), TranDate,
                CASE WHEN TranType IN (11, 21, 22) THEN -1 ELSE 0 END,
                -COALESCE(TrAmount, 0), -COALESCE("return", 0), -COALESCE(Payment, 0), -COALESCE(WHTax, 0),
                -COALESCE(AdvAdj, 0), -COALESCE(Discount, 0), -COALESCE(TotPayment, 0)
         FROM AgingCr
         WHERE DocCancel = 0 AND FYID IS NOT NULL AND PartyCode IS NOT NULL AND DocNo IS NOT NULL
           AND TranDate IS NOT NULL) both_sides
      GROUP BY FYID, PartyCode, DocNo, VendorKey, TranDate
      HAVING SUM(Documents) <> 0 OR abs(SUM(TrAmounts)) >= 0.005 OR abs(SUM(Returns)) >= 0.005
          OR abs(SUM(Payments)) >= 0.005 OR abs(SUM(WHTaxs)) >= 0.005 OR abs(SUM(AdvAdjs)) >= 0.005
          OR abs(SUM(Discounts)) >= 0.005 OR abs(SUM(TotPayments)) >= 0.005) differing;

SELECT 'months of sales and purchases (TradeMonths) that differ from their item lines' AS name, COUNT(*) AS violations
FROM (SELECT FYID, DocType, ItemCode, PartyCode, Month, EmpID FROM
        (SELECT FYID, DocType, ItemCode, PartyCode, Month, EmpID, QtyIn, QtyOut, Gross, Discount, Value, Rates, Lines
         FROM TradeMonths
         UNION ALL
         SELECT DocFYID, DocType, ItemCode, COALESCE(DocParty, 0), substr(DocDate, 1, 7), COALESCE(DocEmp, -1),
                -COALESCE(StockIn, 0),
                -COALESCE(StockOut, 0), -COALESCE(GrossAmt, 0), -COALESCE(DiscAmt, 0), -COALESCE(ItemValue, 0),
                -COALESCE(Rate, 0), -1
         FROM StockFlow
         WHERE DocFYID IS NOT NULL AND DocCancel = 0 AND DocType IN (21, 22, 25, 31, 32, 35) AND ItemCode IS NOT NULL
           AND DocDate IS NOT NULL) both_sides
      GROUP BY FYID, DocType, ItemCode, PartyCode, Month, EmpID
      HAVING abs(SUM(QtyIn)) >= 0.005 OR abs(SUM(QtyOut)) >= 0.005 OR abs(SUM(Gross)) >= 0.005
          OR abs(SUM(Discount)) >= 0.005 OR abs(SUM(Value)) >= 0.005 OR abs(SUM(Rates)) >= 0.005
          OR SUM(Lines) <> 0) differing;

SELECT 'days of the journal (JournalDays) that differ from their ledger lines' AS name, COUNT(*) AS violations
FROM (SELECT FYID, Day FROM
        (SELECT FYID, Day, Lines, Debit, Credit FROM JournalDays
         UNION ALL
         SELECT DocFYID, DocDate, -1, -(CASE WHEN DocCancel = 0 THEN COALESCE(Debit, 0) ELSE 0 END),
                -(CASE WHEN DocCancel = 0 THEN COALESCE(Credit, 0) ELSE 0 END)
         FROM SubTransactions
         WHERE DocFYID IS NOT NULL AND DocDate IS NOT NULL AND (Debit <> 0 OR Credit <> 0)) both_sides
      GROUP BY FYID, Day
      HAVING abs(SUM(Debit)) >= 0.005 OR abs(SUM(Credit)) >= 0.005 OR SUM(Lines) <> 0) differing;

SELECT 'days of sales and purchases (TradeDays) that differ from their item lines' AS name, COUNT(*) AS violations
FROM (SELECT FYID, DocType, PartyCode, Day, EmpID FROM
        (SELECT FYID, DocType, PartyCode, Day, EmpID, Gross, Discount, Value, Lines FROM TradeDays
         UNION ALL
         SELECT DocFYID, DocType, COALESCE(DocParty, 0), DocDate, COALESCE(DocEmp, -1), -COALESCE(GrossAmt, 0),
                -COALESCE(DiscAmt, 0), -COALESCE(ItemValue, 0), -1
         FROM StockFlow
         WHERE DocFYID IS NOT NULL AND DocCancel = 0 AND DocType IN (21, 22, 25, 31, 32, 35) AND DocDate IS NOT NULL) both_sides
      GROUP BY FYID, DocType, PartyCode, Day, EmpID
      HAVING abs(SUM(Gross)) >= 0.005 OR abs(SUM(Discount)) >= 0.005 OR abs(SUM(Value)) >= 0.005
          OR SUM(Lines) <> 0) differing;

SELECT 'sale and purchase documents (TradeDocuments) that differ from the documents' AS name, COUNT(*) AS violations
FROM (SELECT FYID, TranType, PartyCode, Day, EmpID FROM
        (SELECT FYID, TranType, PartyCode, Day, EmpID, Documents, Net, Carriage, Discount FROM TradeDocuments
         UNION ALL
         SELECT FYID, TranType, COALESCE(PartyCode2, 0), TranDate, COALESCE(EmpID, -1), -1, -COALESCE(TrAmount, 0),
                -COALESCE(Carriage, 0), -COALESCE(Discount, 0)
         FROM Transactions
         WHERE FYID IS NOT NULL AND Cancel = 0 AND TranType IN (21, 22, 25, 31, 32, 35) AND TranDate IS NOT NULL) both_sides
      GROUP BY FYID, TranType, PartyCode, Day, EmpID
      HAVING SUM(Documents) <> 0 OR abs(SUM(Net)) >= 0.005 OR abs(SUM(Carriage)) >= 0.005
          OR abs(SUM(Discount)) >= 0.005) differing;

SELECT 'sales (SaleDocuments) whose moving lines differ from their item lines' AS name, COUNT(*) AS violations
FROM (SELECT FYID, DocType, Day, TranNo FROM
        (SELECT FYID, DocType, Day, TranNo, Moving FROM SaleDocuments
         UNION ALL
         SELECT DocFYID, DocType, DocDate, TranNo,
                -(CASE WHEN COALESCE(StockIn, 0) <> 0 OR COALESCE(StockOut, 0) <> 0 OR COALESCE(ItemValue, 0) <> 0
                  THEN 1 ELSE 0 END)
         FROM StockFlow
         WHERE DocFYID IS NOT NULL AND DocCancel = 0 AND DocType IN (31, 32, 35) AND DocDate IS NOT NULL
           AND TranNo IS NOT NULL) both_sides
      GROUP BY FYID, DocType, Day, TranNo
      HAVING SUM(Moving) <> 0) differing;
