-- Kavri Point of Sale: the tables of one book.
-- Loadable as it stands by the sqlite3 shell; the program substitutes the few
-- type words for PostgreSQL (see platform/db/dialect.h). Keep it to portable
-- SQL: INTEGER, REAL, TEXT, standard constraints, no engine functions.
-- Whole numbers INTEGER, decimals REAL, texts TEXT, dates ISO TEXT, yes/no 0/1.
-- Column names that are SQL words stand in lower case between double quotes.

-- Settings and users -------------------------------------------------------

CREATE TABLE Currencies (
    Serial INTEGER PRIMARY KEY,
    CCode TEXT,
    Curency TEXT,
    Country TEXT
);

CREATE TABLE Users (
    UserID INTEGER PRIMARY KEY,
    UserName TEXT,
    Password TEXT,
    Notes TEXT
);

CREATE TABLE userrights (
    RightID INTEGER PRIMARY KEY,
    RightType TEXT,
    Operator1 INTEGER DEFAULT 0,
    Operator2 INTEGER DEFAULT 0,
    Operator3 INTEGER DEFAULT 0,
    Operator4 INTEGER DEFAULT 0,
    Operator5 INTEGER DEFAULT 0,
    Operator6 INTEGER DEFAULT 0,
    Operator7 INTEGER DEFAULT 0,
    Operator8 INTEGER DEFAULT 0,
    Operator9 INTEGER DEFAULT 0
);

CREATE TABLE FinancialYear (
    FYID INTEGER PRIMARY KEY,
    FinancialYearStart TEXT,
    FinancialYearEnd TEXT,
    Abbreviation TEXT
);

CREATE TABLE helpindex (
    ID INTEGER PRIMARY KEY,
    Heading TEXT,
    Matter TEXT
);

CREATE TABLE TranType (
    TranType INTEGER PRIMARY KEY,
    Name TEXT,
    short TEXT
);

-- Statement groupings --------------------------------------------------------

CREATE TABLE FS (
    FSID INTEGER PRIMARY KEY,
    FSType TEXT
);

CREATE TABLE FSNature (
    NatureID INTEGER PRIMARY KEY,
    FSID INTEGER REFERENCES FS (FSID),
    AccNatureTop TEXT
);

CREATE TABLE TempBS (
    TempBSID INTEGER PRIMARY KEY AUTOINCREMENT,
    TypeID INTEGER,
    NatureID INTEGER REFERENCES FSNature (NatureID),
    Type TEXT,
    Balance REAL
);

-- Masters of parties ----------------------------------------------------------

CREATE TABLE Employees (
    EmpID INTEGER PRIMARY KEY AUTOINCREMENT,
    EmpName TEXT,
    FatherName TEXT,
    Address TEXT,
    Telephone TEXT,
    EMail TEXT,
    DateofBirth TEXT,
    NICNo TEXT,
    Department TEXT,
    Designation TEXT,
    Salary TEXT,
    DateJoin TEXT,
    DateLeft TEXT,
    Remarks TEXT,
    Reference TEXT,
    Status INTEGER DEFAULT 0
);

CREATE TABLE regions1 (
    Region1ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Region1Name TEXT
);

CREATE TABLE regions2 (
    Region2ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Region2Name TEXT,
    Region1ID INTEGER REFERENCES regions1 (Region1ID)
);

CREATE TABLE bizsectors (
    SectorID INTEGER PRIMARY KEY AUTOINCREMENT,
    SectorName TEXT
);

-- Chart of accounts ------------------------------------------------------------

CREATE TABLE AccLevel1 (
    TypeID INTEGER PRIMARY KEY,
    Type TEXT,
    NatureID INTEGER REFERENCES FSNature (NatureID)
);

CREATE TABLE AccLevel2 (
    Level2ID INTEGER PRIMARY KEY,
    L2AccName TEXT,
    TypeID INTEGER REFERENCES AccLevel1 (TypeID)
);

CREATE TABLE AccLevel3 (
    AccCode INTEGER PRIMARY KEY,
    AccName TEXT,
    Level1ID INTEGER REFERENCES AccLevel1 (TypeID),
    Level2ID INTEGER REFERENCES AccLevel2 (Level2ID),
    Contact TEXT,
    Address TEXT,
    Branch TEXT,
    AccountTitle TEXT,
    AccountNo TEXT,
    Phone TEXT,
    Mobile TEXT,
    Fax TEXT,
    EMail TEXT,
    Website TEXT,
    SalesTaxRegnNo TEXT,
    NTN TEXT,
    CreditLimit REAL DEFAULT 0,
    CreditTerms TEXT,
    Remarks TEXT,
    "default" INTEGER DEFAULT 0,
    EmpID INTEGER DEFAULT 0,
    SectorID INTEGER DEFAULT 1 REFERENCES bizsectors (SectorID),
    Region1ID INTEGER DEFAULT 1 REFERENCES regions1 (Region1ID),
    Region2ID INTEGER DEFAULT 1 REFERENCES regions2 (Region2ID)
);

CREATE TABLE Jobs (
    JobID INTEGER PRIMARY KEY AUTOINCREMENT,
    JobNo INTEGER,
    JobDate TEXT,
    JobDesc TEXT,
    OrderRefDate TEXT,
    ExpDeliveryDate TEXT,
    CustomerCode INTEGER,
    CustomerName TEXT,
    Address TEXT,
    Telephone TEXT,
    Contact TEXT,
    EstimatedCost REAL,
    ValueofWork REAL,
    InchargeID INTEGER,
    CompletionDate TEXT,
    Status INTEGER DEFAULT 0,
    DeliveryRefDate TEXT,
    Remarks TEXT
);

-- Inventory catalogue --------------------------------------------------------------

CREATE TABLE StockLocation (
    LocationID INTEGER PRIMARY KEY AUTOINCREMENT,
    LocationName TEXT,
    Description TEXT
);

CREATE TABLE Brands (
    BrandID INTEGER PRIMARY KEY AUTOINCREMENT,
    BrandName TEXT
);

CREATE TABLE StockLevel1 (
    CatID TEXT NOT NULL PRIMARY KEY,
    CatName TEXT
);

CREATE TABLE StockLevel2 (
    SubCatID TEXT NOT NULL PRIMARY KEY,
    SubCatName TEXT,
    CatID TEXT REFERENCES StockLevel1 (CatID) ON UPDATE CASCADE
);

CREATE TABLE StockLevel3 (
    ItemCode TEXT NOT NULL PRIMARY KEY,
    ItemName TEXT,
    Description TEXT,
    BrandID INTEGER DEFAULT 1 REFERENCES Brands (BrandID),
    Rack TEXT,
    PurchasePrice REAL DEFAULT 0,
    SellingPrice REAL DEFAULT 0,
    sellingprice2 REAL DEFAULT 0,
    sellingprice3 REAL DEFAULT 0,
    PackPcs INTEGER DEFAULT 1,
    Unit TEXT,
    ReorderLevel REAL DEFAULT 0,
    valuationcost1 REAL DEFAULT 0,
    ValuationCost2 REAL DEFAULT 0,
    ValuationType INTEGER DEFAULT 0,
    Status INTEGER DEFAULT 0,
    CatID TEXT REFERENCES StockLevel1 (CatID) ON UPDATE CASCADE,
    SubCatID TEXT REFERENCES StockLevel2 (SubCatID) ON UPDATE CASCADE
);

-- The business (exactly one row) -------------------------------------------------

CREATE TABLE businessinfo (
    InfoID INTEGER PRIMARY KEY CHECK (InfoID = 1),
    name TEXT,
    address TEXT,
    telephones TEXT,
    fax TEXT,
    website TEXT,
    email TEXT,
    ntn TEXT,
    salestaxreg TEXT,
    description TEXT,
    QF INTEGER,
    QTM INTEGER,
    POF INTEGER,
    POTM INTEGER,
    DCF INTEGER,
    DCTM INTEGER,
    SIF INTEGER,
    SITM INTEGER,
    CSerial INTEGER REFERENCES Currencies (Serial),
    country TEXT,
    currencyname TEXT,
    ccode TEXT,
    stocklocationid INTEGER REFERENCES StockLocation (LocationID),
    StockMovement INTEGER,
    termspo TEXT,
    termsquote TEXT,
    userid INTEGER REFERENCES Users (UserID),
    FYID INTEGER REFERENCES FinancialYear (FYID)
);

-- Documents ----------------------------------------------------------------------

CREATE TABLE Transactions (
    TranNo INTEGER PRIMARY KEY AUTOINCREMENT,
    DocNo INTEGER,
    DocNo2 INTEGER,
    TranDate TEXT,
    Nature TEXT,
    EmpID INTEGER,
    JobIDFrom INTEGER,
    JobIDTo INTEGER,
    "desc" TEXT,
    TranType INTEGER REFERENCES TranType (TranType),
    D1 TEXT,
    D1Date TEXT,
    D2 TEXT,
    D2Date TEXT,
    PartyCode INTEGER,
    PartyCode2 INTEGER,
    Text1 TEXT,
    Text2 TEXT,
    Text3 TEXT,
    Text4 TEXT,
    Text5 TEXT,
    Text6 TEXT,
    Text7 TEXT,
    Text8 TEXT,
    Text9 TEXT,
    Text10 TEXT,
    Text11 TEXT,
    Text12 TEXT,
    Numeric1 REAL,
    Numeric2 REAL,
    Discount REAL,
    Tax1 REAL,
    Tax2 REAL,
    AdditionalTax REAL,
    Carriage REAL,
    TrAmount REAL,
    Received REAL,
    Balance REAL,
    WordsAmt TEXT,
    LocationFrom INTEGER,
    LocationTo INTEGER,
    FYID INTEGER REFERENCES FinancialYear (FYID),
    UserAdded INTEGER REFERENCES Users (UserID),
    TimeAdded TEXT,
    UserEdited INTEGER REFERENCES Users (UserID),
    TimeEdited TEXT,
    Cancel INTEGER DEFAULT 0,
    InvLedger INTEGER DEFAULT 0
);

-- Ledger lines. DocFYID, DocDate, DocType and DocCancel copy the document's
-- FYID, TranDate, TranType and Cancel, so that balances read one index;
-- DocNo and DocD1 its number and reference, so that a ledger reads its
-- lines alone.
CREATE TABLE SubTransactions (
    Serial INTEGER PRIMARY KEY AUTOINCREMENT,
    TranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,
    AccCode INTEGER REFERENCES AccLevel3 (AccCode),
    AccName TEXT,
    "desc" TEXT,
    Debit REAL,
    Credit REAL,
    Balance REAL,
    Status TEXT,
    DocFYID INTEGER,
    DocDate TEXT,
    DocType INTEGER,
    DocCancel INTEGER DEFAULT 0,
    DocNo INTEGER,
    DocD1 TEXT
);

-- Item lines, with the same copies, the document's InvLedger, its party
-- (PartyCode2, in DocParty) and its employee (EmpID, in DocEmp).
CREATE TABLE StockFlow (
    FlowId INTEGER PRIMARY KEY AUTOINCREMENT,
    TranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,
    Serial INTEGER,
    ItemCode TEXT REFERENCES StockLevel3 (ItemCode),
    ItemName TEXT,
    StockIn REAL,
    StockOut REAL,
    Unit TEXT,
    Rate REAL,
    GrossAmt REAL,
    DiscRate REAL,
    DiscAmt REAL,
    ItemValue REAL,
    Packing TEXT,
    ProductSerials TEXT,
    Packs INTEGER DEFAULT 1,
    PackPcs INTEGER DEFAULT 1,
    LocationID INTEGER,
    JobID INTEGER,
    Balance REAL,
    Tax1RateType INTEGER,
    Tax1Rate REAL,
    Tax1Amt REAL,
    Tax2RateType INTEGER,
    Tax2Rate REAL,
    Tax2Amt REAL,
    TotalInclTax REAL,
    DocFYID INTEGER,
    DocDate TEXT,
    DocType INTEGER,
    DocCancel INTEGER DEFAULT 0,
    DocInvLedger INTEGER DEFAULT 0,
    DocParty INTEGER,
    DocEmp INTEGER DEFAULT 0
);

-- Ageing rows, with a copy of their document's Cancel (DocCancel).
CREATE TABLE AgingDr (
    AgingID INTEGER PRIMARY KEY AUTOINCREMENT,
    TranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,
    DocNo INTEGER,
    DocNo2 INTEGER,
    TranDate TEXT,
    TranDate2 TEXT,
    PartyCode INTEGER REFERENCES AccLevel3 (AccCode),
    TranType INTEGER REFERENCES TranType (TranType),
    TrAmount REAL,
    "return" REAL,
    Payment REAL,
    WHTaxRt REAL,
    WHTax REAL,
    Discount REAL,
    AdvAdj REAL,
    TotPayment REAL,
    FYID INTEGER REFERENCES FinancialYear (FYID),
    DocCancel INTEGER DEFAULT 0
);

CREATE TABLE AgingCr (
    AgingID INTEGER PRIMARY KEY AUTOINCREMENT,
    TranNo INTEGER NOT NULL REFERENCES Transactions (TranNo) ON DELETE CASCADE,
    DocNo INTEGER,
    DocNo2 INTEGER,
    VendorInvNo TEXT,
    TranDate TEXT,
    TranDate2 TEXT,
    PartyCode INTEGER REFERENCES AccLevel3 (AccCode),
    TranType INTEGER REFERENCES TranType (TranType),
    TrAmount REAL,
    "return" REAL,
    Payment REAL,
    WHTaxRt REAL,
    WHTax REAL,
    Discount REAL,
    AdvAdj REAL,
    TotPayment REAL,
    FYID INTEGER REFERENCES FinancialYear (FYID),
    DocCancel INTEGER DEFAULT 0
);

-- Sums kept by month (AccountMonths, StockMonths) and per receivable or
-- payable (ReceivableBalances, PayableBalances), with the triggers that keep
-- them, are made at every start where a book lacks them: see shell/keptsums.h.

-- Indexes ---------------------------------------------------------------------------

-- Document numbers: one series per type and year; bills of material across years.
-- The first index is whole (not partial), so that the next number and the
-- duplicate check of a save read it whatever type they are given.
CREATE UNIQUE INDEX TransactionsSeries ON Transactions (TranType, FYID, DocNo);
CREATE UNIQUE INDEX TransactionsBomNo ON Transactions (DocNo) WHERE TranType = 95;
-- One bill of material per product, the code compared without regard to case.
CREATE UNIQUE INDEX TransactionsRecipeProduct ON Transactions (lower(Text1)) WHERE TranType = 95;
-- A find window of one variant of a type (the counter's sale invoices): its
-- documents of a year counted and paged by number from the index alone. The
-- variant comes first, so that a list of a whole type keeps to the series.
CREATE INDEX TransactionsVariant ON Transactions (Text12, TranType, FYID, DocNo);
CREATE INDEX TransactionsDate ON Transactions (TranDate);
CREATE INDEX TransactionsParty ON Transactions (PartyCode);
CREATE INDEX TransactionsParty2 ON Transactions (PartyCode2);
CREATE INDEX TransactionsEmp ON Transactions (EmpID);
-- A job's documents of a year: only the documents that carry a job.
CREATE INDEX TransactionsJobYear ON Transactions (JobIDFrom, FYID, Cancel, TranDate) WHERE JobIDFrom <> 0;
-- The registers of receipts and payments: a year's vouchers that stand, by number.
CREATE INDEX TransactionsReceipts ON Transactions (FYID, DocNo, TranType, TranNo) WHERE TranType IN (38, 39) AND Cancel = 0;
CREATE INDEX TransactionsPayments ON Transactions (FYID, DocNo, TranType, TranNo) WHERE TranType IN (28, 29) AND Cancel = 0;
-- Their totals of a year, from the index alone; the type and Cancel come last,
-- so that a page keeps to the index by number.
CREATE INDEX TransactionsReceiptSums ON Transactions (FYID, Received, Carriage, AdditionalTax, Discount, TranType, Cancel)
    WHERE TranType IN (38, 39) AND Cancel = 0;
CREATE INDEX TransactionsPaymentSums ON Transactions (FYID, Received, Carriage, AdditionalTax, Discount, TranType, Cancel)
    WHERE TranType IN (28, 29) AND Cancel = 0;
CREATE INDEX TransactionsUserAdded ON Transactions (UserAdded);
CREATE INDEX TransactionsUserEdited ON Transactions (UserEdited);
-- The sale and purchase reports: a year's documents of two types by date,
-- with the party and the amounts their summaries sum.
CREATE INDEX TransactionsTrade ON Transactions (FYID, TranType, Cancel, TranDate, PartyCode2, TrAmount, Carriage, Discount);
-- A party's documents of a year by date, with the name and address they
-- keep: a party's summary a few days at a time, and what a party summary
-- reads for a party whose account is gone or keeps none.
CREATE INDEX TransactionsPartyDays ON Transactions (PartyCode2, FYID, TranType, Cancel, TranDate, Text1, Text2);
-- Order tracking finds the year's supplying documents that quote an order's
-- reference by that reference: a sale order's on a challan, gate pass or
-- invoice, a purchase order's number on a gate pass or bill.
CREATE INDEX TransactionsSaleQuotes ON Transactions (D1, FYID, TranType, PartyCode2)
    WHERE TranType IN (30, 31, 32, 94);
CREATE INDEX TransactionsPurchaseQuotes ON Transactions (D2, FYID, TranType, PartyCode2)
    WHERE TranType IN (20, 21, 22);

CREATE INDEX SubTransactionsTranNo ON SubTransactions (TranNo);
-- One account's ledger of a year, a page at a time: its counted lines in date
-- and line order, with their amounts (also a party's balance in a document).
CREATE INDEX SubTransactionsLedger ON SubTransactions (AccCode, DocFYID, DocCancel, DocDate, Serial, Debit, Credit);
-- The year's counted lines of some days, with their accounts and amounts:
-- the part of a month that a balance at a date reads besides the months the
-- book keeps (AccountMonths), and the day's figures.
CREATE INDEX SubTransactionsDate ON SubTransactions (DocFYID, DocCancel, DocDate, AccCode, Debit, Credit);
-- The journal: every line of a year by date, cancelled or not, with the amounts
-- it sums; it counts a period's lines per day and finds a page's days.
CREATE INDEX SubTransactionsJournal ON SubTransactions (DocFYID, DocDate, DocCancel, Debit, Credit);

CREATE INDEX StockFlowTranNo ON StockFlow (TranNo);
CREATE INDEX StockFlowItem ON StockFlow (ItemCode, DocFYID, DocDate);
-- One item's stock ledger of a year, a page at a time: its counted lines in
-- date and line order, with their locations and quantities.
CREATE INDEX StockFlowLedger ON StockFlow (ItemCode, DocFYID, DocCancel, DocInvLedger, DocDate, FlowId, LocationID,
    StockIn, StockOut);
-- The year's counted lines of some days, with what the stock and the costs
-- read: the part of a month besides the months the book keeps (StockMonths).
-- A day's lines in the order they were written, so that a save's new lines
-- fall together at their day's end rather than one beside each item's.
CREATE INDEX StockFlowDay ON StockFlow (DocFYID, DocCancel, DocInvLedger, DocDate, FlowId, ItemCode, LocationID,
    StockIn, StockOut, DocType, ItemValue);
-- The sale and purchase reports: a year's lines of two document types by
-- date, with what their registers and item summaries sum.
-- A day's lines in the order they were written, as in StockFlowDay.
CREATE INDEX StockFlowTradeDay ON StockFlow (DocFYID, DocType, DocCancel, DocDate, FlowId, ItemCode, Rate, StockIn,
    StockOut, GrossAmt, DiscAmt, ItemValue);
-- A party's sale or purchase lines of a year: its register's page reads
-- them, and its item summary each item's lowest and highest rate.
CREATE INDEX StockFlowParty ON StockFlow (DocParty, DocFYID, DocType, DocCancel, ItemCode, Rate, DocDate);
-- An item's lowest and highest rate of a year on either side, the first and
-- last of its entries (the item summaries read the rest from the kept sums).
CREATE INDEX StockFlowSaleRates ON StockFlow (DocFYID, ItemCode, Rate) WHERE DocType IN (32, 35) AND DocCancel = 0;
CREATE INDEX StockFlowPurchaseRates ON StockFlow (DocFYID, ItemCode, Rate) WHERE DocType IN (22, 25) AND DocCancel = 0;
-- The lines of the documents that name an employee, by employee, year, type,
-- item and rate: each item's lowest and highest rate of an employee's year
-- (empty in a book whose documents name none).
CREATE INDEX StockFlowEmployee ON StockFlow (DocEmp, DocFYID, DocType, DocCancel, ItemCode, Rate) WHERE DocEmp > 0;

CREATE INDEX AgingDrTranNo ON AgingDr (TranNo);
CREATE INDEX AgingDrOpen ON AgingDr (FYID, PartyCode, DocNo, TranDate);
CREATE INDEX AgingCrTranNo ON AgingCr (TranNo);
CREATE INDEX AgingCrOpen ON AgingCr (FYID, PartyCode, VendorInvNo, TranDate);
-- The settlement reports list a year's invoices and bills that stand, by date.
CREATE INDEX AgingDrDocuments ON AgingDr (FYID, TranDate, DocNo, PartyCode) WHERE TranType IN (11, 31, 32) AND DocCancel = 0;
CREATE INDEX AgingCrDocuments ON AgingCr (FYID, TranDate, VendorInvNo, DocNo, PartyCode)
    WHERE TranType IN (11, 21, 22) AND DocCancel = 0;

CREATE INDEX AccLevel2Type ON AccLevel2 (TypeID);
CREATE INDEX AccLevel3Level1 ON AccLevel3 (Level1ID);
CREATE INDEX AccLevel3Level2 ON AccLevel3 (Level2ID);
CREATE INDEX AccLevel3Region1 ON AccLevel3 (Region1ID);
CREATE INDEX AccLevel3Region2 ON AccLevel3 (Region2ID);
CREATE INDEX AccLevel3Sector ON AccLevel3 (SectorID);
CREATE INDEX AccLevel3Emp ON AccLevel3 (EmpID);
CREATE INDEX StockLevel2Cat ON StockLevel2 (CatID);
CREATE INDEX StockLevel3Cat ON StockLevel3 (CatID);
CREATE INDEX StockLevel3SubCat ON StockLevel3 (SubCatID);
CREATE INDEX StockLevel3Brand ON StockLevel3 (BrandID);
-- Typed codes compare without regard to letter case (lower() on both sides):
-- these serve those look-ups and keep one row per code however it is written.
CREATE UNIQUE INDEX StockLevel1CatCode ON StockLevel1 (lower(CatID));
CREATE UNIQUE INDEX StockLevel2SubCatCode ON StockLevel2 (lower(SubCatID));
CREATE UNIQUE INDEX StockLevel3ItemCode ON StockLevel3 (lower(ItemCode));
CREATE INDEX regions2Region1 ON regions2 (Region1ID);
CREATE INDEX JobsNo ON Jobs (JobNo);
CREATE INDEX JobsIncharge ON Jobs (InchargeID);
CREATE INDEX JobsCustomer ON Jobs (CustomerCode);

