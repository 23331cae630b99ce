#pragma once

// What an operator does to a window, whose widgets are found by their object names.

#include <QTranslator>
#include <QWidget>

/// Ends the test run when there is none.
template <class Widget>
Widget& child(const QWidget& window, const QString& name = {})
{
    auto* found = window.findChild<Widget*>(name);
    if (!found)
        qFatal("No widget %s", qUtf8Printable(name));
    return *found;
}

QString textOf(const QWidget& window, const QString& name);
void click(const QWidget& window, const QString& name);
/// Replaces what the field holds.
void type(const QWidget& window, const QString& name, const QString& text);
/// Sends the events by which the window system takes a window off the screen and brings it back.
void minimiseAndRestore(QWidget& window);

/// While it lives, every translatable text gets the prefix "en:".
class ForeignLanguage : public QTranslator
{
public:
    ForeignLanguage();

    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override;
};
