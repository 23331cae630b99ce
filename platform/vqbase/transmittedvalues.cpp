/*
 * Splits a number into a whole part and thousandths, both cut toward zero, and builds the display
 * texts from that same split.
 */
#include "transmittedvalues.h"

namespace {

constexpr double kFullTurn = 360;
constexpr double kThousand = 1000;
constexpr int kDecimals = 3;

} // namespace

// The PLC reads truncated thousandths; rounding here would move every taught position.
FixedPoint toFixedPoint(double value)
{
    const int whole = static_cast<int>(value);
    // Both parts carry the sign: -1.5 gives -1 and -500, which add up to the value again.
    return {whole, static_cast<int>((value - whole) * kThousand)};
}

double wrappedOnce(double angle)
{
    // One turn only: -90 becomes 270, but -400 becomes -40, and 400 stays.
    return angle < 0 ? angle + kFullTurn : angle;
}

QString transmittedText(double value)
{
    const FixedPoint fixed = toFixedPoint(value);
    return QString::number(fixed.whole + fixed.thousandths / kThousand, 'f', kDecimals);
}

QString transmittedAngleText(double angle)
{
    return transmittedText(wrappedOnce(angle));
}
