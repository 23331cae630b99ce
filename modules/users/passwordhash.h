#pragma once

// Salted Argon2id hashes in libsodium's text form. Making or matching one is slow on purpose; any thread may.

#include <QByteArray>
#include <QString>

/// Empty when there is no memory for the work.
QByteArray hashPassword(const QString& password);

/// An empty hash matches nothing, but takes as long to say so as a real one.
bool passwordMatches(const QString& password, const QByteArray& hash);

/// Whether the text has the form of a hash. Quick.
bool isPasswordHash(const QByteArray& text);
