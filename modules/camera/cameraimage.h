#pragma once

#include <QImage>

/// Reads an image file as a camera delivers it: Format_Grayscale8 when it holds only grey, else Format_RGB32.
/// The file is taken whole or not at all, as readWholeImage() takes it. Null, with the reason in error, when
/// the file can't be taken.
QImage readCameraImage(const QString& path, QString& error);
