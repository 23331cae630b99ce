// CMainWin: the road of one inspection, from firing the camera to the stored and shown result.

#include "cmainwin.h"

#include "database/stationdb.h"
#include "detectresult.h"
#include "frameencoding.h"
#include "interfaces/icorectrl.h"
#include "interfaces/idetectorengine.h"
#include "interfaces/matimage.h"
#include "millimetres.h"
#include "saveimgthread.h"
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "station/autotrigger.h"
#include "stationlog.h"
#include "timetexts.h"
#include "vqbase/transmittedvalues.h"

#include <QFileInfo>

namespace {

constexpr int kSimulationIntervalMs = 5000;

// Fixed notation without an exponent, padded to three places: 12.5 becomes "12.500".
QString threeDecimals(double value)
{
    return QString::number(value, 'f', 3);
}

// The outcome follows the task name without a separator, so each outcome text brings its own
// leading space, as " No Task!!!" does.
QString resultLine(const DetectResult& result, const QString& outcome)
{
    return clockText() + ':' + result.task + outcome;
}

} // namespace

// Single test shots take the same road as real triggers, through onSnapImage(), so their results
// are sent, saved and stored alike. Unknown modes are ignored.
void CMainWin::onTestMode(int mode)
{
    switch (mode) {
    case TestModeStart:
        m_autoTrigger->start(kSimulationIntervalMs);
        break;
    case TestModeStop:
        m_autoTrigger->stop();
        break;
    case TestModeSnap1:
        onSnapImage(1);
        break;
    case TestModeSnap2:
        onSnapImage(2);
        break;
    default:
        break;
    }
}

void CMainWin::onTrigImage()
{
    for (const int station : kStationNumbers)
        onSnapImage(station);
}

void CMainWin::onSnapImage(int station)
{
    if (isStation(station))
        fireCamera(station);
}

// Each call leads to an inspection request: either the camera fires and its image brings one
// later, or answerUnfiredTrigger() makes one at once with an empty image.
void CMainWin::fireCamera(int station)
{
    const QString cameraKey = dvGlobalConfig::instance()->station(station).cameraKey;
    if (const char* reason = whyCameraCannotFire(cameraKey))
        return answerUnfiredTrigger(triggerNow(station), cameraKey, reason);
    // The trigger is queued before the camera fires, so that it is there when takeTrigger() looks
    // for it on the image's arrival.
    m_pendingTriggers[cameraKey].push_back(triggerNow(station));
    m_cameras->softTrigger({cameraKey});
}

// Copies the station's solution and model at the moment of the trigger. If the model is changed
// while the image is under way, the inspection still uses the one that was set when the camera
// fired.
CMainWin::Trigger CMainWin::triggerNow(int station)
{
    const StationSettings settings = dvGlobalConfig::instance()->station(station);
    return {station, settings.solution, settings.runModel};
}

// A camera bound to no station is fired all the same, but without a pending trigger. Its image
// then finds no station in takeTrigger() and is only shown as a source image.
void CMainWin::fireCameraOf(const QString& cameraKey)
{
    const int station = dvGlobalConfig::instance()->stationOfCamera(cameraKey);
    if (isStation(station))
        fireCamera(station);
    else
        m_cameras->softTrigger({cameraKey});
}

// Null means the camera can fire. Otherwise the reason is an untranslated literal, which stays
// valid after the return: the log takes it as it is, while the message on the screen passes it
// through tr().
const char* CMainWin::whyCameraCannotFire(const QString& cameraKey) const
{
    // Tested first, so that an unbound station is reported as such and not as a camera that does
    // not exist.
    if (cameraKey.isEmpty())
        return QT_TR_NOOP("未绑定相机");
    CameraOption camera;
    if (!m_cameras->cameraOption(cameraKey, &camera))
        return QT_TR_NOOP("相机不存在");
    switch (camera.status) {
    case CameraRunning:
        return nullptr;
    case CameraOpened:
    case CameraPaused:
        return QT_TR_NOOP("相机未运行");
    default:
        return QT_TR_NOOP("相机未打开");
    }
}

// Logs and shows the reason, then sends the trigger through inspect() like any other instead of
// answering the PLC directly, which could overtake results still being computed.
void CMainWin::answerUnfiredTrigger(const Trigger& trigger, const QString& cameraKey, const char* reason)
{
    logEvent(QString("●工位%1:相机[%2]无法触发:%3,型号为[%4],时间:%5")
                 .arg(QString::number(trigger.station), cameraKey, reason, loggedModel(trigger.model),
                      clockText()));
    emit sgShowLog(trigger.station,
                   tr("%1:相机[%2]无法触发:%3").arg(clockText() + ':', cameraKey, tr(reason)));
    // The PLC waits for an answer to each trigger, and the answers keep the order of the triggers.
    inspect(trigger, {});
}

// Called by the camera module, on whatever thread it uses. The queued call moves the work to the
// window's thread, so m_pendingTriggers and the widgets need no lock. Key and image are captured
// by value because the caller's objects may be gone by then.
void CMainWin::onCameraImage(const QString& cameraKey, QImage image)
{
    QMetaObject::invokeMethod(
        this, [this, cameraKey, image] { handleCameraImage(cameraKey, image); }, Qt::QueuedConnection);
}

void CMainWin::onCameraParams(const QString&, const QVariantMap&) {}

QVariant CMainWin::onCoreQuery(int)
{
    return {};
}

// Takes results that come without a station; it is then looked up from the solution's name.
void CMainWin::onDetectResult(QVariantMap result)
{
    queueDetectResult(std::nullopt, std::move(result));
}

// Brings a result to the window's thread. A station given by inspect() wins over the lookup by
// solution: if stations 1 and 2 run the same solution, the name alone could not tell which of them
// fired.
void CMainWin::queueDetectResult(std::optional<int> station, QVariantMap result)
{
    QMetaObject::invokeMethod(
        this,
        [this, station, result = std::move(result)] {
            const DetectResult read = readDetectResult(result);
            handleDetectResult(station.value_or(dvGlobalConfig::instance()->stationOfSolution(read.solution)),
                               read);
        },
        Qt::QueuedConnection);
}

// Finds out which trigger an image belongs to and removes that trigger from its camera's queue.
CMainWin::Trigger CMainWin::takeTrigger(const QString& cameraKey)
{
    const auto pending = m_pendingTriggers.find(cameraKey);
    if (pending == m_pendingTriggers.end() || pending->second.empty()) {
        // An image that none of the station's triggers asked for, as from a camera on a trigger line.
        const int station = dvGlobalConfig::instance()->stationOfCamera(cameraKey);
        return isStation(station) ? triggerNow(station) : Trigger();
    }
    // Images are matched to triggers by order alone. If stations 1 and 2 fire the same camera in
    // that order, its first image goes to station 1 and its second to station 2.
    Trigger trigger = std::move(pending->second.front());
    pending->second.pop_front();
    return trigger;
}

void CMainWin::handleCameraImage(const QString& cameraKey, const QImage& image)
{
    if (!m_running)
        return;
    // Emitted before the station is known, so that images of cameras bound to no station are shown
    // too.
    emit sgShowSrcImg(cameraKey, image);
    const Trigger trigger = takeTrigger(cameraKey);
    if (!isStation(trigger.station))
        return;
    onShowImage(trigger.station, image);
    inspect(trigger, image);
}

// The engine's callback only queues the result, so it may come from any thread. It carries a copy
// of the station number, because the trigger may be gone when the engine answers.
void CMainWin::inspect(const Trigger& trigger, const QImage& image)
{
    if (!isKnownSolution(trigger.solution))
        return refuseWithoutSolution(trigger);
    m_engine->detect(QImage2cvMat(image), trigger.solution, trigger.model,
                     [this, station = trigger.station](QVariantMap result) {
                         queueDetectResult(station, std::move(result));
                     });
}

void CMainWin::refuseWithoutSolution(const Trigger& trigger)
{
    emit sgShowLog(trigger.station, tr("%1:工位没有检测方案,不能检测！！！").arg(clockText() + ':'));
    // No detection will follow, so the PLC gets its answer here: the angle that stands for no
    // result, with a zero position that carries no measurement.
    sendResult(trigger.station, kAngleNoResult, 0, 0);
    logEvent(QString("●工位%1:没有检测方案,没有检测,发送了361角度数据,方案为[%2],时间:%3")
                 .arg(QString::number(trigger.station), loggedModel(trigger.solution), clockText()));
}

// Sorts a result into dropped, refused or reported. reportResult() dereferences the algorithm's
// result, so the test for it has to stay ahead of that call.
void CMainWin::handleDetectResult(int station, const DetectResult& result)
{
    if (!m_running || result.solution.isEmpty())
        return;
    if (!result.calibrated)
        return refuseResult(station, result, " No Cali!!!", "型号未标定或模板无法读取");
    if (!result.algo) {
        onShowImage(station, result.originImage);
        return refuseResult(station, result, " No Task!!!", "检测未给出算法结果");
    }
    reportResult(station, result);
}

// The common end of refused results: the PLC is told that there is no result and the source image
// is saved if the settings ask for it. No database row is written, so the log line is the lasting
// record.
void CMainWin::refuseResult(int station, const DetectResult& result, const QString& outcome,
                            const QString& reason)
{
    emit sgShowLog(station, resultLine(result, outcome));
    sendResult(station, kAngleNoResult, 0, 0);
    saveSourceImage(station, result.task, result.originImage);
    logEvent(QString("●工位%1:检测被拒绝,未存入数据库,原因:%2,型号为[%3],时间:%4")
                 .arg(QString::number(station), reason, loggedModel(result.task), clockText()));
}

void CMainWin::reportResult(int station, const DetectResult& result)
{
    const AlgoResult& algo = *result.algo;
    // A result that belongs to no station has no PLC answer, viewer or image settings. It is
    // stored without an image path and goes no further.
    if (!isStation(station))
        return storeResult(station, result, {});

    // The robot is waiting: the PLC is answered before anything is saved, stored or shown.
    const QPointF position = toMillimetres(algo.center, dvGlobalConfig::instance()->station(station));
    sendResult(station, algo.angle, position.x(), position.y());

    // Only starts the writing and returns the future path. It must come before storeResult(),
    // which uses that path to find the saving thread and give it the row number.
    const QString imagePath = saveResultImage(station, result.task, algo.image);
    saveSourceImage(station, result.task, result.originImage);
    storeResult(station, result, imagePath);
    onShowImage(station, algo.image);
    showResultLine(station, result, position);
}

// The result must hold an algorithm result, which handleDetectResult() has checked.
void CMainWin::storeResult(int station, const DetectResult& result, const QString& imagePath)
{
    RltRecord record;
    record.dAngle = result.algo->angle;
    record.errorType = result.algo->error;
    record.matchScore = result.algo->scorePercent;
    record.resultTip = result.algo->tip;
    record.stationName = QString("Station_%1").arg(station);
    record.value2 = result.task;
    // The row names its image once the file is written: whatever fails, it never names a missing file.
    if (const std::optional<qint64> row = m_database->insertResult(record)) {
        // The row number is left with the saving thread, and endSaveImage() adds the path to the
        // row later. If no image is being saved, the search finds nothing and the row stays
        // without a path.
        if (const auto saving = m_savingThreads.find(imagePath); saving != m_savingThreads.end())
            saving->second.row = row;
        return;
    }

    // The image may still be written in this case, but its entry has no row number, so
    // endSaveImage() leaves the database alone.
    logEvent(QString("●工位%1:检测结果未能存入数据库,型号为[%2],角度为[%3],时间:%4")
                 .arg(QString::number(station), result.task, threeDecimals(record.dAngle), clockText()));
    emit sgShowLog(station, resultLine(result, tr(" 检测结果未能存入数据库!")));
}

void CMainWin::showResultLine(int station, const DetectResult& result, QPointF position)
{
    const double angle = result.algo->angle;
    const bool fits = fitsResultFrame(angle, position);
    // The line shows the angle as the PLC got it, so that the two can be compared.
    QString outcome = " angle : " + (fits ? transmittedAngleText(angle) : threeDecimals(angle));
    if (!fits) {
        // These values were not sent, so they are shown as computed, to three decimals: 12345.6789
        // appears as 12345.679.
        const QString values = threeDecimals(position.x()) + ',' + threeDecimals(position.y());
        outcome += tr(" center:(%1) 数值超出范围,已发送361").arg(values);
        logEvent(
            QString("●工位%1:结果数值超出范围,发送了361角度数据,型号为[%2],角度为[%3],位置为[%4],时间:%5")
                .arg(QString::number(station), result.task, threeDecimals(angle), values, clockText()));
    } else if (angle >= kAngleNoResult) {
        // Angles from kAngleNoResult upwards mean that nothing was found, so no centre is shown.
        outcome += " no found Value";
    } else {
        outcome += tr(" center:(%1,%2)").arg(transmittedText(position.x()), transmittedText(position.y()));
    }
    emit sgShowLog(station, resultLine(result, outcome));
}

QString CMainWin::saveResultImage(int station, const QString& task, const QImage& image)
{
    // The station is tested first, so that the settings are asked only for a valid one. The empty
    // path returned otherwise means that no file will be written.
    const bool wanted = isStation(station) && dvSysConfig::instance()->imageSaving(station).result;
    return wanted ? saveImage(ImageKind::Result, station, task, image) : QString();
}

QString CMainWin::saveSourceImage(int station, const QString& task, const QImage& image)
{
    const bool wanted = isStation(station) && dvSysConfig::instance()->imageSaving(station).source;
    return wanted ? saveImage(ImageKind::Source, station, task, image) : QString();
}

QString CMainWin::saveImage(ImageKind kind, int station, const QString& task, const QImage& image)
{
    if (image.isNull())
        return {};
    // A file still being written may not be on the disk yet, so a look at the folder is not
    // enough. This test keeps two images saved in quick succession from getting the same name.
    const auto isBeingWritten = [this](const QString& path) { return m_savingThreads.count(path) > 0; };
    const QFileInfo file(freeImagePath(kind, station, task, QDateTime::currentDateTime(), isBeingWritten));
    startSaveImage(image, file.path(), file.fileName());
    return file.filePath();
}

void CMainWin::startSaveImage(const QImage& image, const QString& folder, const QString& fileName)
{
    // This key must equal the path that saveImage() returns, because storeResult() searches the
    // map with that one.
    const QString path = folder + '/' + fileName;
    auto thread = std::make_unique<SaveImgThread>();
    thread->setImage(image, folder, fileName);
    // With the window as context, the slot runs on the window's thread, from its event loop. It
    // therefore cannot run before the entry is added below, even if the file is written at once.
    connect(thread.get(), &QThread::finished, this, [this, path] { endSaveImage(path); });
    thread->start();
    m_savingThreads.emplace(path, ImageSaving{std::move(thread), std::nullopt});
}

void CMainWin::endSaveImage(const QString& path)
{
    const auto saving = m_savingThreads.find(path);
    if (saving == m_savingThreads.end())
        return;
    const std::optional<qint64> row = saving->second.row;
    // The path is stored only if the file was written and a row exists. Source images get no row,
    // so they pass without a message; only a failed update is logged.
    if (saving->second.thread->isWritten() && row && !m_database->setImagePath(*row, path))
        logEvent(
            QString("●结果图像的路径未能存入数据库,记录%1不含图像路径:%2").arg(QString::number(*row), path));
    // Deletes the thread object, which is allowed only once the thread has finished, and makes the
    // path count as no longer being written.
    m_savingThreads.erase(saving);
}
