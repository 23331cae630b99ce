/*
 * Predicts which image a station's camera will deliver next and which pose the right answer to it
 * has. Settings, camera list, image list and model indices are read from the station's folder on
 * each request; the only progress kept is the name of the last image per camera. next() merely
 * looks ahead and can be called repeatedly, while advance() has to follow each delivered image, or
 * the prediction falls behind the camera.
 */
#include "partfeed.h"

#include "settings/dvglobalconfig.h"
#include "vqbase/wholefile.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kAngleTolerance = 0.02; // degrees
constexpr double kCentreTolerance = 0.1; // pixels
constexpr double kCutOff = 0.001;        // a frame carries whole thousandths

std::unique_ptr<dvGlobalConfig> readSettings(const QDir& stationFolder)
{
    auto config = std::make_unique<dvGlobalConfig>();
    config->appDir = stationFolder.path();
    config->readConfig();
    return config;
}

/// Reckoned apart from the station's own conversion, so that a fault there shows as a wrong answer.
QPointF toPosition(const QPointF& centre, const StationSettings& settings)
{
    // Scale first, then offsets, then the swap: the offsets belong to the axes before they are
    // exchanged.
    const QPointF position = centre * settings.scale + QPointF(settings.xOffset, settings.yOffset);
    return settings.swapAxes ? position.transposed() : position;
}

} // namespace

bool FedPart::isMetBy(const PlcResult& answer) const
{
    // remainder() takes the short way round the circle: 359.99 against 0.00 differs by 0.01
    // degrees and passes. At 0.05 mm per pixel the position may be off by 0.1 * 0.05 + 0.002 =
    // 0.007 mm; the doubled cut-off covers the loss in both coordinates.
    return truth && answer.isFound()
           && std::abs(std::remainder(answer.angle - truth->angle, 360)) <= kAngleTolerance + kCutOff
           && QLineF(answer.position, truth->position).length()
                  <= kCentreTolerance * std::abs(scale) + 2 * kCutOff;
}

PartFeed::PartFeed(const QString& stationFolder)
    : m_folder(stationFolder)
{}

FedPart PartFeed::next(int station) const
{
    const auto config = readSettings(m_folder);
    const StationSettings settings = config->station(station);
    const SampleImage image = nextImage(settings.cameraKey);
    const QMap<QString, int> indices = plcIndices(settings.solution);

    FedPart part;
    part.camera = settings.cameraKey;
    part.fileName = image.fileName;
    // The fallback is the index of the first model in name order, or 0 when the solution has none.
    part.plcIndex = indices.value(image.model, indices.values().value(0));
    part.scale = settings.scale;
    if (config->onlineMode && indices.contains(image.model))
        part.truth = PlcResult{station, image.angle, toPosition(image.centre, settings)};
    return part;
}

void PartFeed::advance(const FedPart& part)
{
    // Kept by camera and not by station, so two stations with the same camera share its progress.
    m_lastFileOfCamera[part.camera] = part.fileName;
}

int PartFeed::triggerFilter() const
{
    return readSettings(m_folder)->trigerFilter;
}

SampleImage PartFeed::nextImage(const QString& camera) const
{
    const QString last = m_lastFileOfCamera.value(camera);
    const QList<SampleImage> images = imagesOf(camera);
    // Searching for a greater name, not for the last one itself, still works when that image has
    // been deleted: after b, the list a, c goes on with c. Past the end it wraps to the first
    // image; an empty list gives a default SampleImage.
    const auto next = std::find_if(images.begin(), images.end(),
                                   [&last](const SampleImage& image) { return image.fileName > last; });
    return next != images.end() ? *next : images.value(0);
}

QList<SampleImage> PartFeed::imagesOf(const QString& camera) const
{
    const QJsonArray entries = readJsonArray(m_folder.filePath("user/camera.json")).value_or(QJsonArray());
    for (const QJsonValue& entry : entries) {
        if (entry["serial"] == camera)
            return readSampleImages(m_folder.filePath(entry["folder"].toString()));
    }
    return {};
}

/// Of the models that the PLC can select.
QMap<QString, int> PartFeed::plcIndices(const QString& solution) const
{
    const QJsonObject solutions =
        readJsonObject(m_folder.filePath("user/plcIndex.json")).value_or(QJsonObject());
    const QJsonArray models = solutions[solution].toArray();
    QMap<QString, int> indices;
    for (const QJsonValue& model : models) {
        // A missing or non-numeric index reads as 0 and is left out like any other below 1. Of two
        // models with one name the later entry wins.
        if (const int index = model["PlcIndex"].toInt(); index > 0)
            indices.insert(model["Name"].toString(), index);
    }
    return indices;
}
