#pragma once

#include "platform/db/dberror.h"

#include <QString>

#include <functional>
#include <optional>

namespace kavri::db {
class Db;
}

namespace kavri {

// A refusal as the user sees it: a message box title and one sentence.
// Models return it; windows show it through Messages. A refusal of a box of
// the window names the field behind it, for the window to put the cursor
// there after the message.
struct Failure {
    QString title;
    QString text;
    QString field = {};

    // The refusal, naming the field of the box to mend.
    Failure naming(const QString& member) const { return {title, text, member}; }

    // Two refusals are alike when they read alike.
    friend bool operator==(const Failure& a, const Failure& b) { return a.title == b.title && a.text == b.text; }
};

// The result of an action that either succeeds or is refused.
using Outcome = std::optional<Failure>;

// The two refusals most editors give.
inline Failure cannotSave(const QString& text)
{
    return {QStringLiteral("Cannot Save"), text};
}

inline Failure cannotDelete(const QString& text)
{
    return {QStringLiteral("Cannot Delete"), text};
}

// A save or delete that the database refused: the cause in plain words.
inline Failure cannotSave(const db::DbError& error)
{
    return cannotSave(db::plainWords(error));
}

inline Failure cannotDelete(const db::DbError& error)
{
    return cannotDelete(db::plainWords(error));
}

// Runs the writes of one save (one delete) in one transaction: all of its
// rows are written, or none. A refusal of the database comes back as "Cannot
// Save" ("Cannot Delete") with the cause in plain words, for the window to
// show while it keeps what was typed.
Outcome savedOrRefused(db::Db& db, const std::function<void()>& writes);
Outcome deletedOrRefused(db::Db& db, const std::function<void()>& writes);

// Save pressed in an editor whose list is empty, before Add. The refusal
// names the Add button: the cursor goes there after the message.
inline const QString AddFirst = QStringLiteral("Click on Add Button before adding record.");
inline const QString AddButtonField = QStringLiteral("AddBttn");

inline Failure addFirst(const QString& text = AddFirst)
{
    return cannotSave(text).naming(AddButtonField);
}

} // namespace kavri
