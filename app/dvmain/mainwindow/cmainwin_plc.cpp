// CMainWin: the conversation with the PLC, its triggers and its choice of models.

#include "cmainwin.h"

#include "frameencoding.h"
#include "interfaces/iserialport.h"
#include "settings/dvglobalconfig.h"
#include "station/istation.h"
#include "station/iygctrl.h"
#include "stationlog.h"
#include "timetexts.h"

#include <QApplication>

#include <utility>

namespace {

/// A trigger frame names station 1 as 5 and station 2 as 6.
constexpr int kTriggerStationOffset = 4;

} // namespace

void CMainWin::onSerialFrame(const SComFrame* frame)
{
    emit sgRecvData(*frame);
}

void CMainWin::onHeardBit()
{
    const SComFrame frame = heartbeatFrame();
    if (m_serialPort)
        m_serialPort->send(&frame);
}

bool CMainWin::sendResult(int station, double angle, double x, double y)
{
    if (m_serialPort) {
        for (const SComFrame& frame : resultFrames(station, angle, {x, y}))
            m_serialPort->send(&frame);
    }
    return true;
}

void CMainWin::onAppanalysis(SComFrame frame)
{
    if (!m_running)
        return;
    switch (frame.cmd) {
    case PlcHeartbeat:
        switchModelByPlc(frame);
        m_silentSeconds = 0;
        m_linkAlive = true;
        break;
    case PlcTrigger:
        handleTrigger(frame.data[0] - kTriggerStationOffset);
        break;
    case PlcClose:
        QApplication::closeAllWindows();
        break;
    default:
        break;
    }
}

void CMainWin::handleTrigger(int station)
{
    if (!isStation(station) || !passesTriggerFilter(station))
        return;
    if (dvGlobalConfig::instance()->onlineMode && !state(station).plcModel.valid)
        return refuseTrigger(station);
    onSnapImage(station);
}

bool CMainWin::passesTriggerFilter(int station)
{
    QTimer& filter = state(station).triggerFilter;
    // Not isActive(): an expired timer counts as active until the event loop has got round to it.
    if (filter.remainingTime() > 0)
        return false;
    if (const int filterTime = dvGlobalConfig::instance()->trigerFilter; filterTime > 0)
        filter.start(filterTime);
    return true;
}

void CMainWin::refuseTrigger(int station)
{
    const PlcModelState& plc = state(station).plcModel;
    const QString index = QString::number(plc.plcIndex);
    emit sgShowLog(station,
                   tr("%1:该型号ID:%2在模型库中不存在，不能拍照！！！").arg(clockText() + ':', index));
    if (const QString solution = dvGlobalConfig::instance()->station(station).solution;
        !isKnownSolution(solution)) {
        logEvent(QString("●工位%1:没有检测方案,方案为[%2],时间:%3")
                     .arg(QString::number(station), loggedModel(solution), clockText()));
    }

    // Index 0 is the PLC's own "no model", for which it expects no answer.
    const bool answered = plc.plcIndex > 0;
    if (answered)
        sendResult(station, kAngleInvalidModel, 0, 0);
    const QString record =
        answered ? "●工位%1:收到触发信号,因索引不合法所以没触发相机拍照,发送了999角度数据,型号为[%2],"
                   "型号索引ID为[%3],时间:%4"
                 : "●工位%1:收到触发信号,因索引不合法所以没触发相机拍照,型号为[%2],型号索引ID为[%3],时间:%4";
    logEvent(record.arg(QString::number(station), loggedModel(plc.model), index, clockText()));
}

void CMainWin::switchModelByPlc(const SComFrame& frame)
{
    dvGlobalConfig* settings = dvGlobalConfig::instance();
    if (!settings->onlineMode) {
        // The operator may choose other models meanwhile; back online, no trigger may be taken for the
        // PLC's model before a heartbeat has named it again.
        m_lastModelIndices = kNoModelIndices;
        for (StationState& station : m_stations) {
            station.plcModel.plcIndex = 0;
            station.plcModel.valid = false;
        }
        return;
    }

    // Unchanged indices are looked up too: the operator may have given one to another model meanwhile.
    const std::array<int, 2> indices = {frame.data[0], frame.data[1]};
    const bool indicesChanged = std::exchange(m_lastModelIndices, indices) != indices;
    for (const QString& key : m_stationCtrl->stationKeys()) {
        const int station = settings->stationOfSolution(key);
        if (!isStation(station))
            continue;
        const int index = indices[station - 1];
        // Index 0 is the PLC's own "no model", also when the table gives a model that index.
        const QString model = index > 0 ? m_stationCtrl->station(key)->modelByPlcIndex(index) : QString();
        if (!model.isEmpty()) {
            takeModel(station, index, model);
            continue;
        }
        takeUnknownIndex(station, index);
        if (indicesChanged && index > 0)
            showUnknownIndex(station, index);
    }
    // A station without a solution has no model to take, but its triggers are answered with the PLC's index.
    for (const int station : kStationNumbers) {
        if (!isKnownSolution(settings->station(station).solution))
            state(station).plcModel = {indices[station - 1], false, {}};
    }
}

void CMainWin::takeModel(int station, int plcIndex, const QString& model)
{
    const StationSettings settings = dvGlobalConfig::instance()->station(station);
    const PlcModelState before = std::exchange(state(station).plcModel, {plcIndex, true, model});
    const bool isRunning =
        settings.runModel == model && m_stationCtrl->currentModel(settings.solution) == model;
    if (isRunning && before.plcIndex == plcIndex)
        return;

    logEvent(QString("★工位%1:切换型号为[%2],型号索引ID为[%3],时间:%4")
                 .arg(QString::number(station), model, QString::number(plcIndex), clockText()));
    m_stationCtrl->ISelModel(settings.solution, model);
    settings.runModel = model;
}

void CMainWin::takeUnknownIndex(int station, int plcIndex)
{
    const PlcModelState before = std::exchange(state(station).plcModel, {plcIndex, false, {}});
    if (before.plcIndex == plcIndex)
        return;
    const QString record = plcIndex > 0 ? "★工位%1:型号切换失败,对应的索引不存在,型号索引ID为[%2],时间:%3"
                                        : "★工位%1:型号清零,型号索引ID为[%2],时间:%3";
    logEvent(record.arg(station).arg(plcIndex).arg(clockText()));
}

void CMainWin::showUnknownIndex(int station, int plcIndex)
{
    const QString line = station == 1 ? tr("%1:型号设置失败,模型库中不存在索引%2")
                                      : tr("%1:型号设置失败，模型库中不存在索引%2");
    emit sgShowLog(station, line.arg(clockText() + ':').arg(plcIndex));
}
