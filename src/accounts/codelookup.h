#pragma once

#include "platform/db/rowset.h"

#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <QLineEdit>

namespace kavri::db {
class Db;
}

namespace kavri::accounts {

// Which rows a code box's pick list offers.
enum class LookupClass {
    Parties,           // customers and suppliers (main types 120 and 210)
    AllAccounts,
    Banks,             // 110
    Cash,              // 100
    CashAndBanks,      // 100 and 110
    Income,            // 400
    PurchasesAndCosts, // 500
    Customers,         // 120
    StockItems,        // items, services left out
    Services,
};

bool isItemClass(LookupClass c);
// The list's rows: the class's rows whose code or name holds the typed text
// anywhere (every row of the class when the text is empty). The text is
// matched literally.
db::RowSet lookupRows(db::Db& db, LookupClass c, const QString& typed);

// A code as the user typed it: digits only. A sign, a decimal point, a
// separator or an exponent makes it no code.
bool isPlainNumber(const QString& typed);
// The row of the shared account list whose code is the typed text; -1 when
// the text is no plain number or names no account.
int findAccount(const db::RowSet& accounts, const QString& typed);
// The row of the shared item list whose code is the typed text, letter case
// aside: "p1" finds "P1"; % and _ are characters like any other.
int findItem(const db::RowSet& items, const QString& typed);

// The pop-up list under a code box: code and name of each row.
class PickList : public QListWidget {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);
    void setRows(const db::RowSet& rows, const QString& codeColumn, const QString& displayColumn);
    QString currentCode() const;
    bool selectCode(const QString& code);
    // Shows the list under a box of the window it lives in.
    void showUnder(QWidget* box);
};

// The type-ahead lookup of one code box: typing filters the pick list, the
// arrow keys go into it, Enter, Tab or a double-click there copy the chosen
// code; a code typed by hand stays only when the shared account (or item)
// list holds it, and a name box beside the box shows its name.
class CodeLookup : public QObject {
    Q_OBJECT
public:
    // shared: the main window's AccountsRst or ItemsRst (whichever the class
    // needs), read when the box is checked.
    CodeLookup(db::Db& db, const db::RowSet& shared, LookupClass c, QLineEdit* codeBox, QLineEdit* nameBox,
               QWidget* window);

    PickList* list() const { return list_; }
    QLineEdit* codeBox() const { return codeBox_; }
    // The row of the shared list for the code in the box, or -1.
    int sharedRow() const;

signals:
    // The code box's text changed and the name box shows its name: the row
    // of the shared list, -1 when the code names nothing, -2 when the shared
    // list is not loaded (the boxes then keep what they show).
    void codeChanged(int sharedRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool codeBoxEvent(QEvent* event);
    bool listEvent(QEvent* event);
    void keyReleased();
    void lostFocus();
    void pick(bool toNameBox);
    void textChanged();
    void hideList();

    db::Db& db_;
    const db::RowSet& shared_;
    LookupClass class_;
    QPointer<QLineEdit> codeBox_;
    QPointer<QLineEdit> nameBox_;
    PickList* list_;
    QTimer listTimer_;
    bool listFocus_ = false;
};

} // namespace kavri::accounts
