#pragma once

#include "plcsim/plcframes.h"
#include "plcsim/plcline.h"
#include "plcsim/samplestation.h"
#include "plcsim/stationprocess.h"

#include <QTemporaryDir>

#include <csignal>

#include <functional>

class dvGlobalConfig;
class dvSysConfig;

/// Long enough for a loaded machine under the sanitizers; only a failing test waits that long.
inline constexpr int kPatienceMs = 30'000;
inline constexpr std::chrono::milliseconds kPatience(kPatienceMs);

/// A copy of the installed programs in a folder of its own, set up as a sample station, with the PLC's end of
/// its serial line. The station runs in another working folder, as a process of its own.
class InstalledStation
{
public:
    /// Small images and no trigger filter.
    static SamplePlan smallPlan();

    /// Chooses the plan's port itself. Ends the program when the folder cannot be set up.
    explicit InstalledStation(SamplePlan plan = smallPlan());

    QString path(const QString& relativePath) const;
    PlcLine& line() { return m_line; }
    QProcess& process() { return m_process; }

    /// These change the files, which a station reads when it starts.
    void editStationSettings(const std::function<void(dvGlobalConfig&)>& edit);
    void editSystemSettings(const std::function<void(dvSysConfig&)>& edit);
    /// Leaves each camera its first image, so that every inspection has the same right answer.
    void keepFirstImagesOnly();

    /// Starts dvstation, through the wrapping command if one is given, and returns at once.
    void launch(const QStringList& wrapper = {});
    bool waitForHeartbeat();
    /// Launches, waits for the first heartbeat and asks for the first model of each station.
    bool start();
    /// Sends the signal and returns the exit code; -1 for a crash or a hang.
    int stop(int signal = SIGTERM);
    void kill();

    void chooseModels(int plcIndex1, int plcIndex2);
    void chooseFirstModels();
    std::optional<SComFrame> nextAnswer();
    /// Triggers the station and returns its result frame, passing over follow-up frames.
    std::optional<PlcResult> inspect(int station);
    /// The right answer to one of the camera's images, with the plan's scale and no offsets.
    PlcResult truth(int station, int image = 0) const;
    /// Whether both stations answer a trigger with the pose in their camera's first image.
    bool answersCorrectly();

    /// Standard output and standard error of the last launch.
    QString output() const;
    QStringList resultRows(const QString& columns) const;
    QString log() const;
    /// The ".jpg" files at any depth below the folder, sorted.
    QStringList images(const QString& relativeFolder) const;

private:
    QTemporaryDir m_root;
    SamplePlan m_plan;
    PlcLine m_line;
    StationProcess m_process;
};

/// Whether the answer is the expected one, within what the engine reaches on the small images. Warns if not.
bool agrees(const std::optional<PlcResult>& answer, const PlcResult& expected);
