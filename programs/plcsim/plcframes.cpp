/*
 * Translates between the frames' raw words and the values the simulator works with, keeping no
 * state.
 */
#include "plcframes.h"

namespace {

constexpr int kTriggerWordOfStation1 = 5;
constexpr int kAngleWord = 2;
constexpr int kFirstPositionWord = 4;
constexpr int kSecondPositionWord = 6;

/// A value takes two words: its integer part and its thousandths.
double valueAt(const SComFrame& frame, int word)
{
    // Both words carry the sign: 12 and 345 give 12.345, -3 and -250 give -3.25. Without the
    // casts, -3 would read as 65533.
    return static_cast<qint16>(frame.data[word]) + static_cast<qint16>(frame.data[word + 1]) / 1000.0;
}

} // namespace

SComFrame plcHeartbeat(int modelIndex1, int modelIndex2)
{
    return {{}, PlcHeartbeat, {static_cast<quint16>(modelIndex1), static_cast<quint16>(modelIndex2)}};
}

SComFrame plcTrigger(int station)
{
    // Station 1 is triggered with 5, station 2 with 6.
    return {{}, PlcTrigger, {static_cast<quint16>(kTriggerWordOfStation1 + station - 1)}};
}

std::optional<PlcResult> decodeResult(const SComFrame& frame)
{
    if (frame.cmd != PlcResult1 && frame.cmd != PlcResult2)
        return std::nullopt;
    return PlcResult{frame.cmd == PlcResult1 ? 1 : 2,
                     valueAt(frame, kAngleWord),
                     {valueAt(frame, kFirstPositionWord), valueAt(frame, kSecondPositionWord)}};
}
