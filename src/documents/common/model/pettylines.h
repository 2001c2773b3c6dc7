#pragma once

#include "documents/common/model/documentrows.h"
#include "documents/common/model/itemlineeditor.h"
#include "platform/db/rowset.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavri::db {
class Db;
}
namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

// The free ledger lines of a petty voucher as its grid edits them: 500 rows of
// an account, its name, a description and an amount, all on one side (the
// credits of a receipt, the debits of a payment); the money account takes
// the other side for their total when the voucher is posted. A row without
// an account is blank and never written.
class PettyLines {
public:
    static constexpr int Rows = 500;
    static constexpr int DescLength = 250;
    static constexpr int AmountLength = 14;
    enum Column { AccCodeCol, AccNameCol, DescCol, AmountCol, ColumnCount };

    struct Line {
        QString accCode; // empty on a blank row
        QString accName;
        QString desc;
        std::optional<double> amount;
        bool isBlank() const { return accCode.isEmpty(); }
    };

    explicit PettyLines(LedgerLine::Side side);
    LedgerLine::Side side() const { return side_; }

    // A new voucher: every row blank. A saved one: its lines on this side, in
    // their order (never the money account's line), then blank rows.
    void clear();
    void load(db::Db& db, qint64 tranNo);

    int count() const { return int(lines_.size()); }
    const Line& line(int row) const { return lines_.at(row); }
    bool isBlank(int row) const { return lines_.at(row).isBlank(); }
    QList<int> keptRows() const;
    QVariant value(int row, int column) const;

    const QList<ItemGridColumn>& columns() const;
    // The name is never typed; description and amount only once the row has
    // an account.
    CellRefusal canEdit(int row, int column) const;
    // An account code must name an account of the shared list (the state's
    // AccountsRst) or of the book, which gives the row its code as stored and
    // its name; a description takes at most 250 characters, an amount a
    // number of at most 14 characters. Anything else is refused silently.
    bool acceptEdit(int row, int column, const QString& text, shell::AppState& state);
    // An account picked from the list: its code and name.
    void pickAccount(int row, const QString& code, const QString& name);
    void removeLine(int row);

    double total() const;
    // The kept lines as ledger lines; a line without a description takes `remarks`.
    QList<LedgerLine> ledgerLines(const QString& remarks) const;

private:
    void pad();
    LedgerLine::Side side_;
    QList<Line> lines_;
};

} // namespace kavri::documents
