#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

/// Creates the file with all its folders; ends the test run when that fails.
void writeFile(const QString& path, const QByteArray& content);
/// Empty when the file cannot be read.
QByteArray readFile(const QString& path);

/// Puts a folder in the file's place, so that not even root can write it.
void blockFile(const QString& path);

/// Runs the write as on a nearly full disk, where no file can grow beyond the room. Returns what the write
/// returned, or nothing where files cannot be limited.
std::optional<bool> writeOnFullDisk(qint64 room, const std::function<bool()>& write);

/// Removes everything that a station stores from the test's own folder, and leaves an empty "user" folder.
void resetStationFolder();
