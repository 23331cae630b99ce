#include "cameraimage.h"

#include "vqbase/imagefile.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kMaxGrey16 = 0xffff;
constexpr int kMaxGrey8 = 0xff;

/// Whether the image holds 16 bits of grey a pixel, with or without alpha.
bool isDeepGrey(const QImage& image)
{
    switch (image.format()) {
    case QImage::Format_Grayscale16:
        return true;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64:
        return image.allGray();
    default:
        return false;
    }
}

/// The grey levels alone; an alpha channel is dropped, not applied, as for every other image.
QImage greyLevels16(const QImage& image)
{
    if (image.format() == QImage::Format_Grayscale16)
        return image;
    QImage grey(image.size(), QImage::Format_Grayscale16);
    for (int y = 0; y < image.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgba64*>(image.constScanLine(y));
        auto* to = reinterpret_cast<quint16*>(grey.scanLine(y));
        std::transform(from, from + image.width(), to, [](QRgba64 pixel) { return pixel.red(); });
    }
    return grey;
}

/// A camera of 10 or 12 bits fills only the low bits of its 16, so that the top byte alone would leave it a
/// few grey levels. The levels that the image uses are spread over all 8 bits instead; an image of a single
/// level keeps that level.
QImage toGrey8ByRange(const QImage& deepGrey)
{
    const QImage grey16 = greyLevels16(deepGrey);
    int low = kMaxGrey16;
    int high = 0;
    for (int y = 0; y < grey16.height(); ++y) {
        const auto* row = reinterpret_cast<const quint16*>(grey16.constScanLine(y));
        const auto [rowLow, rowHigh] = std::minmax_element(row, row + grey16.width());
        low = std::min<int>(low, *rowLow);
        high = std::max<int>(high, *rowHigh);
    }
    const int span = high > low ? high - low : kMaxGrey16;
    const int offset = high > low ? low : 0;
    std::vector<uchar> grey8Of(high + 1); // one division for each level, not for each pixel
    for (int level = low; level <= high; ++level)
        grey8Of[level] = static_cast<uchar>(((level - offset) * kMaxGrey8 + span / 2) / span);

    QImage grey8(grey16.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < grey16.height(); ++y) {
        const auto* from = reinterpret_cast<const quint16*>(grey16.constScanLine(y));
        std::transform(from, from + grey16.width(), grey8.scanLine(y),
                       [&grey8Of](quint16 level) { return grey8Of[level]; });
    }
    return grey8;
}

QImage inCameraFormat(QImage image)
{
    if (isDeepGrey(image))
        return toGrey8ByRange(image);
    image.convertTo(image.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    return image;
}

} // namespace

QImage readCameraImage(const QString& path, QString& error)
{
    QImage image = readWholeImage(path, error);
    if (image.isNull()) {
        error = QString("Cannot read the camera image %1: %2").arg(path, error);
        return {};
    }
    return inCameraFormat(std::move(image));
}
