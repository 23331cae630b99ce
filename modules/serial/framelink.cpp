#include "framelink.h"

#include <QFileInfo>

#include <utility>

#ifdef Q_OS_LINUX
#include <sys/ioctl.h>
#endif

using namespace std::chrono_literals;

namespace {

constexpr auto kRetryInterval = 1s;
/// A PLC leaves a pause between its writes, and a USB serial adapter hands a frame over in pieces up to 16 ms
/// apart. So a longer silence ends a frame, and one as short as this still shows the pause of a PLC that
/// writes every 25 ms.
constexpr auto kPause = 20ms;
constexpr int kLastWriteMs = 50;

/// The port's lock file is named after this, so all links to one device must give the same text.
QString deviceOf(const QString& portName)
{
    const QString target = portName.contains('/') ? QFileInfo(portName).canonicalFilePath() : QString();
    return target.isEmpty() ? portName : target;
}

/// A pseudo-terminal stays in exclusive mode after its user was killed, and would then refuse the restarted
/// station. The lock file still keeps a second station out.
void leaveExclusiveModeOfPseudoTerminal([[maybe_unused]] const QSerialPort& port)
{
#ifdef Q_OS_LINUX
    if (port.portName().startsWith("pts/"))
        ::ioctl(port.handle(), TIOCNXCL);
#endif
}

} // namespace

FrameLink::FrameLink(const QString& portName, int baudRate, SerialFrameDelegate receiver)
    : m_portName(portName)
    , m_receiver(receiver)
{
    m_port.setBaudRate(baudRate);
    connect(&m_port, &QSerialPort::readyRead, this, &FrameLink::readFrames);
    connect(&m_port, &QSerialPort::bytesWritten, this, &FrameLink::writeNextFrame);
    // Queued, because the port cannot be closed in the middle of its own read or write.
    connect(&m_port, &QSerialPort::errorOccurred, this, &FrameLink::onError, Qt::QueuedConnection);

    m_retryTimer.setInterval(kRetryInterval);
    connect(&m_retryTimer, &QTimer::timeout, this, &FrameLink::open);

    m_silenceTimer.setInterval(kPause);
    m_silenceTimer.setSingleShot(true);
    m_silenceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_silenceTimer, &QTimer::timeout, this, &FrameLink::onSilence);
}

bool FrameLink::open()
{
    m_port.setPortName(deviceOf(m_portName));
    if (!m_port.open(QIODevice::ReadWrite)) {
        retryLater(m_port.errorString());
        return false;
    }
    leaveExclusiveModeOfPseudoTerminal(m_port);
    // The part that an earlier trigger was meant for has moved on.
    m_port.clear(QSerialPort::Input);
    m_reader.restart();
    m_isOpen = true;
    if (m_retryTimer.isActive())
        qInfo("Serial port %s is open again", qUtf8Printable(m_portName));
    m_retryTimer.stop();
    return true;
}

void FrameLink::close()
{
    m_retryTimer.stop();
    writeNextFrame();
    while (m_port.bytesToWrite() > 0 && m_port.waitForBytesWritten(kLastWriteMs))
        writeNextFrame();
    releasePort();
}

void FrameLink::write(const SComFrame& frame, QDeadlineTimer deadline)
{
    if (!m_port.isOpen())
        return;
    m_waiting.enqueue({frame, deadline});
    writeNextFrame();
}

/// QSerialPort would keep any number of frames for any time, so it is given one after the other.
void FrameLink::writeNextFrame()
{
    dropLateFrames();
    if (m_waiting.isEmpty())
        m_isStalled = m_isStalled && m_port.bytesToWrite() > 0;
    else if (m_port.bytesToWrite() == 0)
        m_port.write(frameToBytes(m_waiting.dequeue().frame));
}

void FrameLink::dropLateFrames()
{
    while (!m_waiting.isEmpty() && m_waiting.head().deadline.hasExpired()) {
        m_waiting.dequeue();
        if (!std::exchange(m_isStalled, true))
            qWarning("Serial port %s takes no data; late frames are dropped", qUtf8Printable(m_portName));
    }
}

void FrameLink::readFrames()
{
    deliver(m_reader.read(m_port.readAll()));
    if (m_reader.hasPendingBytes())
        m_silenceTimer.start();
    else
        m_silenceTimer.stop();
}

void FrameLink::onSilence()
{
    // While this thread was held up, bytes may have come: then the line was not silent, and they are read.
    if (!m_port.waitForReadyRead(0))
        deliver(m_reader.pause());
}

void FrameLink::deliver(const QVector<SComFrame>& frames) const
{
    for (const SComFrame& frame : frames)
        m_receiver(&frame);
}

void FrameLink::onError(QSerialPort::SerialPortError error)
{
    const bool isLost = error == QSerialPort::ReadError || error == QSerialPort::WriteError
                        || error == QSerialPort::ResourceError;
    if (!isLost || !m_port.isOpen())
        return;
    releasePort();
    retryLater("the connection was lost");
}

void FrameLink::releasePort()
{
    m_isOpen = false;
    m_waiting.clear();
    m_silenceTimer.stop();
    if (!m_port.isOpen())
        return;
    // A driver would otherwise hold up the closing until its device has taken the rest.
    if (m_port.bytesToWrite() > 0)
        m_port.clear(QSerialPort::Output);
    m_port.close();
}

void FrameLink::retryLater(const QString& reason)
{
    if (m_retryTimer.isActive())
        return;
    qWarning("Serial port %s is not available, and is tried again every second: %s",
             qUtf8Printable(m_portName), qUtf8Printable(reason));
    m_retryTimer.start();
}
