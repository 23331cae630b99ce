/*
 * Keeps a model's template in step between its file, m_info and the inspector that detections use.
 * The constructor loads the file; save() writes what m_info holds and only then builds a new
 * inspector from it.
 */
#include "detecttask.h"

#include "interfaces/matimage.h"
#include "vqbase/imagefile.h"
#include "vqbase/wholefile.h"

#include <QDir>

#include <opencv2/core.hpp>

namespace {

QImage::Format matrixFormat(const QImage& image)
{
    // Depth counts as well as content: a 24-bit image stays in colour even if all its pixels are
    // grey.
    if (image.depth() <= 16 && image.allGray())
        return QImage::Format_Grayscale8;
    return image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888;
}

cv::Mat readTemplate(const QString& path)
{
    if (!QFile::exists(path))
        return {};
    QString error;
    const QImage image = readWholeImage(path, error, {kMinTemplateSide, kMaxTemplateSide});
    if (image.isNull()) {
        keepDamagedFile(path, error);
        return {};
    }
    return QImage2cvMat(image.convertToFormat(matrixFormat(image)));
}

bool isSame(const cv::Mat& a, const cv::Mat& b)
{
    if (a.empty() || b.empty())
        return a.empty() && b.empty();
    // Size and type come first, because cv::norm() throws on matrices that differ in them.
    return a.size == b.size && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0;
}

} // namespace

// templatePath() reads m_folder, so that member must be declared before m_info.
DetectTask::DetectTask(QString folder)
    : m_folder(std::move(folder))
    , m_info{readTemplate(templatePath())}
{
    takeEffect();
}

bool DetectTask::save()
{
    const bool hasFolder = QDir().mkpath(m_folder);
    const bool changed = !isSame(m_info.templateImage, templateInEffect());
    // A file that has vanished is written again even if the template is unchanged.
    const bool lost = m_inspector && !QFile::exists(templatePath());
    if (!hasFolder || ((changed || lost) && !writeTemplate())) {
        // After a failure m_info returns to the template in effect. The clone keeps later edits of
        // its pixels out of the inspector's matrix.
        m_info.templateImage = templateInEffect().clone();
        return false;
    }
    if (changed)
        takeEffect();
    return true;
}

QString DetectTask::templatePath() const
{
    return m_folder + "/template.png";
}

cv::Mat DetectTask::templateInEffect() const
{
    return m_inspector ? m_inspector->templateImage() : cv::Mat();
}

bool DetectTask::writeTemplate() const
{
    if (m_info.templateImage.empty())
        return QFile::remove(templatePath()) || !QFile::exists(templatePath());
    return saveWholeImage(templatePath(), cvMat2QImage_2(m_info.templateImage));
}

void DetectTask::takeEffect()
{
    m_inspector = m_info.templateImage.empty() ? nullptr : std::make_shared<Inspector>(m_info.templateImage);
}
