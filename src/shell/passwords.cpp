/*
 * Hashes passwords with libsodium and checks typed ones against stored values. A stored value is
 * told apart by its prefix: hashes go to libsodium, anything else is compared as plain text. A
 * match also reports whether the caller should store a fresh hash.
 */
#include "shell/passwords.h"

#include <sodium.h>

#include <stdexcept>

namespace kavri::shell {

namespace {

// sodium_init() may be called repeatedly: it returns 1 when already started, and only a negative
// result is a failure.
void initSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

bool isHash(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

// The typed text as bytes that are wiped when they go.
class SecretBytes {
public:
    explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
    ~SecretBytes() { sodium_memzero(bytes_.data(), size_t(bytes_.size())); }
    const char* data() const { return bytes_.constData(); }
    unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

private:
    QByteArray bytes_;
};

} // namespace

QString HashPassword(const QString& password)
{
    initSodium();
    const SecretBytes secret(password);
    // Receives a terminated ASCII string that carries the salt and cost settings, so verifying
    // needs nothing else stored.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

PasswordCheck VerifyPassword(const QString& typed, const QVariant& stored)
{
    const QString value = stored.isNull() ? QString() : stored.toString();
    if (!isHash(value)) {
        // A null value became empty text, so an empty entry matches it and gives {true, true}.
        const bool same = typed == value;
        return {same, same};
    }
    initSodium();
    const SecretBytes secret(typed);
    const QByteArray hash = value.toLatin1();
    if (crypto_pwhash_str_verify(hash.constData(), secret.data(), secret.size()) != 0)
        return {false, false};
    // Asks for a new hash when the stored one was made with other cost limits than HashPassword()
    // uses now; raising them there means raising them here.
    const bool outdated = crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                                         crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
    return {true, outdated};
}

} // namespace kavri::shell
