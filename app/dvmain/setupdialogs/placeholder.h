#pragma once

#include <QLayout>
#include <QWidget>

#include <memory>

/// Puts a new viewer in the place of a form's placeholder, which is deleted. The viewer becomes a child of
/// the placeholder's parent, so its holder must go before that parent does, as a member of the window will.
/// Gives null, and changes nothing, when the placeholder is null or stands in no layout of its parent.
template <class Viewer>
std::unique_ptr<Viewer> replacePlaceholderWidget(QWidget* placeholder)
{
    const QWidget* parent = placeholder ? placeholder->parentWidget() : nullptr;
    if (!parent || !parent->layout())
        return nullptr;

    auto viewer = std::make_unique<Viewer>(nullptr);
    const std::unique_ptr<QLayoutItem> vacated(parent->layout()->replaceWidget(placeholder, viewer.get()));
    if (!vacated)
        return nullptr;
    delete placeholder;
    return viewer;
}
