#pragma once

#include "platform/core/failure.h"

#include <QString>

namespace kavri::shell {

// The business's logo: the picture "mylogo.jpg" in the program's data folder.
// Printed documents show it when the file is there and no logo when it is not.
// The file keeps the picture's own content (a GIF stays a GIF), so readers
// recognise the picture by its content, not by its name.
QString logoPath();

// Copies the picture into the logo file (`target`, normally logoPath())
// through a temporary file beside it: the old logo stays until the copy is
// complete, and stays too when the copy fails.
Outcome setLogo(const QString& picture, const QString& target);
// Removes the logo file; a missing file is no failure.
Outcome removeLogo(const QString& target);

} // namespace kavri::shell
