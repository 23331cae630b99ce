#include "scomframe.h"

#include <QtEndian>

#include <cstring>

QByteArray frameToBytes(const SComFrame& frame)
{
    SComFrame onLine = frame;
    qToLittleEndian<quint16>(frame.data.data(), frame.data.size(), onLine.data.data());
    return {reinterpret_cast<const char*>(&onLine), kFrameSize};
}

SComFrame frameFromBytes(const char* bytes)
{
    SComFrame frame;
    std::memcpy(&frame, bytes, kFrameSize);
    qFromLittleEndian<quint16>(frame.data.data(), frame.data.size(), frame.data.data());
    return frame;
}
