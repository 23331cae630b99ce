#pragma once

#include <QString>

#include <optional>

class QLineEdit;
class QSpinBox;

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

/// Takes the text typed into the box, as the box does when it loses focus; until then its value may still be
/// the one before the typing. A text that gives no value in the box's range, an empty one included, is
/// refused as readNumberField() refuses, and the value stays as it was.
bool takeSpinBoxText(QSpinBox* box, const QString& caption);
