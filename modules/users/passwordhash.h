#pragma once

// Salted Argon2id hashes in libsodium's text form. Making or matching one is slow on purpose; any thread may.

#include <QByteArray>
#include <QString>

/// Empty when there is no memory for the work.
QByteArray hashPassword(const QString& password);

/// Anything but a hash matches nothing, but takes as long to say so as a real one.
bool passwordMatches(const QString& password, const QByteArray& hash);

/// Whether the text has the form of a hash, made with at most eight times the passes and the memory that
/// hashPassword() uses. Quick.
bool isPasswordHash(const QByteArray& text);
