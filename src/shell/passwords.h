#pragma once

#include <QString>
#include <QVariant>

namespace kavri::shell {

// The stored form of a password: an Argon2id hash with a fresh salt.
QString HashPassword(const QString& password);

struct PasswordCheck {
    bool matches = false;
    bool upgradeDue = false; // the stored value is a clear password (or an old hash)
};

// Tests a typed password against the stored value. A hash matches when the
// typed text hashes to it; a clear value that an older database holds (null
// counts as empty) matches only the identical text, and then asks for an
// upgrade to a hash.
PasswordCheck VerifyPassword(const QString& typed, const QVariant& stored);

} // namespace kavri::shell
