#include "matimage.h"

#include <opencv2/imgproc.hpp>

namespace {

QVector<QRgb> greyPalette()
{
    QVector<QRgb> palette(256);
    for (int level = 0; level < palette.size(); ++level)
        palette[level] = qRgb(level, level, level);
    return palette;
}

} // namespace

cv::Mat QImage2cvMat(QImage image)
{
    // bits() would first copy the pixels of a shared image; these views are only read.
    const auto view = [&image](int type) {
        return cv::Mat(image.height(), image.width(), type, const_cast<uchar*>(image.constBits()),
                       static_cast<size_t>(image.bytesPerLine()));
    };
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return view(CV_8UC4).clone();
    case QImage::Format_RGB888: {
        cv::Mat bgr;
        cv::cvtColor(view(CV_8UC3), bgr, cv::COLOR_RGB2BGR);
        return bgr;
    }
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        return view(CV_8UC1).clone();
    default:
        return {};
    }
}

QImage cvMat2QImage_2(const cv::Mat& mat)
{
    const auto view = [&mat](QImage::Format format) {
        return QImage(mat.ptr(), mat.cols, mat.rows, static_cast<int>(mat.step[0]), format);
    };
    switch (mat.type()) {
    case CV_8UC1: {
        QImage image = view(QImage::Format_Indexed8).copy();
        image.setColorTable(greyPalette());
        return image;
    }
    case CV_8UC3:
        return view(QImage::Format_RGB888).rgbSwapped();
    case CV_8UC4:
        return view(QImage::Format_ARGB32).copy();
    default:
        qDebug("ERROR: Mat could not be converted to QImage.");
        return {};
    }
}
