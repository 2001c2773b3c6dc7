#pragma once

#include "documents/common/model/goodsdocument.h"
#include "documents/common/window/partywindow.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QVBoxLayout;

namespace kavri::documents {

// The window of a document of goods (quotations and sale orders, purchase
// orders, challans and gate passes): the references its conversions left
// beside the date ("Converted To:" and a label a conversion), the party
// frame, the item grid with the side's price beside it, under it the total
// of a priced document (a challan or gate pass keeps its total out of
// sight), and the bottom row each window builds.
class GoodsWindow : public PartyWindow {
    Q_OBJECT
public:
    ~GoodsWindow() override;

    // Header: the references of the documents made from this one, from the
    // last conversion the table lists to the first.
    QLabel* ConvLbl = nullptr;
    QList<QLabel*> ConvLbls;
    QLabel* ConvLbl1 = nullptr;
    QLabel* ConvLbl2 = nullptr;
    QComboBox* JobList = nullptr;
    // The total and, where the window shows them, its words.
    QLineEdit* TExc = nullptr;
    QLabel* AmtWords = nullptr;
    // The terms and conditions, where the type keeps default ones, with the
    // button that makes them the default.
    QPlainTextEdit* Conditions = nullptr;
    QPushButton* TermsDef = nullptr;

    void TermsDef_Click();

protected:
    // The model is constructed after this base: only its reference is kept
    // until the window lays itself out.
    GoodsWindow(shell::Session& session, GoodsDocument& document, const DocumentType& type, QWidget* parent = nullptr);

    // Builds, binds and loads the window once its document exists: the
    // documents' face, the toolbar, the header beside the party frame over
    // the grid, the strip of the total (a priced document) and the bottom
    // row; the bindings, the Tab order, and the document to show.
    void build();
    virtual void buildToolbar() = 0;
    virtual QWidget* buildHeader() = 0;
    virtual QWidget* buildParty() = 0;
    virtual QWidget* buildBottom() = 0;
    virtual void bindBoxes() = 0;
    virtual void setTabOrder() = 0;
    // "Converted To:" and the labels of the references, on the header.
    void makeReferenceLabels(QWidget* header, Qt::Alignment align = Qt::AlignLeft);
    // The date with the references at the right end of its row.
    QHBoxLayout* dateAndReferences(QWidget* header);
    // The terms and conditions over the button that makes them the default.
    QVBoxLayout* termsAndConditions(QWidget* parent);
    // The party's code and details, shown again as the code is typed; the
    // total shown again whenever the lines change.
    void bindGoodsBoxes();
    void showDocument() override;
    // A convert button: mayConvert, then what the conversion asks of the
    // user before the save (askBeforeConversion: false when he gives it
    // not), then the save.
    void convert(const Conversion& conversion) override;
    virtual bool askBeforeConversion(const Conversion& /*conversion*/) { return true; }

private:
    void showReferences();
    void showTotal();

    GoodsDocument& document_;
};

// The window of goods sent or received under a gate pass (delivery challans,
// outward and inward gate passes): the party frame without the balance, the
// party's terms and the total kept out of sight, on the header the numbers
// and dates of the order and of the delivery challan the goods go under, and
// under the grid the location, the time of supply, the vehicle, the driver
// and the remarks. An order number typed brings its order's date.
class ConveyanceWindow : public GoodsWindow {
    Q_OBJECT
public:
    ~ConveyanceWindow() override;

    // Header: the references, in the order each window names them.
    QLineEdit *D1 = nullptr, *D1Dt = nullptr;
    QLineEdit *D2 = nullptr, *D2Dt = nullptr;
    // Under the grid.
    QComboBox* LocationList = nullptr;
    QLineEdit *SupplyTime = nullptr, *Vehicle = nullptr, *Driver = nullptr, *Desc = nullptr;

    // The order number left: the order's date, when the year holds that order.
    void OrderLookup();

protected:
    ConveyanceWindow(shell::Session& session, GoodsDocument& document, const DocumentType& type,
                     QWidget* parent = nullptr);

    // The party frame without the balance; the conveyance under the grid.
    QWidget* buildParty() override;
    QWidget* buildBottom() override;
    // The terms and the total, out of sight on the header.
    void hideTermsAndTotal(QWidget* header);
    // A box of the header for a reference field (orderNo, orderDate,
    // challanNo, challanDate), bound with the rest.
    QLineEdit* referenceBox(QWidget* header, const QString& member);
    // The references, the party, the job, the location and the transport
    // bound, and the party's and the lines' edits shown.
    void bindBoxes() override;

private:
    GoodsDocument& goods_;
    QList<std::pair<QLineEdit*, QString>> references_;
};

} // namespace kavri::documents
