#pragma once

#include "partfeed.h"
#include "plcline.h"

#include <functional>

class QTextStream;

/// Plays the PLC for a station that has just been started: announces each part's model in its heartbeats,
/// triggers the two stations in turn (only the one that has a camera, on a line with one), and writes each
/// answer beside the true pose.
class PlcSimulator
{
public:
    struct Options
    {
        int cycles = 0; ///< the number of inspections; 0 for no end
        /// Sent in place of the parts' own model indices. The answers are then not judged.
        std::optional<std::array<int, 2>> fixedIndices;
        std::chrono::milliseconds pause{500};       ///< between an answer and the next trigger
        std::chrono::milliseconds answerTime{5000}; ///< after which an answer is missing
        /// Asked many times a second; the run ends when it says no.
        std::function<bool()> mayGoOn = [] { return true; };
    };

    struct Tally
    {
        int right = 0;
        int wrong = 0;
        int missing = 0;
        int unjudged = 0;

        int inspections() const { return right + wrong + missing + unjudged; }
    };

    PlcSimulator(PlcLine& line, const QString& stationFolder, Options options, QTextStream& out);

    Tally run();

private:
    using Clock = std::chrono::steady_clock;

    struct Answer
    {
        PlcResult result;
        FedPart part;
        Clock::time_point time;
    };

    bool waitForStation();
    bool isTriggered(int station) const;
    void inspect(int station);
    std::optional<Answer> listenUntil(Clock::time_point deadline, int awaitedStation);
    std::optional<Answer> receiveResult();
    void sendHeartbeat();
    QString judge(const Answer& answer);
    void print(const Answer& answer, const QString& delay, const QString& verdict);

    PlcLine& m_line;
    PartFeed m_feed;
    const Options m_options;
    QTextStream& m_out;
    Tally m_tally;
    Clock::time_point m_nextHeartbeat;
    std::array<Clock::time_point, 2> m_filterEnd;
};
