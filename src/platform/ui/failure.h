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

} // namespace kavri
