#pragma once

#include "accounts/accountlookup.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace kavri::accounts {
class CodeLookup;
}

namespace kavri::shell {
struct Session;
}

namespace kavri::reports {

// The party code picker of the report windows: the code box `ACodeTxt` (at
// most eight characters, centred, bold) and beside it the locked name box
// `Acc`, with the type-ahead list of the code box. Typing filters the list
// (customers and suppliers whose code and name hold the text; every account
// for a ledger's account); the name box shows the name of any account whose
// code the box holds, from the shared account list; leaving the box empties
// a code that names no account. The owner enables both boxes together and
// takes the party as chosen only while the name box is not empty.
class PartyPicker {
public:
    PartyPicker(shell::Session& session, accounts::LookupClass offered, QWidget* window);

    QLineEdit* ACodeTxt = nullptr;
    QLineEdit* Acc = nullptr;

    accounts::CodeLookup& lookup() const { return *lookup_; }
    // Whether the boxes name an account, and its code.
    bool chosen() const;
    qint64 code() const;
    void setEnabled(bool enabled);

private:
    accounts::CodeLookup* lookup_ = nullptr;
};

} // namespace kavri::reports
