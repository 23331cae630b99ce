#include "framereader.h"

#include <cstddef>

namespace {

/// The reserved bytes and the command.
constexpr int kHeadSize = offsetof(SComFrame, cmd) + 1;
/// A PLC that fills its reserved bytes and never pauses can be followed by its commands alone, after so many.
constexpr int kLongestWalk = 8;
/// What walk() returns when more bytes must show whether the frames are whole.
constexpr int kUndecided = -1;

/// Whether the frame at the address holds, where its command belongs, one that the PLC sends.
bool holdsCommand(const char* frame)
{
    const auto command = static_cast<quint8>(frame[offsetof(SComFrame, cmd)]);
    return command == PlcHeartbeat || command == PlcTrigger || command == PlcClose;
}

/// Whether the kHeadSize bytes at the address begin a frame as the PLC sends it.
bool beginsFrame(const char* bytes)
{
    for (int at = 0; at < kHeadSize - 1; ++at) {
        if (bytes[at] != 0)
            return false;
    }
    return holdsCommand(bytes);
}

/// Whether another frame begins inside the frame at the address, of whose bytes so many can be read.
bool holdsBeginning(const char* frame, int readable)
{
    for (int at = 1; at < kFrameSize && at + kHeadSize <= readable; ++at) {
        if (beginsFrame(frame + at))
            return true;
    }
    return false;
}

} // namespace

QVector<SComFrame> FrameReader::read(const QByteArray& bytes)
{
    m_pending += bytes;
    return takeFrames(false);
}

QVector<SComFrame> FrameReader::pause()
{
    const QVector<SComFrame> frames = takeFrames(true);
    restart();
    return frames;
}

void FrameReader::restart()
{
    m_pending.clear();
    m_isInStep = true;
}

QVector<SComFrame> FrameReader::takeFrames(bool isAtPause)
{
    QVector<SComFrame> frames;
    while (m_isInStep || findStep()) {
        const int count = walk(isAtPause);
        if (count == kUndecided)
            break;
        if (count == 0) {
            m_isInStep = false;
            m_pending.remove(0, 1);
            continue;
        }
        for (int at = 0; at < count * kFrameSize; at += kFrameSize)
            frames += frameFromBytes(m_pending.constData() + at);
        m_pending.remove(0, count * kFrameSize);
    }
    return frames;
}

/// The number of frames from the start of the pending bytes that are known to be whole, 0 when the walk went
/// wrong, or kUndecided.
int FrameReader::walk(bool isAtPause) const
{
    const char* bytes = m_pending.constData();
    const int size = m_pending.size();
    int end = kFrameSize;
    for (; end <= size; end += kFrameSize) {
        const char* frame = bytes + end - kFrameSize;
        if (!holdsCommand(frame) || holdsBeginning(frame, size - (end - kFrameSize)))
            return 0;
        const int count = end / kFrameSize;
        // A camera must fire at once. A trigger that begins as a frame does is one that the PLC sent, and a
        // byte lost from its words or added to them leaves its first word naming the same station or none.
        const bool isTrigger =
            count == 1 && frame[offsetof(SComFrame, cmd)] == PlcTrigger && beginsFrame(frame);
        if ((end == size && isAtPause) || count == kLongestWalk || isTrigger)
            return count;
        if (size - end < kHeadSize)
            break;
        if (beginsFrame(bytes + end))
            return count;
    }
    return isAtPause ? 0 : kUndecided;
}

/// Drops the bytes before the next beginning of a frame, and returns whether there is one.
bool FrameReader::findStep()
{
    for (int at = 0; at + kHeadSize <= m_pending.size(); ++at) {
        if (beginsFrame(m_pending.constData() + at)) {
            m_pending.remove(0, at);
            m_isInStep = true;
            return true;
        }
    }
    m_pending.remove(0, qMax(0, m_pending.size() - (kHeadSize - 1)));
    return false;
}
