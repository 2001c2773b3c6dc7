/*
 * Declares the window that edits regions and sub regions. The constructor fills in the widget
 * pointers, which are null until then; the click handlers pass what the boxes and editor_ hold to
 * model_ and report a success back to editor_.
 */
#pragma once

#include "accounts/regionsmodel.h"
#include "platform/ui/mastereditor.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::accounts {

// The regions window: regions above, the current region's sub regions below.
class Regions : public QDialog {
    Q_OBJECT
public:
    explicit Regions(shell::Session& session, QWidget* parent = nullptr);

    QGroupBox* L1Frame = nullptr;
    QListWidget* L1List = nullptr;
    QLineEdit* CatCodeTxt = nullptr;
    // Hidden code box of the region level; the handlers ask editor_ for the number instead of
    // reading this box.
    QLineEdit* CatCode = nullptr;
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr, *DelBttn = nullptr;
    QGroupBox* L2Frame = nullptr;
    QListWidget* L2List = nullptr;
    QLineEdit* SubCatCodeTxt = nullptr;
    QLineEdit* SubCatCode = nullptr;
    QPushButton *AddBttn2 = nullptr, *SaveBttn2 = nullptr, *CancelBttn2 = nullptr, *DelBttn2 = nullptr;

    MasterEditor& editor() { return editor_; }

    void SaveBttn_Click();
    void DelBttn_Click();
    void SaveBttn2_Click();
    void DelBttn2_Click();

private:
    QGroupBox* frame(const QString& caption, QListWidget*& list, const QString& label, QLineEdit* name,
                     QList<QPushButton*> buttons);

    // Held by reference, so the session must outlive the window.
    shell::Session& session_;
    RegionsModel model_;
    MasterEditor editor_;
};

} // namespace kavri::accounts
