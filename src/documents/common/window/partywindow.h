#pragma once

#include "documents/common/model/itemdocument.h"
#include "documents/common/model/letterheadsetting.h"
#include "documents/common/window/documentwindow.h"

#include <optional>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;

namespace kavri::documents {

class ItemGrid;

// The window of a document for a party on one side of trade, with item lines
// (invoices, bills, returns, quotations, orders, challans, gate passes): the
// toolbar with New Customer (or New Vendor), New Item, the conversions, Find
// and the prints; the party frame under the side's caption; the item grid
// with the side's price beside it. Each window lays out its header and the
// rest, and says what converts and how.
class PartyWindow : public DocumentWindow {
    Q_OBJECT
public:
    ~PartyWindow() override;

    // Toolbar.
    QPushButton* CA = nullptr;       // New Customer, New Vendor
    QPushButton* CI = nullptr;       // New Item
    QPushButton* EditBttn = nullptr; // Find
    QPushButton* SetBttn = nullptr;  // Print Settings, where the type keeps them
    // The party.
    QGroupBox* PartyFrame = nullptr;
    QLineEdit* PartyCodeTxt = nullptr;
    QLineEdit* PartyBal = nullptr; // where the frame shows the balance
    QLineEdit* PartyNameTxt = nullptr;
    QPlainTextEdit* PartyAddress = nullptr;
    QLineEdit* PartyTel = nullptr;
    QLineEdit* Terms = nullptr;
    // The lines.
    ItemGrid* Grid = nullptr;

    void NewAccountClick();
    void NewItemClick();
    void EditBttnOpenFind();
    // The print settings the toolbar was given (finishToolbar).
    virtual void SetBttn_Click();

protected:
    // The model is constructed after this base: only its reference is kept
    // until the window lays itself out.
    PartyWindow(shell::Session& session, ItemDocument& document, const DocumentType& type, QWidget* parent = nullptr);

    const ItemDocument::Side& side() const { return document_.side(); }

    // The toolbar in its order: New Customer (or Vendor), New Item and the
    // skeleton's Add, Save, Cancel and Delete (startToolbar); the buttons of
    // the conversions, each captioned as the table describes it, its click
    // asking convert() (conversionButton); then Find, Retrieve Last Saved,
    // Print Settings where the type keeps them, and the print buttons: Print
    // and Voucher for a document that posts, a lone Print for one that does
    // not (finishToolbar).
    enum class Prints { DocumentAndVoucher, Document };
    void startToolbar();
    QPushButton* conversionButton(const QString& name, int targetType);
    void finishToolbar(bool settings, Prints prints);
    // The print settings of a type that may print on the business's own
    // letterhead: the name its window opens under, the setting and the
    // window's heading. Whoever may open the document's window may open them.
    struct LetterheadWindow {
        QString name;
        LetterheadSetting setting;
        QString heading;
    };
    void finishToolbar(const LetterheadWindow& settings, Prints prints);

    // A convert button's click: the save with the conversion's after-save
    // code (convertClick); a window that asks more first says so here.
    virtual void convert(const Conversion& conversion);
    // The right, then, unless the cancel tick is set (the save's own click
    // refuses that), what would refuse the conversion after the save:
    // nothing is saved for a conversion that cannot follow.
    bool mayConvert(const Conversion& conversion);
    virtual FindSpec findSpec() const = 0;

    // The party frame under the side's caption, with or without the balance.
    QGroupBox* partyBox(bool withBalance);
    // The item grid, with the side's price beside it (showPrices) or not.
    enum class PriceCaption { Shown, None };
    ItemGrid* itemGrid(PriceCaption price);
    // The party's code with its pick list, his name, address and telephone.
    void bindPartyBoxes();
    // The party's details as his code filled them in, his name box open or
    // closed, his balance.
    virtual void showParty();
    void showDocument() override;
    void collect() override;

private:
    ItemDocument& document_;
    PriceCaption price_ = PriceCaption::None;
    std::optional<LetterheadWindow> letterhead_;
};

} // namespace kavri::documents
