#pragma once

#include "matcher.h"

#include <QCoreApplication>
#include <QImage>
#include <QVariantMap>

/// Inspects images against one template, which never changes. Detections that wait in a queue share it, so
/// saving or removing the model does not touch them.
class Inspector
{
    Q_DECLARE_TR_FUNCTIONS(Inspector)

public:
    explicit Inspector(const cv::Mat& templateImage);

    const cv::Mat& templateImage() const { return m_templateImage; }

    /// The "AlgoResult" for the image; `original` is the same image, handed back when no part is found.
    /// For one thread only.
    QVariantMap inspect(const cv::Mat& image, const QImage& original);

    /// The "AlgoResult" of an inspection that gave no pose.
    static QVariantMap refusal(const Match& match, const QImage& original);

private:
    static QString tip(MatchError error);

    const cv::Mat m_templateImage;
    /// Made for the first image: models that do not run cost no start-up time.
    std::optional<Matcher> m_matcher;
};
