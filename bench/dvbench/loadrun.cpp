/*
 * Sends triggers to both stations on a fixed schedule while it reads the line, and afterwards
 * checks what was stored. Plc keeps a queue of sending times for each station and pairs a result
 * frame with the oldest one. Once the triggers are out, runLoad waits for the open answers and for
 * the images to be written, reads the memory figures, stops the process and only then counts rows
 * and files.
 */
#include "loadrun.h"

#include "support/sqlrows.h"
#include "system/installedstation.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <deque>

using namespace std::chrono;
using Clock = steady_clock;

namespace {

constexpr auto kLastAnswerTime = 60s;   // after the last trigger
constexpr auto kWritingTime = 2s;       // for the images still being written
constexpr int kLevelInspections = 1000; // after which memory should no longer grow
constexpr double kKilobytesPerMb = 1024;

/// The value of a line of /proc/<pid>/status, such as "VmRSS", in megabytes; 0 when it cannot be read.
double memoryMb(qint64 pid, const char* key)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The multiline option lets ^ and $ match at each line of the file. A line "VmRSS: 204800 kB"
    // gives 200 MB; without a matching line the capture is empty, which converts to 0.
    const QRegularExpression line(QString("^%1:\\s*(\\d+) kB$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(status.readAll()).captured(1).toDouble() / kKilobytesPerMb;
}

/// The PLC's side of the run: the triggers still unanswered, and the times of the station's heartbeats.
class Plc
{
public:
    Plc(InstalledStation& station, LoadFigures& figures, int levelInspections)
        : m_station(station)
        , m_figures(figures)
        , m_levelInspections(levelInspections)
    {}

    void trigger(int stationNumber)
    {
        m_station.line().send(plcTrigger(stationNumber));
        m_unanswered[stationNumber - 1].push_back(Clock::now());
        ++m_figures.triggers;
    }

    // A frame is counted only when it takes a trigger off a queue, so frames can reach the number
    // of triggers but not pass it.
    bool isAnswered() const { return m_figures.frames == m_figures.triggers; }

    /// Handles what comes until the time.
    void listenUntil(Clock::time_point end)
    {
        while (Clock::now() < end) {
            const auto received = m_station.line().receive(ceil<milliseconds>(end - Clock::now()));
            if (received)
                take(*received);
        }
    }

private:
    void take(const ReceivedFrame& received)
    {
        if (received.frame.cmd == PlcHeartbeat) {
            // The first heartbeat only sets the starting point, since a gap needs two.
            if (m_lastHeartbeat)
                m_figures.largestHeartbeatGap =
                    std::max(m_figures.largestHeartbeatGap, inMilliseconds(received.time - *m_lastHeartbeat));
            m_lastHeartbeat = received.time;
            return;
        }
        const auto result = decodeResult(received.frame);
        // The station number becomes an index into an array of two, so any other number must be
        // turned away here.
        if (!result || (result->station != 1 && result->station != 2))
            return;
        auto& unanswered = m_unanswered[result->station - 1];
        if (unanswered.empty())
            return; // no trigger of ours
        // Matched by order alone: the frame is timed against the station's oldest open trigger.
        m_figures.triggerToFrame.add(received.time - unanswered.front());
        unanswered.pop_front();
        ++m_figures.frames;
        // A frame without a pose counts as a refusal only, and is not compared with the truth.
        if (!result->isFound())
            ++m_figures.refusals;
        else if (!agrees(result, m_station.truth(result->station)))
            ++m_figures.wrong;
        // The count rises by one at a time, so this holds once in a run.
        if (m_figures.frames == m_levelInspections)
            m_figures.levelMb = memoryMb(m_station.process().processId(), "VmRSS");
    }

    InstalledStation& m_station;
    LoadFigures& m_figures;
    const int m_levelInspections;
    std::array<std::deque<Clock::time_point>, 2> m_unanswered;
    std::optional<Clock::time_point> m_lastHeartbeat;
};

void countStored(const InstalledStation& station, LoadFigures& figures)
{
    const QString database = station.path("DBFiles/Tolmar.db");
    figures.rows = rowsIn(database, "SELECT count(*) FROM RltTable").value(0).toInt();
    for (const QString& path : rowsIn(database, "SELECT value1 FROM RltTable")) {
        // The size is 0 for a missing file as well as for an empty one.
        if (QFileInfo(path).size() == 0)
            ++figures.rowsWithoutImage;
    }
    figures.resultImages = station.images("DBFiles/Images").size();
    figures.sourceImages = station.images("DBFiles/SrcImages").size();
}

} // namespace

bool LoadFigures::isComplete() const
{
    // Each trigger must have left one frame, one row, one result image and one source image.
    return frames == triggers && refusals == 0 && wrong == 0 && rows == triggers && resultImages == triggers
           && sourceImages == triggers && rowsWithoutImage == 0 && exitCode == 0;
}

LoadFigures runLoad(InstalledStation& station, int inspections, int triggersPerSecond)
{
    LoadFigures figures;
    // Half the run, but between 1 and 1000: 20,000 inspections give 1000, 100 give 50, and 1 gives
    // 1.
    figures.levelInspections = std::min(kLevelInspections, std::max(inspections / 2, 1));
    Plc plc(station, figures, figures.levelInspections);

    // The interval between triggers of both stations together: at 20 a second each it is 1 s / 40
    // = 25 ms, so each station is triggered every 50 ms.
    const auto interval = duration_cast<Clock::duration>(1s) / (2 * triggersPerSecond);
    auto nextTrigger = Clock::now();
    auto nextHeartbeat = nextTrigger;
    for (int stationNumber = 1; figures.triggers < inspections;) {
        const auto now = Clock::now();
        if (now >= nextHeartbeat) {
            station.chooseFirstModels();
            nextHeartbeat += kPlcHeartbeatInterval;
        }
        if (now >= nextTrigger) {
            plc.trigger(stationNumber);
            // Alternates between 1 and 2.
            stationNumber = 3 - stationNumber;
            // Added to the time that was due and not to the current time, so a delay does not
            // lower the rate: overdue triggers follow at once until the schedule is met again.
            nextTrigger += interval;
        }
        plc.listenUntil(std::min(nextTrigger, nextHeartbeat));
    }

    const auto lastAnswerDue = Clock::now() + kLastAnswerTime;
    // The heartbeat goes on while answers are due, and whether all have come is checked after each
    // interval.
    while (!plc.isAnswered() && Clock::now() < lastAnswerDue) {
        station.chooseFirstModels();
        plc.listenUntil(Clock::now() + kPlcHeartbeatInterval);
    }
    station.chooseFirstModels();
    plc.listenUntil(Clock::now() + kWritingTime);

    // The process's entry under /proc is gone once it has ended, so the memory is read before
    // stop().
    const qint64 pid = station.process().processId();
    figures.endMb = memoryMb(pid, "VmRSS");
    figures.peakMb = memoryMb(pid, "VmHWM");
    figures.exitCode = station.stop();
    countStored(station, figures);
    return figures;
}
