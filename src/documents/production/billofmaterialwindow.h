#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/production/billofmaterial.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::documents {

class ItemGrid;

// The bill of material window ("Bill of Materials"): the combination number,
// the product with its name and unit, the quantity the recipe makes, the
// remarks, the component grid, the estimated labour and factory overheads,
// the cost of materials, the total cost and its words. A recipe has no date,
// no cancel tick and no print.
class BillOfMaterialWindow : public DocumentWindow {
    Q_OBJECT
public:
    explicit BillOfMaterialWindow(shell::Session& session, QWidget* parent = nullptr);
    ~BillOfMaterialWindow() override;

    QSize sizeHint() const override { return {992, 635}; }

    BillOfMaterial& document() { return bill_; }

    QPushButton* CI = nullptr;
    QPushButton* EditBttn = nullptr;
    QLineEdit* ICode = nullptr;
    QLineEdit* IName = nullptr;
    QLineEdit* UnitBox = nullptr;
    QLineEdit* QtyBox = nullptr;
    QPlainTextEdit* Desc = nullptr;
    ItemGrid* Grid = nullptr;
    QLineEdit* Labour = nullptr;
    QLineEdit* FOH = nullptr;
    QLineEdit* TExc = nullptr;
    QLineEdit* TotalCost = nullptr;
    QLabel* AmtWords = nullptr;

    void NewItemClick();
    void EditBttnOpenFind();

protected:
    void showDocument() override;
    void collect() override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QWidget* buildBottom();
    void bindBoxes();
    void setTabOrder();
    void showTotals();

    BillOfMaterial bill_;
};

} // namespace kavri::documents
