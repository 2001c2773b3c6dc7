#pragma once

#include "accounts/partyeditor.h"

class QComboBox;

namespace kavri::accounts {

// The customer editor: customer types (sub types of main type 120) and
// customers with their contact and tax details, credit limit and terms,
// region, sub region, business sector and account manager, each chosen
// from its list.
class ModifyCustomers : public PartyEditor {
    Q_OBJECT
public:
    explicit ModifyCustomers(shell::Session& session, QWidget* parent = nullptr);

    QComboBox* RegionList1 = nullptr;
    QComboBox* RegionList2 = nullptr;
    QComboBox* SectorList = nullptr;
    QComboBox* EmpList = nullptr;
    QPushButton* RegionBttn = nullptr;
    QPushButton* SectorBttn = nullptr;
    QPushButton* EmpBttn = nullptr;

    // The region shown changed: the sub-region list offers that region's
    // sub regions only, and keeps the sub region chosen when it is one of them.
    void RegionListClick();
    void RegionBttn_Click();
    void SectorBttn_Click();
    void EmpBttn_Click();

protected:
    void accountAdded() override;
    void fillAccount(AccountRow& row) const override;
    QWidget* fieldBox(AccountField field) const override;

private:
    QWidget* withButton(QComboBox* list, QPushButton* button);
    // The four lists show the current customer's choices.
    void showChoices();
    void loadRegions();
    void loadSubRegions();
    void loadSectors();
    void loadEmployees();
};

} // namespace kavri::accounts
