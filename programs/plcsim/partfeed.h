#pragma once

#include "plcframes.h"
#include "samplestation.h"

#include <QDir>
#include <QMap>

/// A part in front of a station's camera, and what the station has to make of it.
struct FedPart
{
    QString camera;
    QString fileName;
    int plcIndex = 0; ///< the model's; failing that another of the station's, so that the line keeps moving
    /// Unknown for a foreign picture, a model without an index, and in offline mode.
    std::optional<PlcResult> truth;
    double scale = 1; ///< millimetres per pixel

    /// Whether the answer is as close to the truth as the engine promises.
    bool isMetBy(const PlcResult& answer) const;
};

/// Follows the virtual cameras of a station folder through their images, from the station's start on.
/// It reads the station's files anew each time, because the operator may change them while the line runs.
class PartFeed
{
public:
    explicit PartFeed(const QString& stationFolder);

    /// What the station's camera will deliver next.
    FedPart next(int station) const;
    /// The camera has delivered that part.
    void advance(const FedPart& part);
    /// The milliseconds in which a station ignores a second trigger.
    int triggerFilter() const;

private:
    SampleImage nextImage(const QString& camera) const;
    QList<SampleImage> imagesOf(const QString& camera) const;
    QMap<QString, int> plcIndices(const QString& solution) const;

    QDir m_folder;
    QMap<QString, QString> m_lastFileOfCamera;
};
