-- What a book made by an earlier version of the program needs, run at every
-- start; each statement does nothing on a book that has it already.

-- The document numbers' index was partial (TranType <> 95), and a save with
-- the type as a bound value could not use it: the whole one serves every type.
DROP INDEX IF EXISTS TransactionsDocNo;
CREATE UNIQUE INDEX IF NOT EXISTS TransactionsSeries ON Transactions (TranType, FYID, DocNo);
