/*
 * Encodes angles and positions as 16-bit words in PLC frames, replacing a result that does not fit
 * by a code.
 */
#include "frameencoding.h"

#include "vqbase/transmittedvalues.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kFullTurn = 360; ///< an angle from here on is followed up

// A value takes two neighbouring words, the whole part first. A negative part is stored in two's
// complement, so -3 goes out as 65533.
void putValue(SComFrame& frame, size_t firstWord, double value)
{
    const FixedPoint fixed = toFixedPoint(value);
    frame.data[firstWord] = static_cast<quint16>(fixed.whole);
    frame.data[firstWord + 1] = static_cast<quint16>(fixed.thousandths);
}

/// Whether the PLC reads the word as signed or as unsigned is its own choice. False for NaN too.
bool fitsWord(double value)
{
    // Truncated first, so 65535.9 still fits.
    const double whole = std::trunc(value);
    return whole >= std::numeric_limits<qint16>::min() && whole <= std::numeric_limits<quint16>::max();
}

// Station 1 goes out as 6 and station 2 as 7.
SComFrame followUpFrame(int station)
{
    constexpr int kStationOffset = 5;
    constexpr quint16 kFollowUpCode = 50;
    return {{}, PlcFollowUp, {static_cast<quint16>(station + kStationOffset), kFollowUpCode}};
}

} // namespace

SComFrame heartbeatFrame()
{
    return {{}, PlcHeartbeat, {0, 0, 0, 0, 0, 0, 200, 80}};
}

bool fitsResultFrame(double angle, QPointF position)
{
    return fitsWord(wrappedOnce(angle)) && fitsWord(position.x()) && fitsWord(position.y());
}

QVector<SComFrame> resultFrames(int station, double angle, QPointF position)
{
    // One value that does not fit discards all three. The recursion ends only because
    // kAngleNoResult with a zero position fits; a replacement outside the range would never
    // return.
    if (!fitsResultFrame(angle, position))
        return resultFrames(station, kAngleNoResult, {});

    angle = wrappedOnce(angle);
    SComFrame result;
    result.cmd = station == 1 ? PlcResult1 : PlcResult2;
    putValue(result, 2, angle);
    putValue(result, 4, position.x());
    putValue(result, 6, position.y());
    if (angle < kFullTurn)
        return {result};
    return {result, followUpFrame(station)};
}
