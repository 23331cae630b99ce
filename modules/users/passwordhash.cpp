#include "passwordhash.h"

#include <QRegularExpression>

#include <sodium.h>

namespace {

// Half the memory of libsodium's interactive preset, to leave it to the images, and one pass more.
constexpr size_t kMemoryBytes = 32 * 1024 * 1024;
constexpr unsigned kPasses = 3;

// A hash may have been made with more, by an older or a stronger setting, but one that asks for much more
// is damage: it would hold a login for hours, or take the memory of the images.
constexpr qulonglong kMostMemoryKiB = 8 * kMemoryBytes / 1024;
constexpr qulonglong kMostPasses = 8 * kPasses;

bool sodiumIsReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

/// Reads the cost from the parameters of the text form, "$argon2id$v=19$m=<KiB>,t=<passes>,p=<lanes>$",
/// whose version may be left out.
bool costIsBearable(const QByteArray& hash)
{
    static const QRegularExpression parameters(R"(^\$argon2id\$(?:v=\d+\$)?m=(\d+),t=(\d+),p=\d+\$)");
    const QRegularExpressionMatch match = parameters.match(QString::fromLatin1(hash));
    bool isMemoryNumber = false;
    bool isPassesNumber = false;
    const qulonglong memoryKiB = match.captured(1).toULongLong(&isMemoryNumber);
    const qulonglong passes = match.captured(2).toULongLong(&isPassesNumber);
    return isMemoryNumber && isPassesNumber && memoryKiB <= kMostMemoryKiB && passes <= kMostPasses;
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
    if (!isPasswordHash(hash)) {
        hashPassword(password);
        return false;
    }
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.data(), bytes.data(), bytes.size()) == 0;
}

bool isPasswordHash(const QByteArray& text)
{
    return sodiumIsReady() && crypto_pwhash_str_needs_rehash(text.data(), kPasses, kMemoryBytes) >= 0
           && costIsBearable(text);
}
