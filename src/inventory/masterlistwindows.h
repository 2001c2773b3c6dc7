#pragma once

#include "inventory/masterlists.h"
#include "platform/db/rowset.h"
#include "platform/ui/binder.h"
#include "platform/ui/datasource.h"
#include "platform/ui/listwindow.h"

#include <QDialog>

#include <array>
#include <memory>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace kavri::shell {
struct Session;
}

namespace kavri::inventory {

// A one-column master list: the list, the name box, Add, Save and Cancel.
// The list and Add wait while a row is added or edited.
class SimpleListDialog : public QDialog {
    Q_OBJECT
public:
    QListWidget* LocList = nullptr;
    QLineEdit* LocName = nullptr;
    QLineEdit* LID = nullptr; // hidden: the key of the row shown
    QPushButton *AddBttn = nullptr, *SaveBttn = nullptr, *CancelBttn = nullptr;

    DataSource& source() { return *Locations; }
    ListWindowState& state() { return *listState_; }

    void AddBttn_Click();
    void SaveBttn_Click();
    void CancelBttn_Click();

protected:
    SimpleListDialog(shell::Session& session, const QString& sql, const QString& keyColumn, QWidget* parent);
    // Builds the window around its boxes; the list shows nameColumn.
    void build(const QString& caption, const QString& heading, const QString& nameColumn, QLayout* boxes,
               const QList<QPushButton*>& buttons);
    // Writes the row the boxes show.
    virtual Outcome saveRow(bool adding, bool hasRow, NamedRow& row) = 0;
    virtual NamedRow typedRow() const;

    shell::Session& session_;
    MasterLists lists_;
    std::unique_ptr<DataSource> Locations;
    std::unique_ptr<Binder> binder_;
    std::unique_ptr<ListWindowState> listState_;
    QString keyColumn_;
};

// The stock locations.
class InvLocations : public SimpleListDialog {
    Q_OBJECT
public:
    explicit InvLocations(shell::Session& session, QWidget* parent = nullptr);
    QPlainTextEdit* LocDesc = nullptr;

protected:
    Outcome saveRow(bool adding, bool hasRow, NamedRow& row) override;
    NamedRow typedRow() const override;
};

// The brands (the no-brand row 1 is neither shown nor edited), with the
// brand's price list.
class InvBrands : public SimpleListDialog {
    Q_OBJECT
public:
    explicit InvBrands(shell::Session& session, QWidget* parent = nullptr);
    std::array<QPushButton*, 2> PrintBttn{}; // 1: "Price Lists"

    // The rows of the price list on show; released when its preview closes.
    db::RowSet ListRst;

    void PrintBttn_Click(int index);

protected:
    Outcome saveRow(bool adding, bool hasRow, NamedRow& row) override;
};

} // namespace kavri::inventory
