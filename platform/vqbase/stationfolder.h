#pragma once

// Where things lie in the station folder, which is the folder of the running program.

#include <QString>

/// The full path of an entry of the station folder, such as "user/camera.json".
QString stationPath(const QString& relativePath);

QString resultDatabasePath();
QString systemSettingsPath();

/// The one system setting that every program of the station reads.
inline constexpr char kLanguageKey[] = "language/select";
inline constexpr char kDefaultLanguage[] = "Chinese";

/// The longest name of a file or folder, in bytes of UTF-8: a Chinese character takes three.
inline constexpr int kMaxFileNameBytes = 255;

/// Whether the name can be used as it is for one file or folder, on Linux and on Windows,
/// without reaching any other place.
bool isPlainPathComponent(const QString& name);

/// The name itself when it is plain, else a plain name that resembles it.
QString toPlainPathComponent(const QString& name);
