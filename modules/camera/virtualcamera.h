#pragma once

#include "imagefolder.h"
#include "interfaces/cameraoption.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// An open camera that answers each trigger with the next image of a folder, on a thread of its own.
class VirtualCamera
{
public:
    using ImageSink = std::function<void(const QImage& image)>;

    VirtualCamera(const QString& folder, ImageSink sink);
    /// Waits for the image under way; further triggers stay unanswered.
    ~VirtualCamera();

    void trigger();
    /// Fills in size and pixel format, as the latest readable image has them.
    void describe(CameraOption& option) const;

private:
    void run();
    bool waitForTrigger();
    void readAhead();

    ImageFolder m_folder;
    const ImageSink m_sink;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_pendingTriggers = 0;
    bool m_closing = false;
    QImage m_latestImage;

    std::thread m_thread;
};
