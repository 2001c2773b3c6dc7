-- What a book made by an earlier version of the program needs, run at every
-- start; each statement does nothing on a book that has it already. (The
-- index of one recipe per product is made by keepUp, once the book holds no
-- product with two recipes.)

-- Indexes that no statement reads, which every save kept up: a document's
-- year and date (the year's reports read their own indexes), its job (a
-- job's documents are read through TransactionsJobYear), and an item line's
-- location and job.
DROP INDEX IF EXISTS TransactionsYearDate;
DROP INDEX IF EXISTS TransactionsJob;
DROP INDEX IF EXISTS StockFlowLocation;
DROP INDEX IF EXISTS StockFlowJob;

-- The document numbers' index was partial (TranType <> 95), and a save with
-- the type as a bound value could not use it: the whole one serves every type.
DROP INDEX IF EXISTS TransactionsDocNo;
CREATE UNIQUE INDEX IF NOT EXISTS TransactionsSeries ON Transactions (TranType, FYID, DocNo);

-- The ledger lines' indexes hold the date, so that a ledger page and a trial
-- balance with its cut-off read the index alone.
DROP INDEX IF EXISTS SubTransactionsAccount;
DROP INDEX IF EXISTS SubTransactionsYear;
CREATE INDEX IF NOT EXISTS SubTransactionsLedger ON SubTransactions (AccCode, DocFYID, DocCancel, DocDate, Serial, Debit, Credit);

-- Balances read the months the book keeps and the lines of a part month:
-- the year's lines are indexed by date, no longer by account or item.
DROP INDEX IF EXISTS SubTransactionsYearDate;
CREATE INDEX IF NOT EXISTS SubTransactionsDate ON SubTransactions (DocFYID, DocCancel, DocDate, AccCode, Debit, Credit);
DROP INDEX IF EXISTS StockFlowYear;

-- The journal reads a year's lines by date.
CREATE INDEX IF NOT EXISTS SubTransactionsJournal ON SubTransactions (DocFYID, DocDate, DocCancel, Debit, Credit);

-- The counter's sale invoices are found by their variant without reading
-- every sale invoice of the year.
CREATE INDEX IF NOT EXISTS TransactionsVariant ON Transactions (Text12, TranType, FYID, DocNo);
-- One item's stock ledger of a year, a page at a time.
CREATE INDEX IF NOT EXISTS StockFlowLedger ON StockFlow (ItemCode, DocFYID, DocCancel, DocInvLedger, DocDate, FlowId,
    LocationID, StockIn, StockOut);
-- The registers of receipts and payments read a year's vouchers by number,
-- the settlement reports a year's invoices and bills by date.
CREATE INDEX IF NOT EXISTS TransactionsReceipts ON Transactions (FYID, DocNo, TranType, TranNo)
    WHERE TranType IN (38, 39) AND Cancel = 0;
CREATE INDEX IF NOT EXISTS TransactionsPayments ON Transactions (FYID, DocNo, TranType, TranNo)
    WHERE TranType IN (28, 29) AND Cancel = 0;
CREATE INDEX IF NOT EXISTS AgingDrDocuments ON AgingDr (FYID, TranDate, DocNo, PartyCode)
    WHERE TranType IN (11, 31, 32) AND DocCancel = 0;
CREATE INDEX IF NOT EXISTS AgingCrDocuments ON AgingCr (FYID, TranDate, VendorInvNo, DocNo, PartyCode)
    WHERE TranType IN (11, 21, 22) AND DocCancel = 0;
-- A job's ledger reads the year's documents of that job alone.
CREATE INDEX IF NOT EXISTS TransactionsJobYear ON Transactions (JobIDFrom, FYID, Cancel, TranDate) WHERE JobIDFrom <> 0;
-- The sale and purchase reports read a year's documents and lines of two types by date.
CREATE INDEX IF NOT EXISTS TransactionsTrade ON Transactions (FYID, TranType, Cancel, TranDate, PartyCode2, TrAmount, Carriage,
    Discount);
-- The registers of receipts and payments sum a year's vouchers from an index alone.
CREATE INDEX IF NOT EXISTS TransactionsReceiptSums ON Transactions (FYID, Received, Carriage, AdditionalTax,
    Discount, TranType, Cancel) WHERE TranType IN (38, 39) AND Cancel = 0;
CREATE INDEX IF NOT EXISTS TransactionsPaymentSums ON Transactions (FYID, Received, Carriage, AdditionalTax,
    Discount, TranType, Cancel) WHERE TranType IN (28, 29) AND Cancel = 0;

-- An item's lowest and highest rate of a year on either side, the first and
-- last of its entries (the item summaries read the rest from the kept sums).
CREATE INDEX IF NOT EXISTS StockFlowSaleRates ON StockFlow (DocFYID, ItemCode, Rate) WHERE DocType IN (32, 35) AND DocCancel = 0;
CREATE INDEX IF NOT EXISTS StockFlowPurchaseRates ON StockFlow (DocFYID, ItemCode, Rate) WHERE DocType IN (22, 25) AND DocCancel = 0;

-- A party's documents of a year by date, with the name and address they
-- keep: a party's summary a few days at a time, and what a party summary
-- reads for a party whose account is gone or keeps none.
DROP INDEX IF EXISTS TransactionsPartyTexts;
CREATE INDEX IF NOT EXISTS TransactionsPartyDays ON Transactions (PartyCode2, FYID, TranType, Cancel, TranDate, Text1, Text2);

-- A party's sale or purchase lines of a year, by item and rate.
CREATE INDEX IF NOT EXISTS StockFlowParty ON StockFlow (DocParty, DocFYID, DocType, DocCancel, ItemCode, Rate, DocDate);

-- The lines of the documents that name an employee, by employee, year, type,
-- item and rate (empty in a book whose documents name none).
CREATE INDEX IF NOT EXISTS StockFlowEmployee ON StockFlow (DocEmp, DocFYID, DocType, DocCancel, ItemCode, Rate)
    WHERE DocEmp > 0;

-- Order tracking finds the year's supplying documents that quote an order's
-- reference by that reference: a sale order's on a challan, gate pass or
-- invoice, a purchase order's number on a gate pass or bill.
CREATE INDEX IF NOT EXISTS TransactionsSaleQuotes ON Transactions (D1, FYID, TranType, PartyCode2)
    WHERE TranType IN (30, 31, 32, 94);
CREATE INDEX IF NOT EXISTS TransactionsPurchaseQuotes ON Transactions (D2, FYID, TranType, PartyCode2)
    WHERE TranType IN (20, 21, 22);

-- The year's lines by day hold a day's lines in the order they were written
-- (by line, no longer by item), so that a save's new lines fall together at
-- their day's end: a save writes a page or two of each index where it wrote
-- one page beside each of its items. Made once, on the first start.
DROP INDEX IF EXISTS StockFlowDate;
DROP INDEX IF EXISTS StockFlowTrade;
CREATE INDEX IF NOT EXISTS StockFlowDay ON StockFlow (DocFYID, DocCancel, DocInvLedger, DocDate, FlowId, ItemCode,
    LocationID, StockIn, StockOut, DocType, ItemValue);
CREATE INDEX IF NOT EXISTS StockFlowTradeDay ON StockFlow (DocFYID, DocType, DocCancel, DocDate, FlowId, ItemCode, Rate,
    StockIn, StockOut, GrossAmt, DiscAmt, ItemValue);
