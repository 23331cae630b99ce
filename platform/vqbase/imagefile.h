#pragma once

// Reading a picture file whole or not at all, with a bound on what its decoding may take.

#include <QImage>

#include <limits>

/// The most pixels that a picture file may have: far above any line camera, and far below what a decoded
/// picture could take of the station's memory.
inline constexpr qint64 kMaxImagePixels = 100'000'000;

/// The sides that a picture may have, both bounds included.
struct ImageSides
{
    int min = 1;
    int max = std::numeric_limits<int>::max();
};

/// Reads a PNG, JPEG or BMP file, whichever its content is, whatever its name says. Its format and size are
/// taken from its header, before any pixel is decoded: a file of another format, of more than
/// kMaxImagePixels or of a side beyond the bounds is not decoded. Nor is one that ends before its pixel
/// data does, or whose run-length code leaves pixels unpainted, which its decoder would fill with made-up
/// rows; nor is one taken whose decoder reports coded data cut short or corrupt. Bytes that stand between a
/// JPEG's segments are skipped, as its decoder skips them. Null, with the reason in error, when the file
/// cannot be taken whole.
QImage readWholeImage(const QString& path, QString& error, ImageSides sides = {});

/// Whether the file's content is of a format that readWholeImage() reads, whatever its name says. Nothing is
/// decoded.
bool holdsReadableFormat(const QString& path);
