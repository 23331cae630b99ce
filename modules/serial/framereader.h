#pragma once

#include "interfaces/scomframe.h"

#include <QByteArray>
#include <QVector>

/// Cuts the bytes that come from the PLC into its frames, which carry no mark of where they begin.
///
/// A frame is taken only when its command is one that the PLC sends. Any other shows that a byte was added to
/// or lost from the line; the reader then moves on byte by byte until two frames in a row line up again. The
/// first of those only shows where frames begin, and is dropped: it may be made of noise.
class FrameReader
{
public:
    /// The frames that these bytes complete, in their order.
    QVector<SComFrame> read(const QByteArray& bytes);
    /// Drops the bytes that are not yet a frame; the next byte begins one.
    void restart();
    bool hasPendingBytes() const { return !m_pending.isEmpty(); }

private:
    QByteArray m_pending;
    bool m_isInStep = true;
};
