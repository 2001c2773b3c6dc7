#pragma once

#include "accounts/accountlookup.h"

#include "platform/ui/picklist.h"

#include <QLineEdit>
#include <QPointer>

namespace kavri::db {
class Db;
}
namespace kavri::shell {
struct AppState;
}

namespace kavri::accounts {

// The type-ahead lookup of one code box: typing filters the pick list, the
// arrow keys go into it, Enter, Tab or a double-click there copy the chosen
// code; a code typed by hand stays only when the shared account (or item)
// list holds it or the book does, and a name box beside the box shows its
// name.
class CodeLookup : public QObject {
    Q_OBJECT
public:
    // state: the shared list the codes need (AccountsRst, ItemsRst) is read
    // when the box is checked.
    CodeLookup(db::Db& db, shell::AppState& state, CodeList codes, QLineEdit* codeBox, QLineEdit* nameBox,
               QWidget* window);
    // The accounts of a class.
    CodeLookup(db::Db& db, shell::AppState& state, LookupClass c, QLineEdit* codeBox, QLineEdit* nameBox,
               QWidget* window);

    // What Escape in the list does besides closing it and putting the cursor
    // back in the box: most boxes empty it; a box whose list only suggests
    // keeps the code typed (the bill of material's product).
    enum class EscapeInList { EmptiesTheBox, KeepsTheCode };
    void setEscapeInList(EscapeInList e) { escapeInList_ = e; }

    PickList* list() const { return controller_.list(); }
    QLineEdit* codeBox() const { return codeBox_; }
    // The row of the shared list for the code in the box, or -1.
    int sharedRow() const;
    const db::RowSet& shared() const;

signals:
    // The code box's text changed and the name box shows its name: the row
    // of the shared list, -1 when the code names nothing, -2 when the shared
    // list is not loaded (the boxes then keep what they show).
    void codeChanged(int sharedRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fillList(const QString& typed);
    void keepOnlyKnownCode();
    void picked(const QString& code, bool toNameBox);
    void textChanged();
    bool loaded() const;

    db::Db& db_;
    shell::AppState& state_;
    CodeList codes_;
    QPointer<QLineEdit> codeBox_;
    QPointer<QLineEdit> nameBox_;
    PickListController controller_;
    EscapeInList escapeInList_ = EscapeInList::EmptiesTheBox;
};

} // namespace kavri::accounts
