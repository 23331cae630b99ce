/*
 * Counts triggers under a mutex and answers them one by one on a worker thread, which hands an
 * image to the sink and then decodes the next in advance. The folder needs no lock: the
 * constructor uses it before the thread starts, and afterwards the worker alone does.
 */
#include "virtualcamera.h"

#include "vqbase/dvbdefine.h"

VirtualCamera::VirtualCamera(const QString& folder, ImageSink sink)
    : m_folder(folder)
    , m_sink(std::move(sink))
{
    // Done before the thread starts, so that describe() knows the size from the beginning if the
    // image is readable.
    readAhead();
    m_thread = std::thread(&VirtualCamera::run, this);
}

VirtualCamera::~VirtualCamera()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void VirtualCamera::trigger()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_pendingTriggers;
    }
    m_wake.notify_one();
}

void VirtualCamera::describe(CameraOption& option) const
{
    const std::lock_guard lock(m_mutex);
    if (m_latestImage.isNull())
        return;
    option.width = m_latestImage.width();
    option.height = m_latestImage.height();
    option.format = m_latestImage.format() == QImage::Format_Grayscale8 ? PixelFormatGray8 : PixelFormatRgb32;
}

void VirtualCamera::run()
{
    while (waitForTrigger()) {
        m_sink(m_folder.take());
        readAhead();
    }
}

/// Returns false when the camera closes instead.
bool VirtualCamera::waitForTrigger()
{
    std::unique_lock lock(m_mutex);
    // Triggers that arrive during a decode are counted, so three of them still yield three images.
    // Closing goes first and drops the rest.
    m_wake.wait(lock, [this] { return m_closing || m_pendingTriggers > 0; });
    if (m_closing)
        return false;
    --m_pendingTriggers;
    return true;
}

void VirtualCamera::readAhead()
{
    // Decoded outside the lock, so that trigger() and describe() don't wait for it.
    const QImage& image = m_folder.readAhead();
    const std::lock_guard lock(m_mutex);
    if (!image.isNull())
        m_latestImage = image;
}
