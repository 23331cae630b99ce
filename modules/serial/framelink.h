#pragma once

#include "framereader.h"
#include "interfaces/iserialport.h"

#include <QDeadlineTimer>
#include <QQueue>
#include <QSerialPort>
#include <QTimer>

#include <atomic>

/// Carries whole frames over one serial port (8N1, no flow control), and opens the port again whenever it is
/// absent. Only isOpen() may be called from another thread than the object's.
class FrameLink : public QObject
{
    Q_OBJECT

public:
    FrameLink(const QString& portName, int baudRate, SerialFrameDelegate receiver);

    /// Returns whether the port is open now; if not, it is tried again every second.
    bool open();
    /// Hands the line what it will still take, and closes the port for good.
    void close();
    bool isOpen() const { return m_isOpen; }

    /// The frame is dropped when the port is absent, or when the line has not taken it by the deadline.
    void write(const SComFrame& frame, QDeadlineTimer deadline);

private:
    struct WaitingFrame
    {
        SComFrame frame;
        QDeadlineTimer deadline;
    };

    void writeNextFrame();
    void dropLateFrames();
    void readFrames();
    void onSilence();
    void deliver(const QVector<SComFrame>& frames) const;
    void onError(QSerialPort::SerialPortError error);
    void releasePort();
    void retryLater(const QString& reason);

    const QString m_portName;
    const SerialFrameDelegate m_receiver;
    QSerialPort m_port{this};
    QTimer m_retryTimer{this};
    QTimer m_silenceTimer{this};
    FrameReader m_reader;
    QQueue<WaitingFrame> m_waiting;
    bool m_isStalled = false;
    std::atomic_bool m_isOpen = false;
};
