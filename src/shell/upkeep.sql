-- What a book made by an earlier version of the program needs, run at every
-- start; each statement does nothing on a book that has it already. (The
-- index of one recipe per product is made by keepUp, once the book holds no
-- product with two recipes.)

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
CREATE INDEX IF NOT EXISTS StockFlowDate ON StockFlow (DocFYID, DocCancel, DocInvLedger, DocDate, ItemCode, LocationID,
    StockIn, StockOut, DocType, ItemValue);

-- The journal reads a year's lines by date.
CREATE INDEX IF NOT EXISTS SubTransactionsJournal ON SubTransactions (DocFYID, DocDate, DocCancel, Debit, Credit);

-- The sale and purchase reports read a year's documents and lines of two types by date.
CREATE INDEX IF NOT EXISTS TransactionsTrade ON Transactions (FYID, TranType, Cancel, TranDate, PartyCode2, TrAmount, Carriage,
    Discount);
CREATE INDEX IF NOT EXISTS StockFlowTrade ON StockFlow (DocFYID, DocType, DocCancel, DocDate, ItemCode, Rate, StockIn, StockOut,
    GrossAmt, DiscAmt, ItemValue);
