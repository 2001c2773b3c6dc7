#pragma once

#include "platform/core/failure.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <random>

namespace kavri::db {
class Db;
}
namespace kavri::shell {
struct AppState;
}

namespace kavri::largebook {

// One item line as a person types it: the item's code and the quantity (and
// the rate, where the document asks for one).
struct Line {
    QString item;
    double quantity = 1;
    double rate = 0;
};

// What a person types into one document: its number, date, party, lines,
// the document it settles or returns against, and whether it is saved
// cancelled. Each kind reads only what it needs.
struct Sample {
    QString docNo;      // empty: the number the model proposes
    QDate date;
    qint64 party = 0;
    QList<Line> lines;
    bool cancelled = false;
    QString settledNo;  // the number typed in the settling grid or the reference box
    double amount = 0;  // what a receipt, payment or journal moves
};

// The open document a settling kind needs before it (a credit sale for a
// receipt or a sale return, a credit purchase for a payment or a purchase return).
enum class Needs { Nothing, CreditSale, CreditPurchase };

// What the kinds draw their samples from: the parties and items of the book.
struct Choices {
    QList<qint64> customers;
    QList<qint64> suppliers;
    QStringList goods; // active items that are no services
    int lines = 20;    // the most lines an item document has
};

using Random = std::mt19937_64;

// One kind of document of the large book: its name, its type, its share of
// the book's documents (the shares of all kinds sum to 100), what it needs
// before it, how a sample of it is drawn, and its save through its model.
// A new document type adds one entry to kinds(). A kind with no share is not
// copied: its prototypes, numbered as its model proposes, stay in the book
// (bills of material: one for a product).
struct Kind {
    QString name;
    int tranType = 0;
    int share = 0;
    Needs needs = Needs::Nothing;
    std::function<Sample(Random&, const Choices&)> draw;
    // Saves the sample through the model; returns the document's TranNo or
    // throws std::runtime_error with the model's refusal.
    std::function<qint64(db::Db&, shell::AppState&, const Sample&)> save;
};

const QList<Kind>& kinds();
const Kind& kindNamed(const QString& name);
int kindIndex(const QString& name);

// The vendor's invoice number of a purchase bill of the book: "V-" and the
// bill's own number (a payment names the bill by it).
QString vendorInvoiceNo(const QString& docNo);

} // namespace kavri::largebook
