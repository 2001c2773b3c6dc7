#pragma once

#include "inventory/bulksettings.h"
#include "platform/ui/rowsetmodel.h"

#include <QDialog>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kavri {
class NumberCells;
namespace shell {
struct Session;
}
} // namespace kavri

namespace kavri::inventory {

// A bulk settings window: all items, one category's or one brand's in a
// grid; edits stay in the window until Save writes them all at once, Cancel
// or another selection reads the rows again.
class BulkSettingsWindow : public QDialog {
    Q_OBJECT
public:
    std::array<QRadioButton*, 3> ItemOpt{}; // all items, category, brand
    QComboBox* CatList = nullptr;
    QComboBox* BrandList = nullptr;
    QTableView* Grid = nullptr;
    QPushButton *SaveBttn = nullptr, *CancelBttn = nullptr;

    RowSetTableModel& gridModel() { return model_; }
    BulkSettings& settings() { return settings_; }

    void ItemOpt_Click(int index);
    void CatList_Click();
    void BrandList_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    BulkSettingsWindow(shell::Session& session, BulkKind kind, const QString& caption, const QString& heading,
                       QWidget* parent);
    // Lays the window out with the kind's own controls below the grid (and
    // a line above it).
    void build(QList<GridColumn> columns, const QList<int>& widths, QLayout* extra, QWidget* aboveGrid = nullptr);
    // Shows the rows again after the window changed them.
    void rowsChanged();

    shell::Session& session_;

private:
    void requery();
    void fillLists();
    void showSelection();

    BulkSettings settings_;
    RowSetTableModel model_;
    NumberCells* cells_ = nullptr;
    BulkSelection selection_;
    QString heading_;
};

// Re-order levels of many items.
class InvReorderSettings : public BulkSettingsWindow {
    Q_OBJECT
public:
    explicit InvReorderSettings(shell::Session& session, QWidget* parent = nullptr);
};

// Purchase and selling prices of many items, and selling prices from a margin.
class InvPrices : public BulkSettingsWindow {
    Q_OBJECT
public:
    explicit InvPrices(shell::Session& session, QWidget* parent = nullptr);
    QLineEdit* ProfitTxt = nullptr;
    QPushButton* UpdateBttn = nullptr;

    void UpdateBttn_Click();
};

// The cost valuation method of many items.
class InvValuation : public BulkSettingsWindow {
    Q_OBJECT
public:
    explicit InvValuation(shell::Session& session, QWidget* parent = nullptr);
    QPushButton* WABttn = nullptr;
    QPushButton* PPBttn = nullptr;

    void Grid_DblClick();
    void WABttn_Click();
    void PPBttn_Click();
};

} // namespace kavri::inventory
