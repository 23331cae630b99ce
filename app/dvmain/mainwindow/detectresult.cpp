/*
 * Unpacks the engine's untyped result map into a DetectResult, leaving algo empty when the map has
 * no algorithm entry, so that callers can tell a missing answer from a bad one.
 */
#include "detectresult.h"

#include "frameencoding.h"
#include "interfaces/idetectorengine.h"

using namespace ResultKey;

namespace {

// Used when the error entry is missing, which toInt() alone would read as 0.
constexpr int kErrorNotReported = 16;

AlgoResult readAlgoResult(const QVariantMap& map)
{
    return {map.value(kAngle, kAngleNotFound).toDouble(),
            map.value(kError, kErrorNotReported).toInt(),
            map.value(kScore).toDouble() * 100,
            map.value(kImage).value<QImage>(),
            map.value(kResultTip).toString(),
            map.value(kCenterPoint).toPointF()};
}

} // namespace

DetectResult readDetectResult(const QVariantMap& map)
{
    DetectResult result{map.value(kOriginImage).value<QImage>(), map.value(kTaskCali).toBool(),
                        map.value(kSolutionName).toString(), map.value(kTaskName).toString(), std::nullopt};
    if (map.contains(kAlgoResult))
        result.algo = readAlgoResult(map.value(kAlgoResult).toMap());
    return result;
}
