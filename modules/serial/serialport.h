#pragma once

#include "interfaces/iserialport.h"

#include <QThread>

class FrameLink;

/// The serial-port module. It runs the link on a thread of its own, so that frames come and go while the
/// caller's thread is busy.
class SerialPort : public ISerialPort
{
    Q_OBJECT

public:
    ~SerialPort() override;

    /// The port is a device's name or a path. After a failure it is still tried every second, until close().
    bool open(const QString& port, const QString& baudRate) override;
    void close() override;
    /// Returns false, and drops the frame, while the port is not open.
    bool send(const SComFrame* frame) override;

private:
    QThread m_thread;
    FrameLink* m_link = nullptr; ///< lives on the thread, and is deleted when that ends
};
