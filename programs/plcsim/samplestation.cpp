/*
 * Fills a folder with what two simulated stations need: pictures with known poses, a template for
 * each model, and the camera, PLC and settings files. The two stations are drawn in parallel,
 * after which the shared files are written one by one, and the first failure ends the chain.
 * Random values come from a generator seeded with the camera's name, so a repeated run with the
 * same plan draws the same pictures. The pose file written beside the pictures is what
 * readSampleImages() later joins to the file names.
 */
#include "samplestation.h"

#include "interfaces/matimage.h"
#include "sampleparts.h"
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "vqbase/wholefile.h"

#include <QDir>
#include <QJsonDocument>

#include <opencv2/core.hpp>

#include <algorithm>
#include <future>

namespace {

constexpr char kPosesFile[] = "poses.json";
constexpr int kExposure = 1000;
constexpr int kGain = 1;
/// With the usual ten gigabytes, a station on a small disk would at once delete the images of earlier days.
constexpr int kLowSpaceGigabytes = 1;

bool saveJson(const QString& path, const QJsonDocument& document)
{
    return saveWholeFile(path, document.toJson());
}

bool savePicture(const QString& path, const cv::Mat& picture)
{
    return saveWholeImage(path, cvMat2QImage_2(picture).convertToFormat(QImage::Format_Grayscale8));
}

/// The whole part stays in the picture.
SampleParts::Pose randomPose(const SamplePlan& plan, cv::RNG& random)
{
    // The margin exceeds the radius by a tenth: a part of 400 pixels has radius 200 and margin
    // 220, so in a picture 1280 wide its centre lies between 220 and 1060. The picture must be
    // wider and higher than two margins. Braces fix the order of the draws: x, y, angle.
    const double margin = 0.55 * plan.partDiameter;
    return {{random.uniform(margin, plan.imageSize.width() - margin),
             random.uniform(margin, plan.imageSize.height() - margin)},
            random.uniform(0.0, 360.0)};
}

SampleParts::Shot randomShot(const SamplePlan& plan, cv::RNG& random)
{
    SampleParts::Shot shot;
    shot.size = {plan.imageSize.width(), plan.imageSize.height()};
    shot.seed = random.uniform(1, std::numeric_limits<int>::max());
    // The range lies around 1, the brightness of the template, so that the pictures come out both
    // darker and lighter than it. Noise, blur and light slope keep their defaults.
    shot.brightness = random.uniform(0.85, 1.1);
    return shot;
}

bool writeImages(const QDir& root, const SampleStation& station, const SamplePlan& plan)
{
    const QDir folder(root.filePath(station.imageFolder));
    folder.mkpath(".");
    // Each camera has its own generator, so the two threads share none and their timing cannot
    // change the pictures.
    cv::RNG random(qHash(QLatin1String(station.camera)));
    QJsonObject poses;
    for (const SampleModel& model : station.models) {
        const SampleParts::Part wheel = SampleParts::wheel(plan.partDiameter, model.spokes);
        for (int image = 0; image < plan.imagesPerModel; ++image) {
            // The number counts the poses recorded so far and runs on from one model to the next:
            // with 4 images each, 0001 to 0004 show the first model and 0005 to 0008 the second.
            // The leading zeros make the order by name equal the order of drawing.
            const QString name = QString::asprintf("%04d-%s.png", poses.size() + 1, model.name);
            const SampleParts::Pose pose = randomPose(plan, random);
            if (!savePicture(folder.filePath(name),
                             SampleParts::drawOnBelt(wheel, pose, randomShot(plan, random))))
                return false;
            poses[name] = QJsonObject{
                {"model", model.name}, {"angle", pose.angle}, {"x", pose.centre.x}, {"y", pose.centre.y}};
        }
    }
    // Written last, so a folder whose drawing failed gets no new pose file.
    return saveJson(folder.filePath(kPosesFile), QJsonDocument(poses));
}

bool writeModels(const QDir& root, const SampleStation& station, const SamplePlan& plan)
{
    // Stops at the first template that cannot be saved.
    return std::all_of(station.models.begin(), station.models.end(), [&](const SampleModel& model) {
        const QDir folder(root.filePath(QString("user/solutions/%1/%2").arg(station.solution, model.name)));
        folder.mkpath(".");
        return savePicture(folder.filePath("template.png"),
                           SampleParts::drawTemplate(SampleParts::wheel(plan.partDiameter, model.spokes)));
    });
}

bool writeCameraList(const QDir& root)
{
    QJsonArray cameras;
    for (const SampleStation& station : kSampleStations) {
        cameras.append(QJsonObject{{"serial", station.camera},
                                   {"showName", station.solution},
                                   {"type", CameraTypeVirtual},
                                   {"folder", station.imageFolder},
                                   {"exposure", kExposure},
                                   {"gain", kGain}});
    }
    return saveJson(root.filePath("user/camera.json"), QJsonDocument(cameras));
}

bool writePlcIndices(const QDir& root)
{
    QJsonObject solutions;
    for (const SampleStation& station : kSampleStations) {
        QJsonArray models;
        for (const SampleModel& model : station.models)
            models.append(QJsonObject{{"Name", model.name}, {"PlcIndex", model.plcIndex}});
        solutions[station.solution] = models;
    }
    return saveJson(root.filePath("user/plcIndex.json"), QJsonDocument(solutions));
}

bool writeSystemSettings(const QDir& root, const SamplePlan& plan)
{
    dvSysConfig config;
    config.iniPath = root.filePath("user/systemConfig.ini");
    config.COM_Port = plan.port;
    config.CheckThread_spacesize = kLowSpaceGigabytes;
    for (const int number : kStationNumbers)
        config.imageSaving(number).result = plan.saveResultImages;
    return config.writeConfig();
}

bool writeStationSettings(const QDir& root, const SamplePlan& plan)
{
    dvGlobalConfig config;
    config.appDir = root.path();
    config.onlineMode = plan.onlineMode;
    config.trigerFilter = plan.triggerFilter;
    for (const int number : kStationNumbers) {
        // Station numbers start at 1, array positions at 0.
        const SampleStation& station = kSampleStations[number - 1];
        const StationSettings settings = config.station(number);
        settings.cameraKey = station.camera;
        settings.solution = station.solution;
        settings.runModel = station.models.front().name;
        // The two points span one diameter on a horizontal line through the picture's middle. With
        // the default plan they are (440, 512) and (840, 512), and the length is 400 * 1.125 = 450
        // millimetres, which agrees with the scale set below.
        settings.point1 = {(plan.imageSize.width() - plan.partDiameter) / 2, plan.imageSize.height() / 2};
        settings.point2 = settings.point1 + QPoint(plan.partDiameter, 0);
        settings.length = plan.partDiameter * plan.scale;
        settings.scale = plan.scale;
    }
    return config.writeConfig();
}

} // namespace

bool setUpSampleStation(const QString& stationFolder, const SamplePlan& plan)
{
    const QString path = QDir(stationFolder).absolutePath();
    const auto draw = [&](const SampleStation& station) {
        return writeModels(path, station, plan) && writeImages(path, station, plan);
    };
    // The thread works on references to path and plan. That holds even when the first station
    // fails and get() is skipped, because the future's destructor waits for the thread, and it
    // runs before path goes. The stations write to different folders, so they need no lock.
    auto secondDrawn = std::async(std::launch::async, draw, kSampleStations[1]);
    // Drawing has to come first: writeModels() creates the "user" folder into which the later
    // files go.
    return draw(kSampleStations[0]) && secondDrawn.get() && writeCameraList(path) && writePlcIndices(path)
           && writeSystemSettings(path, plan) && writeStationSettings(path, plan);
}

QList<SampleImage> readSampleImages(const QString& imageFolder)
{
    const QDir folder(imageFolder);
    // A missing or unreadable pose file counts as an empty one, so the pictures are still listed.
    const QJsonObject poses = readJsonObject(folder.filePath(kPosesFile)).value_or(QJsonObject());
    QList<SampleImage> images;
    for (const QString& name :
         folder.entryList({"*.png", "*.jpg", "*.jpeg", "*.bmp"}, QDir::Files, QDir::Name)) {
        // A picture without an entry yields an undefined value, which reads as an empty model,
        // angle 0 and centre (0, 0).
        const QJsonValue pose = poses[name];
        images.append({name,
                       pose["model"].toString(),
                       pose["angle"].toDouble(),
                       {pose["x"].toDouble(), pose["y"].toDouble()}});
    }
    return images;
}
