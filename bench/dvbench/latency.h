#pragma once

#include "plcsim/plcframes.h"
#include "samples.h"
#include "schedstat.h"

#include <QString>

#include <opencv2/core/mat.hpp>

#include <functional>

class InstalledStation;

struct TriggerTimes
{
    Samples
        triggerToFrame; ///< milliseconds, from the trigger's last byte written to the frame's last byte read
    int missing = 0;    ///< triggers that had no result frame in time
    int wrong = 0;      ///< answers other than the one expected
    int unasked = 0;    ///< result frames that came when none was awaited
    SchedulingTimes station; ///< of dvstation, over all counted inspections
};

/// Triggers one station of a started station again and again, each time a little after the answer to the
/// last trigger, with the PLC's heartbeat going on, and times each trigger to its result frame. The first
/// few inspections warm the station up and are not counted. After each counted one, the pause is passed
/// to the given function, in which the station is idle.
TriggerTimes timeTriggers(InstalledStation& station, const PlcResult& expected, int count,
                          const std::function<void()>& pause = {});

/// Times one cv::matchTemplate (TM_CCOEFF_NORMED) of a template over an image, both grey, at one angle.
class TemplateMatch
{
public:
    TemplateMatch(const QString& imagePath, const QString& templatePath);
    bool isValid() const;
    /// Milliseconds.
    double time() const;
    QString sizes() const;

private:
    cv::Mat m_image;
    cv::Mat m_template;
};
