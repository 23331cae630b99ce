#pragma once

// Files that are replaced whole or not at all, and whose damaged content is never thrown away.
// Every failure is written to the warning output. No function here creates a folder.

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

class QImage;

enum class FileAccess { Default, OwnerOnly };

/// Replaces the file; after a failure, a crash or a power cut it holds either the old content or the new.
[[nodiscard]] bool saveWholeFile(const QString& path, const QByteArray& content,
                                 FileAccess access = FileAccess::Default);

/// Like saveWholeFile(), in the format that the path's suffix names.
[[nodiscard]] bool saveWholeImage(const QString& path, const QImage& image);

/// Warns of the damage and copies the file to "<path>.bad", where the next save cannot overwrite it.
void keepDamagedFile(const QString& path, const QString& reason);

/// Nothing when the file is missing, unreadable or damaged; a damaged one goes to keepDamagedFile().
std::optional<QJsonObject> readJsonObject(const QString& path);
std::optional<QJsonArray> readJsonArray(const QString& path);
