#pragma once

#include <QString>

#include <optional>

namespace kavri {

// A refusal as the user sees it: a message box title and one sentence.
// Models return it; windows show it through Messages.
struct Failure {
    QString title;
    QString text;

    friend bool operator==(const Failure&, const Failure&) = default;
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

// Save pressed in an editor whose list is empty, before Add.
inline const QString AddFirst = QStringLiteral("Click on Add Button before adding record.");

} // namespace kavri
