#pragma once

#include "inspector.h"
#include "interfaces/idetectorengine.h"

#include <QThreadPool>

#include <memory>

struct Detection
{
    cv::Mat image;
    QString solution;
    QString model;
    std::shared_ptr<Inspector> inspector; ///< null: the model is unknown or not calibrated
    DetectResultCallback callback;
};

/// Answers each detection exactly once, in order, on one thread of its own.
/// The destructor waits until the last one is answered.
class DetectQueue
{
public:
    DetectQueue();

    void add(Detection detection);

private:
    QThreadPool m_thread;
};
