#pragma once

#include "documents/common/model/findmodel.h"
#include "platform/db/rowset.h"
#include "platform/core/failure.h"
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

struct DocumentType;

// What a find window lists and where a chosen document opens. Its entries,
// grid columns and sort columns name fields of the type by their members
// ("partyName", "vehicle"), or the columns every document has and the
// masters the list shows (findColumn); the window takes each to its column.
struct FindSpec {
    QString windowTitle;    // "Find Sales"
    QString heading;        // "Sale Invoices"
    QList<int> types;       // document types listed
    QList<FindEntry> entries;
    QList<GridColumn> columns;
    int viewRight = 0;
    QString documentWindow; // the window that shows a chosen document
    bool everyYear = false; // the documents of every year (bills of material), not the signed-in year's
    // The columns a click on the first headers sorts by, and the hint above the grid.
    QStringList sortColumns = {QStringLiteral("DocNo"), QStringLiteral("TranDate")};
    QString sortHint = QStringLiteral("Click on column header to sort by serial or date.");
    QString variantColumn;  // a variant of a type: only its documents
    QString variantValue;
};

// A find window's spec with what the type says: its caption, heading, type,
// view right and document window; entries and columns are each type's own.
FindSpec findSpecOf(const DocumentType& type);

// The column that says "Cancelled" beside a cancelled document, centred.
GridColumn statusColumn(const QString& caption, int twips);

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
    // A stored value of a listed row.
    QVariant value(int row, QStringView column) const { return grid_.value(row, column); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The documents of a selection in the order of a column, a page read
    // at a time.
    void showRows(const FindSelection& selection, const QString& orderColumn = QStringLiteral("DocNo"));
    void showUsers();

    shell::Session& session_;
    FindSpec spec_;
    FindModel model_;
    PagedTableModel grid_;
    FindSelection selection_;
    std::unique_ptr<db::KeysetRows> rows_;
};

} // namespace kavri::documents
