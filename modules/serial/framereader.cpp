#include "framereader.h"

#include <cstddef>

namespace {

/// Whether the kFrameSize bytes at the address hold a command that the PLC sends.
bool isPlcFrame(const char* bytes)
{
    const auto command = static_cast<quint8>(bytes[offsetof(SComFrame, cmd)]);
    return command == PlcHeartbeat || command == PlcTrigger || command == PlcClose;
}

} // namespace

QVector<SComFrame> FrameReader::read(const QByteArray& bytes)
{
    m_pending += bytes;
    QVector<SComFrame> frames;
    int start = 0;
    while (m_pending.size() - start >= (m_isInStep ? kFrameSize : 2 * kFrameSize)) {
        const char* next = m_pending.constData() + start;
        if (m_isInStep && isPlcFrame(next)) {
            frames += frameFromBytes(next);
            start += kFrameSize;
        } else if (!m_isInStep && isPlcFrame(next) && isPlcFrame(next + kFrameSize)) {
            m_isInStep = true;
            start += kFrameSize;
        } else {
            m_isInStep = false;
            ++start;
        }
    }
    m_pending.remove(0, start);
    return frames;
}

void FrameReader::restart()
{
    m_pending.clear();
    m_isInStep = true;
}
