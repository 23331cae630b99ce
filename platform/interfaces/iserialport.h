#pragma once

#include "scomframe.h"

#include <QObject>

/// An object, and a function that calls a member function on it with a received frame.
struct SerialFrameDelegate
{
    void* object = nullptr;
    void (*function)(void* object, const SComFrame* frame) = nullptr;

    void operator()(const SComFrame* frame) const
    {
        if (function)
            function(object, frame);
    }
};

/// The serial-port module "LinePortKitd", as its factory SerialPortCreate returns it: the link to the PLC.
class ISerialPort : public QObject
{
public:
    using QObject::QObject;

    /// Returns whether the port is open now.
    virtual bool open(const QString& port, const QString& baudRate) = 0;
    /// The receiver is not called after this has returned.
    virtual void close() = 0;
    /// The frame need only be valid during the call.
    virtual bool send(const SComFrame* frame) = 0;

    /// Call it before open(), as in setReceiver<&Window::onFrame>(window). The member function may run on a
    /// thread of the module, and its frame is valid only during the call. Always returns true.
    template <auto MemberFunction, class Receiver>
    bool setReceiver(Receiver* receiver)
    {
        m_receiver = {receiver, [](void* object, const SComFrame* frame) {
                          (static_cast<Receiver*>(object)->*MemberFunction)(frame);
                      }};
        return true;
    }

protected:
    SerialFrameDelegate m_receiver;
};
