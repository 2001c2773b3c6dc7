#pragma once

#include "documents/common/model/documentrows.h"
#include "documents/common/model/linetable.h"
#include "platform/db/rowset.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace kavri::db {
class Db;
}
namespace kavri::shell {
struct AppState;
}

namespace kavri::documents {

// Ledger lines typed on either side: the lines of a journal voucher and the
// accounts' opening balances. Each row names an account of the chart (its
// code and name as the shared account list gives them), a description, and a
// debit or a credit, never both; a row may hold neither. A row without an
// account is blank and never written. The rows are padded with blank ones,
// 500 unless the holder needs more.
//
// The holder hears of every change through `changed` (a value taken, a line
// removed, Escape in the grid) and shows its totals again.
class DoubleEntryLines : public LineTable {
public:
    static constexpr int Rows = 500;
    static constexpr int DescLength = 250;
    static constexpr int AmountLength = 14;
    enum Column { AccCodeCol, AccNameCol, DescCol, DebitCol, CreditCol, ColumnCount };

    struct Line {
        QString accCode; // empty on a blank row
        QString accName;
        QString desc;
        std::optional<double> debit;
        std::optional<double> credit;
        bool isBlank() const { return accCode.isEmpty(); }
    };

    // state: its shared account list (AccountsRst) is where typed codes are
    // looked up, read whenever a code is typed, so a list the main window
    // reloads serves at once; an account it lacks is read from the book.
    explicit DoubleEntryLines(shell::AppState& state);

    std::function<void()> changed;

    void setPadding(int rows);
    int padding() const { return padding_; }
    // No lines: every row blank. A document's ledger lines in their order,
    // then blank rows.
    void clear();
    void load(db::Db& db, qint64 tranNo);

    int count() const { return int(lines_.size()); }
    const Line& line(int row) const { return lines_.at(row); }
    QList<int> keptRows() const;

    // An account picked from the list: its code and name.
    void pickAccount(int row, const QString& code, const QString& name);
    // Writes an amount computed elsewhere on one side of a line that names
    // an account; the other side is emptied, so the line stays on one side.
    void setAmount(int row, Column side, double amount);
    // Puts a line back as it was (a save that failed after writing into it).
    void restoreLine(int row, const Line& line);

    double debitTotal() const;
    double creditTotal() const;

    // The kept lines as ledger lines, in their order. A line without a
    // description takes `emptyDesc`; with `everyDesc` every line takes it.
    QList<LedgerLine> ledgerLines(const QString& emptyDesc) const;
    QList<LedgerLine> ledgerLinesDescribed(const QString& everyDesc) const;

    // The first row from `from` on whose account name holds `text`, letter
    // case aside; -1 when none.
    int findName(const QString& text, int from) const;

    // LineTable
    const QList<ItemGridColumn>& columns() const override;
    int rowCount() const override { return count(); }
    QVariant value(int row, int column) const override;
    bool isBlank(int row) const override { return lines_.at(row).isBlank(); }
    // The name is never typed; description and amounts only once the row
    // has an account, and an amount only while the other side is empty.
    CellRefusal canEdit(int row, int column) const override;
    // An account code must name an account of the shared list; a
    // description takes at most 250 characters; an amount may be emptied,
    // otherwise it is a number of at most 14 characters, on a side whose
    // other side is empty. Anything else is refused silently.
    bool acceptEdit(int row, int column, const QString& text) override;
    void removeLine(int row) override;
    void recompute() override;

private:
    bool acceptAmount(Line& line, int column, const QString& text);
    void pad();
    void notify();

    shell::AppState& state_;
    int padding_ = Rows;
    QList<Line> lines_;
};

} // namespace kavri::documents
