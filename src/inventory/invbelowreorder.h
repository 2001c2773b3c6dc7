#pragma once

#include "platform/ui/rowsetmodel.h"

#include <QDialog>
#include <QWidget>

class QPushButton;
class QTableView;

namespace kavri::shell {
struct Session;
}

namespace kavri::inventory {

// The items at or below their re-order level in the signed-in year, all of
// them or those whose level is above 0, with the printed list.
class InvBelowReorder : public QWidget {
    Q_OBJECT
public:
    explicit InvBelowReorder(shell::Session& session, QWidget* parent = nullptr);

    QTableView* DetailGrid = nullptr;
    QPushButton* AllBttn = nullptr;
    QPushButton* NonZeroBttn = nullptr;
    QPushButton* PrintBttn = nullptr;
    const RowSetTableModel& gridModel() const { return model_; }
    bool nonZeroOnly() const { return nonZeroOnly_; }

    void AllBttn_Click();
    void NonZeroBttn_Click();
    void PrintBttn_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void requery();

    shell::Session& session_;
    RowSetTableModel model_;
    bool nonZeroOnly_ = false;
    bool placed_ = false;
};

} // namespace kavri::inventory
