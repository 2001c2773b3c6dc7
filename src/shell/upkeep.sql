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
CREATE INDEX IF NOT EXISTS SubTransactionsYearDate ON SubTransactions (DocFYID, DocCancel, AccCode, DocDate, Debit, Credit);
