-- What a SQLite book is given besides upkeep.sql, at every start alike.

-- A ledger's pages read from one index alone: its lines with their
-- document's number and reference and their descriptions (a sale's names
-- its items), in the order the ledger shows them. Counts and sums keep to
-- the narrower SubTransactionsLedger. A PostgreSQL book goes without it:
-- an index entry there is limited to about 2.7 kB, and a long sale's
-- description is longer.
CREATE INDEX IF NOT EXISTS SubTransactionsLedgerLines ON SubTransactions (AccCode, DocFYID, DocCancel, DocDate, Serial,
    Debit, Credit, DocType, TranNo, DocNo, DocD1, "desc");
