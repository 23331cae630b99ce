#pragma once

// Whole numbers as the settings files hold them. A number that its member's type cannot hold reads as no
// number at all: cut to the type's width, a "keep for ever" of 3000000000 days would become a few days.

#include <QString>

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

/// The number that a decimal text with an optional sign gives, when Whole can hold it.
template <class Whole>
std::optional<Whole> wholeNumber(const QString& text)
{
    static_assert(std::is_integral_v<Whole> && std::is_signed_v<Whole>);
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<Whole>::min() || number > std::numeric_limits<Whole>::max())
        return std::nullopt;
    return static_cast<Whole>(number);
}

/// The number that a JSON number gives, when it has no fraction and Whole can hold it.
template <class Whole>
std::optional<Whole> wholeNumber(double number)
{
    static_assert(std::is_integral_v<Whole> && std::is_signed_v<Whole>);
    // The range is [-2^digits, 2^digits), whose ends a double holds exactly.
    const double end = std::ldexp(1.0, std::numeric_limits<Whole>::digits);
    if (!(number >= -end && number < end) || number != std::trunc(number))
        return std::nullopt;
    return static_cast<Whole>(number);
}
