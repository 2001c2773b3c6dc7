-- Named views of the documents, one per type: the generic columns of
-- Transactions under the names each type gives them, so that registers and
-- analyses read names. Written again at every start; the program's table of
-- document types is their description, and a test holds this file to it.

DROP VIEW IF EXISTS OpeningVouchers;
CREATE VIEW OpeningVouchers AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited FROM Transactions WHERE TranType = 11;

DROP VIEW IF EXISTS InwardGatePasses;
CREATE VIEW InwardGatePasses AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, "desc" AS remarks, D1 AS challanNo, D1Date AS challanDate, D2 AS orderNo, D2Date AS orderDate, Text6 AS supplyTime, Text7 AS vehicle, Text8 AS driver, Text9 AS billRef, TrAmount AS total, WordsAmt AS words, PartyCode AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, JobIDFrom AS jobID, LocationFrom AS locationID FROM Transactions WHERE TranType = 20;

DROP VIEW IF EXISTS PurchasesWithTax;
CREATE VIEW PurchasesWithTax AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited FROM Transactions WHERE TranType = 21;

DROP VIEW IF EXISTS PurchaseBills;
CREATE VIEW PurchaseBills AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, EmpID AS employeeID, "desc" AS remarks, D1 AS vendorInvoiceNo, D1Date AS vendorInvoiceDate, D2 AS orderNo, D2Date AS orderDate, PartyCode AS expenseCode, PartyCode2 AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, Discount AS discount, Carriage AS carriage, TrAmount AS netTotal, Received AS received, Balance AS balance, WordsAmt AS words, JobIDFrom AS jobID, LocationFrom AS locationID FROM Transactions WHERE TranType = 22;

DROP VIEW IF EXISTS PurchaseReturns;
CREATE VIEW PurchaseReturns AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, EmpID AS employeeID, "desc" AS remarks, D1 AS vendorInvoiceNo, D1Date AS vendorInvoiceDate, D2 AS billNo, D2Date AS billDate, Text7 AS noteType, PartyCode AS expenseCode, PartyCode2 AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, Discount AS discount, Carriage AS carriage, TrAmount AS netTotal, Received AS received, Balance AS balance, WordsAmt AS words, JobIDFrom AS jobID, LocationFrom AS locationID FROM Transactions WHERE TranType = 25;

DROP VIEW IF EXISTS BankPayments;
CREATE VIEW BankPayments AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS mode, EmpID AS employeeID, "desc" AS remarks, PartyCode AS partyCode, Text1 AS partyName, Text8 AS settledList, Discount AS discount, AdditionalTax AS advanceAdjusted, Carriage AS withholdingTax, Tax1 AS salesTax, TrAmount AS total, Received AS received, Balance AS advance, WordsAmt AS words, JobIDFrom AS jobID, PartyCode2 AS bankCode, Text2 AS bankName, D1 AS chequeNo, D1Date AS chequeDate FROM Transactions WHERE TranType = 28;

DROP VIEW IF EXISTS CashPayments;
CREATE VIEW CashPayments AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS mode, EmpID AS employeeID, "desc" AS remarks, PartyCode AS partyCode, Text1 AS partyName, Text8 AS settledList, Discount AS discount, AdditionalTax AS advanceAdjusted, Carriage AS withholdingTax, Tax1 AS salesTax, TrAmount AS total, Received AS received, Balance AS advance, WordsAmt AS words, JobIDFrom AS jobID, PartyCode2 AS cashCode, Text2 AS cashName FROM Transactions WHERE TranType = 29;

DROP VIEW IF EXISTS OutwardGatePasses;
CREATE VIEW OutwardGatePasses AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, "desc" AS remarks, D1 AS orderNo, D1Date AS orderDate, PartyCode AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, Text6 AS supplyTime, Text7 AS vehicle, Text8 AS driver, TrAmount AS total, WordsAmt AS words, JobIDFrom AS jobID, LocationFrom AS locationID, D2 AS challanNo, D2Date AS challanDate, Text9 AS invoiceRef FROM Transactions WHERE TranType = 30;

DROP VIEW IF EXISTS SalesTaxInvoices;
CREATE VIEW SalesTaxInvoices AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited FROM Transactions WHERE TranType = 31;

DROP VIEW IF EXISTS SaleInvoices;
CREATE VIEW SaleInvoices AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, EmpID AS employeeID, "desc" AS remarks, D1 AS orderNo, D1Date AS orderDate, D2 AS challanNo, D2Date AS challanDate, PartyCode AS incomeCode, PartyCode2 AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, Text10 AS conversionRef, Text12 AS invoiceType, Discount AS discount, Carriage AS carriage, TrAmount AS netTotal, Received AS received, Balance AS balance, WordsAmt AS words, JobIDFrom AS jobID, LocationFrom AS locationID, Text4 AS debitCode, Text11 AS payMode FROM Transactions WHERE TranType = 32;

DROP VIEW IF EXISTS SaleReturns;
CREATE VIEW SaleReturns AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, EmpID AS employeeID, "desc" AS remarks, D1 AS invoiceNo, D1Date AS invoiceDate, Text7 AS noteType, PartyCode AS incomeCode, PartyCode2 AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, Discount AS discount, Carriage AS carriage, TrAmount AS netTotal, Received AS received, Balance AS balance, WordsAmt AS words, JobIDFrom AS jobID, LocationFrom AS locationID FROM Transactions WHERE TranType = 35;

DROP VIEW IF EXISTS BankReceipts;
CREATE VIEW BankReceipts AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS mode, EmpID AS employeeID, "desc" AS remarks, PartyCode AS partyCode, Text1 AS partyName, Text8 AS settledList, Discount AS discount, AdditionalTax AS advanceAdjusted, Carriage AS withholdingTax, Tax1 AS salesTax, TrAmount AS total, Received AS received, Balance AS advance, WordsAmt AS words, JobIDFrom AS jobID, PartyCode2 AS bankCode, Text2 AS bankName, D1 AS chequeNo, D1Date AS chequeDate, Text4 AS drawnOn FROM Transactions WHERE TranType = 38;

DROP VIEW IF EXISTS CashReceipts;
CREATE VIEW CashReceipts AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS mode, EmpID AS employeeID, "desc" AS remarks, PartyCode AS partyCode, Text1 AS partyName, Text8 AS settledList, Discount AS discount, AdditionalTax AS advanceAdjusted, Carriage AS withholdingTax, Tax1 AS salesTax, TrAmount AS total, Received AS received, Balance AS advance, WordsAmt AS words, JobIDFrom AS jobID, PartyCode2 AS cashCode, Text2 AS cashName FROM Transactions WHERE TranType = 39;

DROP VIEW IF EXISTS JournalVouchers;
CREATE VIEW JournalVouchers AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, EmpID AS employeeID, "desc" AS remarks, TrAmount AS total, WordsAmt AS words, JobIDFrom AS jobID FROM Transactions WHERE TranType = 41;

DROP VIEW IF EXISTS ProductionVouchers;
CREATE VIEW ProductionVouchers AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, EmpID AS employeeID, "desc" AS remarks, PartyCode AS inputAccountID, PartyCode2 AS outputAccountID, Text1 AS inputName, Text2 AS outputName, Text3 AS outsourcePartyID, Text4 AS outsourceName, Discount AS materialCost, Carriage AS labour, Received AS overheads, Balance AS outsourcing, TrAmount AS goodsManufactured, WordsAmt AS words, JobIDFrom AS jobID, LocationTo AS locationID FROM Transactions WHERE TranType = 42;

DROP VIEW IF EXISTS InventoryTransfers;
CREATE VIEW InventoryTransfers AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, EmpID AS employeeID, "desc" AS remarks, JobIDFrom AS jobFromID, JobIDTo AS jobToID, LocationFrom AS locationFromID, LocationTo AS locationToID, TrAmount AS total, WordsAmt AS words FROM Transactions WHERE TranType = 43;

DROP VIEW IF EXISTS AddAdjustments;
CREATE VIEW AddAdjustments AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, EmpID AS employeeID, "desc" AS remarks, TrAmount AS total, WordsAmt AS words, JobIDFrom AS jobID, LocationTo AS locationID FROM Transactions WHERE TranType = 45;

DROP VIEW IF EXISTS ReduceAdjustments;
CREATE VIEW ReduceAdjustments AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, EmpID AS employeeID, "desc" AS remarks, TrAmount AS total, WordsAmt AS words, JobIDFrom AS jobID, LocationTo AS locationID FROM Transactions WHERE TranType = 47;

DROP VIEW IF EXISTS ClosingVouchers;
CREATE VIEW ClosingVouchers AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited FROM Transactions WHERE TranType = 51;

DROP VIEW IF EXISTS Quotations;
CREATE VIEW Quotations AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, EmpID AS employeeID, "desc" AS remarks, D1 AS subject, D1Date AS validTill, Text6 AS contact, Text8 AS conditions, Text9 AS orderRef, Text10 AS challanRef, Text11 AS invoiceRef, TrAmount AS total, WordsAmt AS words, PartyCode AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, LocationFrom AS locationID FROM Transactions WHERE TranType = 91;

DROP VIEW IF EXISTS PurchaseOrders;
CREATE VIEW PurchaseOrders AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, EmpID AS employeeID, "desc" AS remarks, D1Date AS deliveryDate, Text8 AS conditions, Text9 AS gatePassRef, Text10 AS billRef, TrAmount AS total, WordsAmt AS words, PartyCode AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, JobIDFrom AS jobID, LocationFrom AS locationID FROM Transactions WHERE TranType = 92;

DROP VIEW IF EXISTS SaleOrders;
CREATE VIEW SaleOrders AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, EmpID AS employeeID, "desc" AS remarks, D1 AS orderNo, D1Date AS deliveryDate, Text9 AS challanRef, Text10 AS invoiceRef, TrAmount AS total, WordsAmt AS words, PartyCode AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, JobIDFrom AS jobID, LocationFrom AS locationID FROM Transactions WHERE TranType = 93;

DROP VIEW IF EXISTS DeliveryChallans;
CREATE VIEW DeliveryChallans AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, Nature AS terms, "desc" AS remarks, D1 AS orderNo, D1Date AS orderDate, PartyCode AS partyCode, Text1 AS partyName, Text2 AS partyAddress, Text3 AS partyTel, Text6 AS supplyTime, Text7 AS vehicle, Text8 AS driver, TrAmount AS total, WordsAmt AS words, JobIDFrom AS jobID, LocationFrom AS locationID, Text9 AS gatePassRef, Text10 AS invoiceRef, D2 AS saleOrderNo, D2Date AS saleOrderDate FROM Transactions WHERE TranType = 94;

DROP VIEW IF EXISTS BillsOfMaterial;
CREATE VIEW BillsOfMaterial AS SELECT TranNo, TranType, DocNo, TranDate, FYID, Cancel, InvLedger, UserAdded, TimeAdded, UserEdited, TimeEdited, "desc" AS remarks, Text1 AS productCode, Text2 AS productName, Text3 AS unit, Discount AS materialCost, Tax1 AS labour, Tax2 AS overheads, AdditionalTax AS quantity, TrAmount AS total, WordsAmt AS words FROM Transactions WHERE TranType = 95;

