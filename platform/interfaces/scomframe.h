#pragma once

#include <QByteArray>
#include <QMetaType>

#include <array>
#include <cstddef>

enum emPlcCommand : quint8 {
    PlcHeartbeat = 'C', ///< both ways; the PLC's carries the model indices of the two stations
    PlcTrigger = 'P',   ///< from the PLC
    PlcClose = 0xF1,    ///< from the PLC
    PlcResult1 = 'F',   ///< the result of station 1
    PlcResult2 = 'G',   ///< the result of any other station
    PlcFollowUp = 'H',  ///< follows a result whose angle is 360 or more
};

/// The one record that travels between station and PLC, in both directions.
struct SComFrame
{
    std::array<quint8, 7> reserved{};
    quint8 cmd = 0;                ///< an emPlcCommand
    std::array<quint16, 8> data{}; ///< little-endian on the line
};

inline constexpr int kFrameSize = 24;
static_assert(sizeof(SComFrame) == kFrameSize);
static_assert(offsetof(SComFrame, cmd) == 7 && offsetof(SComFrame, data) == 8);

/// The frame as it goes over the line.
QByteArray frameToBytes(const SComFrame& frame);
/// The frame in the kFrameSize bytes at the given address.
SComFrame frameFromBytes(const char* bytes);

Q_DECLARE_METATYPE(SComFrame)
