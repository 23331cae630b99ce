#pragma once

#include "interfaces/scomframe.h"

#include <QString>

#include <chrono>
#include <optional>

struct ReceivedFrame
{
    SComFrame frame;
    std::chrono::steady_clock::time_point time; ///< when its last byte was read
};

/// The PLC's end of a serial line, made of a pseudo-terminal. It has no thread and needs no event loop: the
/// line is read only during receive(). Stations may come and go at the other end.
class PlcLine
{
public:
    /// Plugs the line in. With a path, the port is a symbolic link there, whose name outlasts an unplugging.
    explicit PlcLine(const QString& linkPath = {});
    ~PlcLine();
    Q_DISABLE_COPY_MOVE(PlcLine)

    /// Makes a new pseudo-terminal; warns and returns false when that fails.
    bool plugIn();
    /// The port vanishes, as when an adapter is pulled.
    void unplug();
    bool isPluggedIn() const { return m_master >= 0; }
    /// What the station opens.
    QString portName() const { return m_linkPath.isEmpty() ? m_device : m_linkPath; }

    /// These never wait, and return whether the line took everything.
    bool send(const SComFrame& frame);
    bool sendBytes(const QByteArray& bytes);

    /// The station's next frame, heartbeats included. Nothing when none is complete in time.
    std::optional<ReceivedFrame> receive(std::chrono::milliseconds timeout);
    /// Like receive(), but passes over heartbeats.
    std::optional<ReceivedFrame> receiveAnswer(std::chrono::milliseconds timeout);

private:
    bool openPseudoTerminal();
    std::optional<ReceivedFrame> receiveUntil(std::chrono::steady_clock::time_point deadline);

    const QString m_linkPath;
    QString m_device;
    int m_master = -1;
    int m_slave = -1; ///< held open, or the line would hang up whenever no station has it
    QByteArray m_incomplete;
};
