#pragma once

// A station folder that is ready to inspect: two virtual cameras on drawn wheels with known poses, and for
// each a solution with two calibrated models.

#include <QList>
#include <QPointF>
#include <QSize>
#include <QString>

#include <array>

struct SampleModel
{
    const char* name;
    int spokes;
    int plcIndex;
};

struct SampleStation
{
    const char* camera;
    const char* imageFolder; ///< below the station folder
    const char* solution;
    std::array<SampleModel, 2> models; ///< the first is running at the start
};

/// Station 1, then station 2.
inline constexpr std::array<SampleStation, 2> kSampleStations = {{
    {"C1", "shots1", "Line1", {{{"Wheel5", 5, 1}, {"Wheel7", 7, 2}}}},
    {"C2", "shots2", "Line2", {{{"Wheel6", 6, 3}, {"Wheel9", 9, 4}}}},
}};

struct SamplePlan
{
    QString port;
    QSize imageSize{1280, 1024};
    int partDiameter = 400; ///< pixels
    int imagesPerModel = 4; ///< a camera shows its first model this often, then its second
    double scale = 1.125;   ///< millimetres per pixel; there are no offsets
    bool onlineMode = true;
    int triggerFilter = 200; ///< milliseconds
    bool saveResultImages = true;
};

/// One file of a camera's folder.
struct SampleImage
{
    QString fileName;
    QString model;    ///< empty for a picture of unknown content
    double angle = 0; ///< degrees
    QPointF centre;   ///< pixels
};

/// Writes images, models and settings below the folder, "user/globalConfig.json" last of all.
/// Equal plans give equal stations. Warns and returns false when something cannot be written.
[[nodiscard]] bool setUpSampleStation(const QString& stationFolder, const SamplePlan& plan);

/// The images in a camera's folder, in the order in which the camera delivers them.
QList<SampleImage> readSampleImages(const QString& imageFolder);
