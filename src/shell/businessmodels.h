#pragma once

#include "platform/db/rowset.h"
#include "platform/core/failure.h"

#include <QStringList>

namespace kavri::db {
class Db;
}

namespace kavri::shell {

struct AppState;

// The business details of the settings row: name, address, contact and tax
// numbers, in the order of the window's boxes Info(0) to Info(8).
class CompanyInfoModel {
public:
    CompanyInfoModel(db::Db& db, AppState& state) : db_(db), state_(state) {}

    // name, address, telephones, fax, website, email, ntn, salestaxreg,
    // description: the columns of the boxes Info(0) to Info(8).
    static const QStringList& columns();
    // The longest text each column keeps.
    static const QList<int>& maxLengths();

    QStringList load() const;
    // Stores the texts (each cut to its column) and gives the printed
    // header lines of the state the new values at once. A refusal of the
    // database ("Cannot Save") leaves the book and the state as they were.
    Outcome save(const QStringList& info);

private:
    db::Db& db_;
    AppState& state_;
};

// The business's country, currency name and currency code, and the list of
// countries with their currencies.
class CurrencyModel {
public:
    CurrencyModel(db::Db& db, AppState& state) : db_(db), state_(state) {}

    // Serial, CCode, Curency and Country of every country, by name.
    db::RowSet countries() const;
    // name, country, currencyname and ccode of the business.
    db::RowSet business() const;

    // Stores the country and the currency in the business row and in the
    // country's own row (`serial`; the other countries are untouched), and
    // gives the state the new currency name and code; all or nothing.
    Outcome save(const QVariant& serial, const QString& country, const QString& name, const QString& code);

private:
    db::Db& db_;
    AppState& state_;
};

} // namespace kavri::shell
