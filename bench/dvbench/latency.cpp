/*
 * Times single triggers to their answers over the PLC line, and one template match for comparison.
 * The trigger loop works in lockstep: it sends, waits for that station's result frame, then
 * listens through a short pause before it goes on. Result frames that arrive in such a pause are
 * counted as unasked.
 */
#include "latency.h"

#include "interfaces/matimage.h"
#include "system/installedstation.h"

#include <QImage>

#include <opencv2/imgproc.hpp>

using namespace std::chrono;
using Clock = steady_clock;

namespace {

constexpr int kWarmUpInspections = 5;
constexpr auto kPauseAfterAnswer = 20ms;
constexpr auto kAnswerTime = 10s;

/// Passes over everything but a result frame of the station.
std::optional<ReceivedFrame> awaitResult(PlcLine& line, int station, Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        // Rounding up keeps the last fraction of a millisecond from becoming a wait of 0, with
        // which the loop would spin until the deadline.
        const auto received = line.receive(ceil<milliseconds>(deadline - Clock::now()));
        const auto result = received ? decodeResult(received->frame) : std::nullopt;
        if (result && result->station == station)
            return received;
    }
    return std::nullopt;
}

/// Reads what the station sends in the meantime, so that it never waits for the line, and returns the number
/// of result frames among it.
int listen(PlcLine& line, Clock::duration time)
{
    int results = 0;
    const auto end = Clock::now() + time;
    while (Clock::now() < end) {
        const auto received = line.receive(ceil<milliseconds>(end - Clock::now()));
        if (received && decodeResult(received->frame))
            ++results;
    }
    return results;
}

cv::Mat readGrey(const QString& path)
{
    return QImage2cvMat(QImage(path).convertToFormat(QImage::Format_Grayscale8));
}

} // namespace

TriggerTimes timeTriggers(InstalledStation& station, const PlcResult& expected, int count,
                          const std::function<void()>& pause)
{
    TriggerTimes times;
    PlcLine& line = station.line();
    const int stationNumber = expected.station;
    const qint64 pid = station.process().processId();
    SchedulingTimes before;
    auto nextHeartbeat = Clock::now();
    // The numbers -5 to -1 are the warm-up. The scheduling baseline is taken at 0, so the
    // difference at the end leaves the warm-up out.
    for (int inspection = -kWarmUpInspections; inspection < count; ++inspection) {
        if (inspection == 0)
            before = SchedulingTimes::of(pid);
        if (Clock::now() >= nextHeartbeat) {
            station.chooseFirstModels();
            nextHeartbeat = Clock::now() + kPlcHeartbeatInterval;
            // What the station sends after the heartbeat is read here, before the next trigger,
            // and so stays out of the timed span.
            times.unasked += listen(line, kPauseAfterAnswer);
        }
        line.send(plcTrigger(stationNumber));
        // Read after send() has returned, so that writing the trigger is not part of the time.
        const auto sent = Clock::now();
        const auto answer = awaitResult(line, stationNumber, sent + kAnswerTime);
        if (inspection < 0)
            continue;
        // An unanswered trigger adds no sample: it shows in the count of missing answers and not
        // in the median or percentile. A wrong answer, by contrast, is both timed and counted.
        if (!answer) {
            ++times.missing;
            continue;
        }
        times.triggerToFrame.add(answer->time - sent);
        if (!agrees(decodeResult(answer->frame), expected))
            ++times.wrong;
        if (pause)
            pause();
        times.unasked += listen(line, kPauseAfterAnswer);
    }
    times.station = SchedulingTimes::of(pid) - before;
    return times;
}

TemplateMatch::TemplateMatch(const QString& imagePath, const QString& templatePath)
    : m_image(readGrey(imagePath))
    , m_template(readGrey(templatePath))
{}

bool TemplateMatch::isValid() const
{
    return !m_image.empty() && !m_template.empty();
}

double TemplateMatch::time() const
{
    // A new matrix for each call, so the time includes allocating the scores.
    cv::Mat scores;
    const auto start = Clock::now();
    cv::matchTemplate(m_image, m_template, scores, cv::TM_CCOEFF_NORMED);
    return inMilliseconds(Clock::now() - start);
}

QString TemplateMatch::sizes() const
{
    return QString("%1x%2 over %3x%4")
        .arg(m_template.cols)
        .arg(m_template.rows)
        .arg(m_image.cols)
        .arg(m_image.rows);
}
