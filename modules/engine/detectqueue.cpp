/*
 * Runs detections one after another on a single pool thread and hands each result map to its
 * callback there, not on the thread that called add().
 */
#include "detectqueue.h"

#include "interfaces/matimage.h"

#include <QElapsedTimer>

namespace {

QVariantMap answer(const Detection& detection)
{
    QElapsedTimer timer;
    timer.start();
    const QImage original = detection.image.empty() ? QImage() : cvMat2QImage_2(detection.image);
    QVariantMap result{{ResultKey::kOriginImage, original},
                       {ResultKey::kTaskCali, detection.inspector != nullptr},
                       {ResultKey::kSolutionName, detection.solution},
                       {ResultKey::kTaskName, detection.model}};
    // An exception becomes a refusal, so that the callback still gets its answer. Without an
    // inspector the map has no kAlgoResult at all.
    try {
        if (detection.inspector)
            result[ResultKey::kAlgoResult] = detection.inspector->inspect(detection.image, original);
    } catch (const std::exception& exception) {
        qWarning("Detection of %s failed: %s", qUtf8Printable(detection.model), exception.what());
        result[ResultKey::kAlgoResult] = Inspector::refusal({MatchError::Internal}, original);
    }
    constexpr double kNanosecondsPerMillisecond = 1e6;
    result[ResultKey::kTaskTime] = timer.nsecsElapsed() / kNanosecondsPerMillisecond;
    return result;
}

} // namespace

DetectQueue::DetectQueue()
{
    m_thread.setMaxThreadCount(1);
    // A negative timeout keeps the thread alive between detections.
    m_thread.setExpiryTimeout(-1);
}

void DetectQueue::add(Detection detection)
{
    // The task owns the detection, and with it a share of the inspector, which thus outlives a
    // model taught anew meanwhile.
    m_thread.start([detection = std::move(detection)] { detection.callback(answer(detection)); });
}
