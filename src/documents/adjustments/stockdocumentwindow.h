#pragma once

#include "documents/adjustments/stockdocument.h"
#include "documents/common/window/documentwindow.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace kavri::documents {

class ItemGrid;

// What the adjustment and transfer windows share: the toolbar ("New Item",
// Add, Save, Cancel, Delete, Find, Retrieve Last Saved and the prints), the
// stock grid, the total under it with its amount in words, the remarks and
// the employee box. Each window builds its own header boxes (locations and
// jobs) and hands them to buildWindow once its document exists.
class StockDocumentWindow : public DocumentWindow {
    Q_OBJECT
public:
    // The window's designed size: 14880 x 9525 twips.
    QSize sizeHint() const override { return {992, 635}; }

    QPushButton* CI = nullptr;
    QPushButton* EditBttn = nullptr;
    QComboBox* EmpList = nullptr;
    ItemGrid* Grid = nullptr;
    QLineEdit* TInc = nullptr;
    QLabel* AmtWords = nullptr;
    QLineEdit* Desc = nullptr;

    void NewItemClick();
    void EditBttnOpenFind();

protected:
    // The document is a member of the window that derives from this one:
    // only its reference is kept until buildWindow.
    StockDocumentWindow(shell::Session& session, StockDocument& document, const DocumentType& type,
                        QWidget* parent = nullptr);
    ~StockDocumentWindow() override;

    // The toolbar with one print button, or with "Print" and "Voucher".
    enum class Prints { DocumentOnly, DocumentAndVoucher };
    // Builds the toolbar, the grid and the bottom under the window's header
    // and binds the shared boxes; then Tab runs through `headerOrder`, the
    // grid, the remarks, the cancel tick, browsing and the toolbar.
    void buildWindow(QWidget* header, Prints prints, const QList<QWidget*>& headerOrder);
    // The grid of a header: the number with browsing and the cancel tick,
    // the date under them; each window adds its lists with addRow.
    QGridLayout* headerGrid(QWidget* header);
    // A caption and its field at row r, the caption in column c.
    static void addRow(QGridLayout* grid, const QString& caption, QWidget* field, int r, int c);

    void showDocument() override;
    void collect() override;
    void printDocument() override;

private:
    void buildToolbar(Prints prints);
    QWidget* buildBottom();
    void setTabOrder(const QList<QWidget*>& headerOrder);
    void showTotal();

    StockDocument& document_;
};

} // namespace kavri::documents
