#include "plcsimulator.h"

#include "settings/dvglobalconfig.h"

#include <QTextStream>

#include <algorithm>

using namespace std::chrono;

namespace {

constexpr auto kListeningStep = 20ms;
constexpr auto kLongestStart = 60s;

// The station's answers that are no pose.
constexpr int kNoMeasurementAngle = 361;
constexpr int kNoPartAngle = 365;
constexpr int kUnknownIndexAngle = 999; // the only one for which no image was taken

QString poseText(const PlcResult& result)
{
    if (result.angle == kNoMeasurementAngle)
        return "361: not taught or no result";
    if (result.angle == kNoPartAngle)
        return "365: no part of this model";
    if (result.angle == kUnknownIndexAngle)
        return "999: no model has this index";
    return QString::asprintf("%8.3f %9.3f %9.3f", result.angle, result.position.x(), result.position.y());
}

QString tableRow(const QString& station, const QString& image, const QString& answer, const QString& truth,
                 const QString& delay, const QString& verdict)
{
    return QStringList{station.leftJustified(7), image.leftJustified(15), answer.leftJustified(28),
                       truth.leftJustified(28),  delay.rightJustified(8), verdict}
        .join("  ")
        .trimmed();
}

/// The station's timer may run five per cent over.
milliseconds withMargin(int triggerFilter)
{
    return milliseconds(triggerFilter) * 11 / 10;
}

} // namespace

PlcSimulator::PlcSimulator(PlcLine& line, const QString& stationFolder, Options options, QTextStream& out)
    : m_line(line)
    , m_feed(stationFolder)
    , m_options(std::move(options))
    , m_out(out)
{}

PlcSimulator::Tally PlcSimulator::run()
{
    if (!waitForStation())
        return m_tally;
    m_out << tableRow("station", "image", "  answer      x mm      y mm", "    true      x mm      y mm",
                      "delay", {})
          << Qt::endl;

    Clock::time_point due = Clock::now();
    for (int station = 1; m_options.cycles == 0 || m_tally.inspections() < m_options.cycles;
         station = 3 - station) {
        if (!isTriggered(station))
            continue;
        listenUntil(std::max(due, m_filterEnd[station - 1]), kNoStation);
        if (!m_options.mayGoOn())
            break;
        inspect(station);
        due = Clock::now() + m_options.pause;
        m_filterEnd[station - 1] = Clock::now() + withMargin(m_feed.triggerFilter());
    }
    return m_tally;
}

/// The station's first heartbeat shows that it has opened the port and handles frames.
bool PlcSimulator::waitForStation()
{
    const auto deadline = m_options.cycles > 0 ? Clock::now() + kLongestStart : Clock::time_point::max();
    while (m_options.mayGoOn() && Clock::now() < deadline) {
        if (m_line.receive(kListeningStep))
            return true;
    }
    return false;
}

/// A station without a camera takes no part in the line, unless neither has one.
bool PlcSimulator::isTriggered(int station) const
{
    return !m_feed.next(station).camera.isEmpty() || m_feed.next(3 - station).camera.isEmpty();
}

void PlcSimulator::inspect(int station)
{
    sendHeartbeat();
    const auto sent = Clock::now();
    m_line.send(plcTrigger(station));
    if (const auto answer = listenUntil(sent + m_options.answerTime, station)) {
        const duration<double, std::milli> delay = answer->time - sent;
        print(*answer, QString::asprintf("%.1f ms", delay.count()), judge(*answer));
    } else if (m_options.mayGoOn()) {
        ++m_tally.missing;
        m_out << tableRow(QString::number(station), m_feed.next(station).fileName, {}, {}, {}, "MISSING")
              << Qt::endl;
    }
}

/// Keeps the heartbeat going, and returns early with a result of the awaited station.
std::optional<PlcSimulator::Answer> PlcSimulator::listenUntil(Clock::time_point deadline, int awaitedStation)
{
    while (Clock::now() < deadline && m_options.mayGoOn()) {
        if (Clock::now() >= m_nextHeartbeat)
            sendHeartbeat();
        auto answer = receiveResult();
        if (answer && answer->result.station == awaitedStation)
            return answer;
        if (answer)
            print(*answer, {}, "not asked for");
    }
    return std::nullopt;
}

/// Every result stands for one image, also one that the operator has taken by hand.
std::optional<PlcSimulator::Answer> PlcSimulator::receiveResult()
{
    const auto received = m_line.receive(kListeningStep);
    const auto result = received ? decodeResult(received->frame) : std::nullopt;
    if (!received || !result)
        return std::nullopt;
    FedPart part = m_feed.next(result->station);
    if (m_options.fixedIndices)
        part.truth.reset(); // another model has its own centre and zero angle
    if (result->angle != kUnknownIndexAngle)
        m_feed.advance(part);
    sendHeartbeat(); // the next image's model is selected before anybody can take that image
    return Answer{*result, part, received->time};
}

void PlcSimulator::sendHeartbeat()
{
    const auto [first, second] =
        m_options.fixedIndices.value_or(std::array{m_feed.next(1).plcIndex, m_feed.next(2).plcIndex});
    m_line.send(plcHeartbeat(first, second));
    m_nextHeartbeat = Clock::now() + kPlcHeartbeatInterval;
}

QString PlcSimulator::judge(const Answer& answer)
{
    if (!answer.part.truth) {
        ++m_tally.unjudged;
        return "not judged";
    }
    const bool isRight = answer.part.isMetBy(answer.result);
    ++(isRight ? m_tally.right : m_tally.wrong);
    return isRight ? "ok" : "WRONG";
}

void PlcSimulator::print(const Answer& answer, const QString& delay, const QString& verdict)
{
    const auto& truth = answer.part.truth;
    m_out << tableRow(QString::number(answer.result.station), answer.part.fileName, poseText(answer.result),
                      truth ? poseText(*truth) : QString(), delay, verdict)
          << Qt::endl;
}
