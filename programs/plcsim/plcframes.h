#pragma once

// The frames of the line as the PLC writes and reads them.

#include "interfaces/scomframe.h"

#include <QPointF>

#include <chrono>
#include <optional>

/// What a result frame says.
struct PlcResult
{
    int station = 0;
    double angle = 0; ///< degrees; 360 and more are refusals
    QPointF position; ///< the first and the second position value, millimetres

    bool isFound() const { return angle < 360; }
};

/// How often the PLC sends its heartbeat, which also carries its choice of models.
inline constexpr std::chrono::milliseconds kPlcHeartbeatInterval{300};

SComFrame plcHeartbeat(int modelIndex1, int modelIndex2);
/// The station is 1 or 2.
SComFrame plcTrigger(int station);

/// Nothing for a frame that is no result. The words are read as signed numbers.
std::optional<PlcResult> decodeResult(const SComFrame& frame);
