#include "passwordhash.h"

#include <sodium.h>

namespace {

// Half the memory of libsodium's interactive preset, to leave it to the images, and one pass more.
constexpr size_t kMemoryBytes = 32 * 1024 * 1024;
constexpr unsigned kPasses = 3;

bool sodiumIsReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QByteArray hashPassword(const QString& password)
{
    const QByteArray bytes = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (!sodiumIsReady() || crypto_pwhash_str(hash, bytes.data(), bytes.size(), kPasses, kMemoryBytes) != 0)
        return {};
    return hash;
}

bool passwordMatches(const QString& password, const QByteArray& hash)
{
    if (hash.isEmpty()) {
        hashPassword(password);
        return false;
    }
    const QByteArray bytes = password.toUtf8();
    return sodiumIsReady() && crypto_pwhash_str_verify(hash.data(), bytes.data(), bytes.size()) == 0;
}

bool isPasswordHash(const QByteArray& text)
{
    return sodiumIsReady() && crypto_pwhash_str_needs_rehash(text.data(), kPasses, kMemoryBytes) >= 0;
}
