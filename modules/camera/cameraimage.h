#pragma once

#include <QImage>

/// The most pixels that a camera image may have: far above any line camera, and far below what a decoded
/// image could take of the station's memory.
inline constexpr qint64 kMaxCameraImagePixels = 100'000'000;

/// Reads an image file as a camera delivers it: Format_Grayscale8 when it holds only grey, else Format_RGB32.
/// A file that declares more than kMaxCameraImagePixels is not decoded. Null, with the reason in error, when
/// the file can't be taken.
QImage readCameraImage(const QString& path, QString& error);
