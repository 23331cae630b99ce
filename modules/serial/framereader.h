#pragma once

#include "interfaces/scomframe.h"

#include <QByteArray>
#include <QVector>

/// Cuts the bytes that come from the PLC into its frames, which carry no mark of where they begin or end.
///
/// The reader is in step while it knows where the next frame begins: after a pause, which always ends a
/// frame, and after each frame it has taken. From there it walks frame by frame, as long as each holds a
/// command that the PLC sends where its command belongs. It takes the frames of a walk once it knows where
/// the last of them ends too: where the next frame begins, as only a frame does, with seven zero bytes (the
/// reserved ones, which the PLC sends as zeros) and a command; or at a pause. A walk that meets anything
/// else, or that has such a beginning inside one of its frames, shows that a byte was added or lost. The
/// reader then drops what it walked, leaves its step, and finds it again at the next beginning of a frame, or
/// at the next pause.
class FrameReader
{
public:
    /// The frames that these bytes show to be whole, in their order.
    QVector<SComFrame> read(const QByteArray& bytes);
    /// The line has been silent for longer than a frame may pause: this ends the last frame, and the next
    /// byte begins one. Returns the frames that end here.
    QVector<SComFrame> pause();
    /// Drops the bytes that are not yet taken; the next byte begins a frame.
    void restart();
    bool hasPendingBytes() const { return !m_pending.isEmpty(); }

private:
    QVector<SComFrame> takeFrames(bool isAtPause);
    int walk(bool isAtPause) const;
    bool findStep();

    QByteArray m_pending;
    bool m_isInStep = true;
};
