#pragma once

#include "documents/common/window/documentwindow.h"
#include "documents/production/production.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace kavri::documents {

class ItemGrid;

// The production window ("Production & Assembly"): the header with the
// location, job, employee and remarks; the finished product's frame (its
// one-line grid, the output account and "Import Components"); the
// components' frame (their grid, labour, factory overhead, material cost,
// the outsourcing party and its charges, the input account, the total cost
// of production and the value of the goods manufactured in words). Ctrl+P
// saves and prints as "Print" does.
class ProductionWindow : public DocumentWindow {
    Q_OBJECT
public:
    explicit ProductionWindow(shell::Session& session, QWidget* parent = nullptr);
    ~ProductionWindow() override;

    // The window's designed size: 14880 x 9525 twips.
    QSize sizeHint() const override { return {992, 635}; }

    Production& document() { return production_; }

    QPushButton* CI = nullptr;
    QPushButton* EditBttn = nullptr;
    QPushButton* ImportBttn = nullptr;
    QComboBox* LocationList = nullptr;
    QComboBox* JobList = nullptr;
    QComboBox* EmpList = nullptr;
    QComboBox* PartyList = nullptr;
    QList<QComboBox*> IHead; // 0 the input account, 1 the output account
    QLineEdit* Desc = nullptr;
    QGroupBox* FrameOut = nullptr;
    QGroupBox* FrameIn = nullptr;
    ItemGrid* GridOut = nullptr;
    ItemGrid* GridIn = nullptr;
    QLineEdit* TotL = nullptr;
    QLineEdit* TotFOH = nullptr;
    QLineEdit* TotM = nullptr;
    QLineEdit* TotOS = nullptr;
    QLineEdit* TotCOP = nullptr;
    QLineEdit* TotCGM = nullptr;
    QLabel* AmtWords = nullptr;

    void ImportBttn_Click();
    void NewItemClick();
    void EditBttnOpenFind();

protected:
    void showDocument() override;
    void collect() override;
    void printDocument() override;

private:
    void buildToolbar();
    QWidget* buildHeader();
    QGroupBox* buildProductFrame();
    QGroupBox* buildComponentFrame();
    void bindBoxes();
    void setTabOrder();
    void showTotals();

    Production production_;
};

} // namespace kavri::documents
