#pragma once

#include "documents/common/window/goodswindow.h"
#include "documents/dispatch/dispatchdocument.h"

namespace kavri::shell {
class WindowCatalog;
}

namespace kavri::documents {

// The window of a delivery challan or an outward gate pass: the number,
// date, customer, customer's order and job over the item grid, the location
// and transport under it; the challan also converts into a gate pass and
// has its print settings. The prices of the lines are kept but not shown.
class DispatchWindow : public ConveyanceWindow {
    Q_OBJECT
public:
    DispatchWindow(shell::Session& session, DispatchDocument::Kind kind, QWidget* parent = nullptr);
    ~DispatchWindow() override;

    DispatchDocument& document() { return document_; }

    // Toolbar.
    QPushButton* ConvertBttn5 = nullptr; // challan only
    QPushButton* ConvertBttn4 = nullptr;

protected:
    void printDocument() override;
    FindSpec findSpec() const override;
    Outcome convertSaved(int targetType, ConvertedDocument* made) override;

    void buildToolbar() override;
    QWidget* buildHeader() override;
    void setTabOrder() override;

private:
    DispatchDocument document_;
};

// The delivery challan window (type 94).
class DeliveryChallans : public DispatchWindow {
    Q_OBJECT
public:
    explicit DeliveryChallans(shell::Session& session, QWidget* parent = nullptr);
};

// The outward gate pass window (type 30).
class GatePassesOut : public DispatchWindow {
    Q_OBJECT
public:
    explicit GatePassesOut(shell::Session& session, QWidget* parent = nullptr);
};

// Adds the challan and gate pass windows to the catalogue.
void registerDispatchWindows(shell::WindowCatalog& catalog);

} // namespace kavri::documents
