#pragma once

#include <QImage>
#include <QPointF>
#include <QVariantMap>

#include <optional>

/// What the engine's algorithm made of one image.
struct AlgoResult
{
    double angle;
    int error;
    double scorePercent;
    QImage image;
    QString tip;
    QPointF center; ///< image pixels
};

/// The engine's answer to one image.
struct DetectResult
{
    QImage originImage;
    bool calibrated;
    QString solution;
    QString task;
    std::optional<AlgoResult> algo;
};

/// Reads the engine's result map. A missing angle reads as kAngleNotFound.
DetectResult readDetectResult(const QVariantMap& map);
