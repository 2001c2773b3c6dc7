/*
 * Builds the starting state of an inventory test with direct inserts of categories,
 * sub-categories, items and transaction documents. Nothing here goes through the catalogue's own
 * checks, so a test can set up rows that a save would refuse, and a wrong parent code is passed on
 * as given. Items and documents are described by plain structs whose defaults fill in what a test
 * leaves out.
 */
#pragma once

// Catalogue rows and documents written straight into a test book.

#include "platform/db/db.h"
#include "shell/linecopies.h"

#include <QString>
#include <QVariant>

#include <utility>

namespace kavri::test {

inline void addCategory(db::Db& db, const QString& catId, const QString& name)
{
    db.insert(QStringLiteral("StockLevel1"), {QStringLiteral("CatID"), QStringLiteral("CatName")}, {catId, name});
}

inline void addSubCategory(db::Db& db, const QString& subCatId, const QString& name, const QString& catId)
{
    db.insert(QStringLiteral("StockLevel2"), {QStringLiteral("SubCatID"), QStringLiteral("SubCatName"), QStringLiteral("CatID")},
              {subCatId, name, catId});
}

// Tests fill this by position, as in {"A1", "Hammer", "101", "10101", 4, false, 300, 200, 7}, so a
// new field belongs at the end; one in the middle would shift the values of existing calls.
struct ItemRow {
    QString code;
    QString name;
    QString catId;
    QString subCatId;
    double reorderLevel = 0;
    bool inactive = false;
    double sellingPrice = 0;
    double purchasePrice = 0;
    qint64 brandId = 1;
    QString unit = QStringLiteral("Pcs");
    // 1 is weighted average and 0 is manual.
    int valuationType = 1;
};

inline void addItem(db::Db& db, const ItemRow& r)
{
    db.insert(QStringLiteral("StockLevel3"),
              {QStringLiteral("ItemCode"), QStringLiteral("ItemName"), QStringLiteral("CatID"), QStringLiteral("SubCatID"),
               QStringLiteral("ReorderLevel"), QStringLiteral("Status"), QStringLiteral("SellingPrice"),
               QStringLiteral("PurchasePrice"), QStringLiteral("BrandID"), QStringLiteral("Unit"),
               QStringLiteral("ValuationType")},
              {r.code, r.name, r.catId, r.subCatId, r.reorderLevel, r.inactive ? 1 : 0, r.sellingPrice,
               r.purchasePrice, r.brandId, r.unit, r.valuationType});
}

// One item line: code, quantity in, quantity out (null for none).
struct Line {
    QString itemCode;
    QVariant in;
    QVariant out;
};

struct Document {
    int tranType = 22;
    int fyid = 1;
    bool cancelled = false;
    bool invLedger = false;
    QString date = QStringLiteral("2026-08-01");
};

// Writes a document with its item lines, and the lines' copies of it.
inline qint64 addDocument(db::Db& db, const Document& d, const QList<Line>& lines)
{
    // Numbers run per TranType, over cancelled documents and all FYIDs; COALESCE gives the first
    // document of a type number 1.
    const qint64 docNo = db.scalar(QStringLiteral("SELECT COALESCE(MAX(DocNo), 0) + 1 FROM Transactions WHERE TranType = ?"),
                                   {d.tranType})
                             .toLongLong();
    // The header goes in first because its TranNo is stored in the lines.
    const qint64 tranNo = db.insert(QStringLiteral("Transactions"),
                                    {QStringLiteral("DocNo"), QStringLiteral("TranDate"), QStringLiteral("TranType"),
                                     QStringLiteral("FYID"), QStringLiteral("Cancel"), QStringLiteral("InvLedger")},
                                    {docNo, d.date, d.tranType, d.fyid, d.cancelled ? 1 : 0, d.invLedger ? 1 : 0},
                                    QStringLiteral("TranNo"));
    int serial = 0;
    for (const Line& l : lines)
        db.insert(QStringLiteral("StockFlow"),
                  {QStringLiteral("TranNo"), QStringLiteral("Serial"), QStringLiteral("ItemCode"), QStringLiteral("StockIn"),
                   QStringLiteral("StockOut")},
                  {tranNo, ++serial, l.itemCode, l.in, l.out});
    // Has to follow the loop, since a line inserted later would miss this refresh.
    shell::refreshLineCopies(db, tranNo);
    return tranNo;
}

} // namespace kavri::test
