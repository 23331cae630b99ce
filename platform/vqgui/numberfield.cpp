/*
 * Turns what an operator typed into a number, or refuses it with a notice and leads back to the
 * field. Reading a line edit goes from trimming through parsing to the rule, and the first step
 * that fails ends it. Spin boxes share the refusal but check the range by their own settings.
 */
#include "numberfield.h"

#include "dialogs.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>

#include <cmath>
#include <type_traits>

namespace {

template <class Number>
std::optional<Number> parse(const QString& text)
{
    bool ok = false;
    Number number{};
    if constexpr (std::is_integral_v<Number>)
        number = text.toInt(&ok);
    else
        number = text.toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

/// The caption less a closing colon.
QString fieldName(QString caption)
{
    // Takes off ASCII and full-width colons along with blanks around them, at the end only.
    return caption.remove(QRegularExpression("[:：\\s]+$"));
}

// The notice is modal, so the focus moves only after it is closed. The selected text is then
// replaced by the next typing.
template <class Field>
std::nullopt_t refuse(Field* field, const QString& complaint)
{
    showNotice(field->window(), QMessageBox::Warning, complaint);
    field->setFocus();
    field->selectAll();
    return std::nullopt;
}

} // namespace

template <class Number>
std::optional<Number> readNumberField(QLineEdit* field, const QString& caption, NumberRule rule)
{
    const QString text = field->text().trimmed();
    // Under the other rules an empty text goes on to parse(), which fails on it.
    if (text.isEmpty() && rule == NumberRule::EmptyIsZero)
        return Number{};

    const auto number = parse<Number>(text);
    if (!number) {
        const QString complaint = std::is_integral_v<Number> ? QObject::tr("“%1”不是有效的整数,未保存。")
                                                             : QObject::tr("“%1”不是有效的数字,未保存。");
        return refuse(field, complaint.arg(fieldName(caption)));
    }
    if (rule == NumberRule::NonZero && *number == 0)
        return refuse(field, QObject::tr("“%1”不能为0,未保存。").arg(fieldName(caption)));
    if (rule == NumberRule::Positive && *number <= 0)
        return refuse(field, QObject::tr("“%1”必须大于0,未保存。").arg(fieldName(caption)));
    return number;
}

// The template's body is visible only here, so a further number type needs its own line.
template std::optional<int> readNumberField(QLineEdit*, const QString&, NumberRule);
template std::optional<double> readNumberField(QLineEdit*, const QString&, NumberRule);

bool takeSpinBoxText(QSpinBox* box, const QString& caption)
{
    // Checked before interpretText(), which would settle an unusable text on some permitted value
    // instead of refusing it.
    if (!box->hasAcceptableInput()) {
        refuse(box, QObject::tr("“%1”须在%2到%3之间,未保存。")
                        .arg(fieldName(caption))
                        .arg(box->minimum())
                        .arg(box->maximum()));
        return false;
    }
    box->interpretText();
    return true;
}
