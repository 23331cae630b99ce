#pragma once

#include <QString>

#include <optional>

class QLineEdit;

/// What a field must hold besides a finite number.
enum class NumberRule {
    Any,
    EmptyIsZero, ///< an empty field counts as 0
    NonZero,
    Positive,
};

/// Reads the field as an int or a double. A text that breaks the rule gives nothing: the operator is
/// shown a box that names the field by its caption (less a closing colon), and the field gets the focus.
template <class Number>
std::optional<Number> readNumberField(QLineEdit* field, const QString& caption, NumberRule rule);
