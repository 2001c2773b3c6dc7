#pragma once

#include "platform/ui/messages.h"

namespace kavri::accounts {

// Asked before a window replaces typed work by another row (a find, a row
// chosen in a grid): true when the user lets the changes go.
inline bool discardUnsavedChanges(Messages& messages)
{
    return messages.confirm(QStringLiteral("Unsaved Changes"),
                            QStringLiteral("The changes to this document have not been saved. Discard them?"));
}

} // namespace kavri::accounts
