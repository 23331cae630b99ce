#pragma once

// Values as the PLC gets them from a result frame. Every program of the station shows a result through
// these texts, so that what an operator reads is what the PLC got.

#include <QString>

/// A value as a result frame carries it, in two words.
struct FixedPoint
{
    int whole;
    int thousandths; ///< negative for a negative value
};

/// The value cut to whole thousandths; its whole part must fit an int.
FixedPoint toFixedPoint(double value);

/// A negative angle turned once.
double wrappedOnce(double angle);

/// A value that fits a frame, as the PLC gets it, with three decimals.
QString transmittedText(double value);
/// An angle that fits a frame, as the PLC gets it: a negative one turned once; with three decimals.
QString transmittedAngleText(double angle);
