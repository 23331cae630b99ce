#include "numberfield.h"

#include "dialogs.h"

#include <QLineEdit>
#include <QRegularExpression>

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

std::nullopt_t refuse(QLineEdit* field, QString caption, const QString& complaint)
{
    caption.remove(QRegularExpression("[:：\\s]+$"));
    showNotice(field->window(), QMessageBox::Warning, complaint.arg(caption));
    field->setFocus();
    field->selectAll();
    return std::nullopt;
}

} // namespace

template <class Number>
std::optional<Number> readNumberField(QLineEdit* field, const QString& caption, NumberRule rule)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty() && rule == NumberRule::EmptyIsZero)
        return Number{};

    const auto number = parse<Number>(text);
    if (!number) {
        return refuse(field, caption,
                      std::is_integral_v<Number> ? QObject::tr("“%1”不是有效的整数,未保存。")
                                                 : QObject::tr("“%1”不是有效的数字,未保存。"));
    }
    if (rule == NumberRule::NonZero && *number == 0)
        return refuse(field, caption, QObject::tr("“%1”不能为0,未保存。"));
    if (rule == NumberRule::Positive && *number <= 0)
        return refuse(field, caption, QObject::tr("“%1”必须大于0,未保存。"));
    return number;
}

template std::optional<int> readNumberField(QLineEdit*, const QString&, NumberRule);
template std::optional<double> readNumberField(QLineEdit*, const QString&, NumberRule);
