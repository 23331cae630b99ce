#pragma once

#include "samples.h"

class InstalledStation;

/// What a station made of a steady stream of triggers.
struct LoadFigures
{
    int triggers = 0;             ///< both stations together
    int frames = 0;               ///< result frames that answered them
    int refusals = 0;             ///< of those, frames without a pose
    int wrong = 0;                ///< of those, poses that missed the one in the camera's image
    Samples triggerToFrame;       ///< milliseconds
    double largestHeartbeatGap{}; ///< milliseconds, between two heartbeat frames of the station
    int levelInspections = 0;     ///< after this many answers the first memory level was taken
    double levelMb{};             ///< resident memory of dvstation, then
    double endMb{};               ///< and after the last answer, once the images are written
    double peakMb{};              ///< the most it ever held
    int exitCode = -1;            ///< of dvstation, ended by SIGTERM afterwards
    int rows = 0;
    int resultImages = 0;
    int sourceImages = 0;
    int rowsWithoutImage = 0; ///< rows whose result image is missing or empty

    bool isComplete() const;
};

/// Triggers both stations of a started station in turn, each the given number of times a second, without
/// waiting for answers, until the given number of inspections, and waits for the answers that are still
/// due. Then ends the station and counts what it stored.
LoadFigures runLoad(InstalledStation& station, int inspections, int triggersPerSecond);
