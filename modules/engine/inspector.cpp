/*
 * Turns a match of the template in an image into a result map. inspect() builds the matcher on
 * first use and keeps it for later images; a found part yields its pose and a drawing, a failure
 * goes through refusal() with an error code and the original image.
 */
#include "inspector.h"

#include "interfaces/idetectorengine.h"
#include "resultimage.h"

#include <QPointF>
#include <QtMath>

namespace {

/// In [0, 360).
double toDegrees(double radians)
{
    constexpr double kFullTurn = 360;
    // fmod keeps the sign: -90 stays -90 and becomes 270 with the added turn, while the second
    // fmod brings 30 + 360 back to 30.
    return std::fmod(std::fmod(qRadiansToDegrees(radians), kFullTurn) + kFullTurn, kFullTurn);
}

} // namespace

// Copies of a cv::Mat share pixels, so the clone keeps later writes by the caller out of the
// template.
Inspector::Inspector(const cv::Mat& templateImage)
    : m_templateImage(templateImage.clone())
{}

QVariantMap Inspector::inspect(const cv::Mat& image, const QImage& original)
{
    if (!m_matcher)
        m_matcher.emplace(m_templateImage);
    const Match match = m_matcher->find(image);
    if (match.error != MatchError::None)
        return refusal(match, original);

    return {{ResultKey::kAngle, toDegrees(match.pose.angle)},
            {ResultKey::kCenterPoint, QPointF(match.pose.centre.x, match.pose.centre.y)},
            {ResultKey::kError, 0},
            {ResultKey::kScore, match.score},
            {ResultKey::kResultTip, tip(match.error)},
            {ResultKey::kImage, drawMatch(image, match)}};
}

// The map has no angle or centre, so read the error before those.
QVariantMap Inspector::refusal(const Match& match, const QImage& original)
{
    return {{ResultKey::kError, static_cast<int>(match.error)},
            {ResultKey::kScore, match.score},
            {ResultKey::kResultTip, tip(match.error)},
            {ResultKey::kImage, original}};
}

QString Inspector::tip(MatchError error)
{
    switch (error) {
    case MatchError::None:
        return tr("定位成功");
    case MatchError::NoPart:
        return tr("未找到工件");
    case MatchError::NoImage:
        return tr("图像为空或格式不支持");
    case MatchError::ImageTooSmall:
        return tr("图像小于模板");
    case MatchError::UnusableTemplate:
        return tr("模板过小或缺少特征");
    case MatchError::CutByBorder:
        return tr("工件超出图像边界");
    case MatchError::UnclearDirection:
        return tr("无法确定工件方向");
    case MatchError::OtherPattern:
        return tr("工件图案与模板不符");
    case MatchError::Unsettled:
        return tr("定位结果不稳定");
    case MatchError::OtherSize:
        return tr("工件尺寸与模板不符");
    // Without a default, compilers can warn when a new error lacks a case.
    case MatchError::Internal:
        break;
    }
    return tr("检测引擎内部错误");
}
