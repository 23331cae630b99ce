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
/// Makes the widget's window the active one, as an operator's click on it would, and waits until it is.
void activate(const QWidget& widget);
/// Clicks the button in the active window, so that the click takes the focus as an operator's does.
void click(const QWidget& window, const QString& name);
/// Gives the field the focus in the active window, as a click on it would, and replaces what it holds.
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
