#pragma once

#include "platform/db/rowset.h"
#include "platform/ui/failure.h"
#include "platform/ui/rowsetmodel.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kavri::db {
class Db;
}

namespace kavri::shell {
struct Session;
}

namespace kavri::documents {

// One searchable entry of a find window: its caption, the column it
// searches, how, and the refusal when the value will not do.
struct FindEntry {
    enum class Kind { Number, Date, Text, Contains };
    QString caption;
    QString column;  // a column of Transactions
    Kind kind = Kind::Text;
    QString missing; // "Give serial no. to find."
};

// What a find window lists and where a chosen document opens.
struct FindSpec {
    QString windowTitle;    // "Find Sales"
    QString heading;        // "Sale Invoices"
    QList<int> types;       // document types listed
    QList<FindEntry> entries;
    QList<GridColumn> columns;
    int viewRight = 0;
    QString documentWindow; // the window that shows a chosen document
};

// The rows of a find window: the year's documents of its types, narrowed by
// one entry and one value. Typed values are matched literally: "Cash" finds
// the terms "cash" and "CASH", never "Cash down"; a contains entry finds the
// text anywhere. Masters that are gone hide no document.
class FindModel {
public:
    FindModel(db::Db& db, FindSpec spec, int fyid);
    const FindSpec& spec() const { return spec_; }
    db::RowSet all() const;
    // The rows for an entry and a value (the date for a date entry), or the
    // refusal titled "Cannot Find".
    Outcome search(int entry, const QString& value, const QDate& date, db::RowSet& rows) const;

private:
    QString baseSql(const QString& condition) const;
    QVariantList baseParams() const;

    db::Db& db_;
    FindSpec spec_;
    int fyid_;
};

// The find window of a document type.
class FindWindow : public QDialog {
    Q_OBJECT
public:
    FindWindow(shell::Session& session, FindSpec spec, QWidget* parent = nullptr);

    QComboBox* ColList = nullptr;
    QLineEdit* ValueBox = nullptr;
    QDateEdit* TrDate = nullptr;
    QPushButton* FindBttn = nullptr;
    QPushButton* RefBttn = nullptr;
    QTableView* TranGrid = nullptr;
    QLineEdit *ChqBank = nullptr, *Text2 = nullptr, *Text1 = nullptr, *Text3 = nullptr;

    void ColList_Click();
    void FindBttn_Click();
    void RefBttn_Click();
    void OpenFoundTransaction();
    int rowCount() const { return grid_.rowCount(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showRows(const db::RowSet& rows);
    void showUsers();

    shell::Session& session_;
    FindModel model_;
    RowSetTableModel grid_;
};

} // namespace kavri::documents
