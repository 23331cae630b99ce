/*
 * Runs a FrameLink on a thread of its own and reaches it through that thread's event loop. Opening
 * and closing wait for the link to finish. Sending only queues a copy of the frame.
 */
#include "serialport.h"

#include "framelink.h"

namespace {

/// How long a frame may wait for the line. A position that is older must not reach a robot.
constexpr std::chrono::milliseconds kLongestWait(500);

} // namespace

SerialPort::~SerialPort()
{
    SerialPort::close();
}

bool SerialPort::open(const QString& port, const QString& baudRate)
{
    close();
    if (baudRate.toInt() <= 0) {
        qWarning("Serial port %s: \"%s\" is no baud rate", qUtf8Printable(port), qUtf8Printable(baudRate));
        return false;
    }
    m_thread.start();
    if (!m_thread.isRunning())
        return false;
    m_link = new FrameLink(port, baudRate.toInt(), m_receiver);
    m_link->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_link, &QObject::deleteLater);

    bool opened = false;
    QMetaObject::invokeMethod(m_link, &FrameLink::open, Qt::BlockingQueuedConnection, &opened);
    // After a false from here the link stays and keeps trying, so send() may work later.
    return opened;
}

void SerialPort::close()
{
    if (!m_link)
        return;
    // Waits for the link's thread, so a call from the receiver, which runs there, would never
    // return.
    QMetaObject::invokeMethod(m_link, &FrameLink::close, Qt::BlockingQueuedConnection);
    m_link = nullptr;
    m_thread.quit();
    m_thread.wait();
}

bool SerialPort::send(const SComFrame* frame)
{
    if (!frame || !m_link || !m_link->isOpen())
        return false;
    // True means queued, not written; the deadline already runs while the call waits for the
    // link's thread.
    return QMetaObject::invokeMethod(m_link,
                                     [link = m_link, copy = *frame, deadline = QDeadlineTimer(kLongestWait)] {
                                         link->write(copy, deadline);
                                     });
}

extern "C" Q_DECL_EXPORT ISerialPort* SerialPortCreate()
{
    return new (std::nothrow) SerialPort;
}
