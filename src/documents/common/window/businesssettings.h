#pragma once

namespace kavri::shell {
struct Session;
}

namespace kavri::documents {

// A document's print settings and default terms and conditions are settings
// of the business: they are kept by whoever may edit the business details
// (the administrator); anyone else gets the refusal of that menu item.
bool mayEditBusinessSettings(shell::Session& session);

} // namespace kavri::documents
