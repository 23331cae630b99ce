#pragma once

// The frames that the station sends to the PLC.

#include "interfaces/scomframe.h"

#include <QPointF>
#include <QVector>

// Angles of 360 and more are codes that say why there is no result.
inline constexpr double kAngleNoResult = 361; ///< no calibration, no task, or values that no frame can carry
inline constexpr double kAngleNotFound = 365; ///< the engine found no part
inline constexpr double kAngleInvalidModel = 999; ///< the PLC's model index names no model

SComFrame heartbeatFrame();

/// Whether the angle and the position are finite, with integer parts that fit a 16-bit word.
bool fitsResultFrame(double angle, QPointF position);

/// The result frame, and for an angle of 360 or more the follow-up frame.
/// Values that do not fit are sent as kAngleNoResult.
QVector<SComFrame> resultFrames(int station, double angle, QPointF position);
