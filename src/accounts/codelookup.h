#pragma once

#include "accounts/accountlookup.h"

#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <QLineEdit>

namespace kavri::db {
class Db;
}

namespace kavri::accounts {

// The pop-up list under a code box: code and name of each row.
class PickList : public QListWidget {
    Q_OBJECT
public:
    explicit PickList(QWidget* parent = nullptr);
    void setRows(const db::RowSet& rows, const QString& codeColumn, const QString& displayColumn);
    QString currentCode() const;
    bool selectCode(const QString& code);
    // Shows the list under a box of the window it lives in.
    void showUnder(QWidget* box);
};

// The type-ahead lookup of one code box: typing filters the pick list, the
// arrow keys go into it, Enter, Tab or a double-click there copy the chosen
// code; a code typed by hand stays only when the shared account (or item)
// list holds it, and a name box beside the box shows its name.
class CodeLookup : public QObject {
    Q_OBJECT
public:
    // shared: the main window's AccountsRst or ItemsRst (whichever the class
    // needs), read when the box is checked.
    CodeLookup(db::Db& db, const db::RowSet& shared, LookupClass c, QLineEdit* codeBox, QLineEdit* nameBox,
               QWidget* window);

    PickList* list() const { return list_; }
    QLineEdit* codeBox() const { return codeBox_; }
    // The row of the shared list for the code in the box, or -1.
    int sharedRow() const;

signals:
    // The code box's text changed and the name box shows its name: the row
    // of the shared list, -1 when the code names nothing, -2 when the shared
    // list is not loaded (the boxes then keep what they show).
    void codeChanged(int sharedRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool codeBoxEvent(QEvent* event);
    bool listEvent(QEvent* event);
    void keyReleased();
    void lostFocus();
    void pick(bool toNameBox);
    void textChanged();
    void hideList();

    db::Db& db_;
    const db::RowSet& shared_;
    LookupClass class_;
    QPointer<QLineEdit> codeBox_;
    QPointer<QLineEdit> nameBox_;
    PickList* list_;
    QTimer listTimer_;
    bool listFocus_ = false;
};

} // namespace kavri::accounts
