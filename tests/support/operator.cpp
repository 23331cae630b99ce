/*
 * Imitates a user's input on widgets looked up by object name. Clicking and typing first go
 * through activate(), because a widget has the keyboard focus only in the active window. A missing
 * widget, or a window that does not become active, ends the run through qFatal().
 */
#include "operator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

QString textOf(const QWidget& window, const QString& name)
{
    // Read as a property, so labels, buttons and line edits work alike; a widget without a "text"
    // property gives an empty string.
    return child<QWidget>(window, name).property("text").toString();
}

void activate(const QWidget& widget)
{
    QWidget* const window = widget.window();
    if (QApplication::activeWindow() == window)
        return;
    window->activateWindow();
    // A window system that still holds a window shown again as the active one does not say so again.
    if (QGuiApplication::focusWindow() == window->windowHandle())
        QApplication::setActiveWindow(window);
    // Events are processed during the wait, so other timers and queued calls can run here.
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        qFatal("Window %s does not become active", qUtf8Printable(window->objectName()));
}

void click(const QWidget& window, const QString& name)
{
    auto& button = child<QAbstractButton>(window, name);
    activate(button);
    // A check box ignores clicks to the right of its caption.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(10, button.height() / 2));
}

void type(const QWidget& window, const QString& name, const QString& text)
{
    auto& field = child<QWidget>(window, name);
    activate(field);
    field.setFocus(Qt::MouseFocusReason);
    // Deleting the selection, rather than typing over it, empties the field even when the new text
    // is empty.
    QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClicks(&field, text);
}

void minimiseAndRestore(QWidget& window)
{
    QHideEvent hide;
    QShowEvent show;
    for (QEvent* event : std::initializer_list<QEvent*>{&hide, &show}) {
        // The spontaneous flag tells these events from those of hide() and show(). They go through
        // notify() because sendEvent() would clear the flag.
        QSpontaneKeyEvent::setSpontaneous(event);
        qApp->notify(&window, event);
    }
}

ForeignLanguage::ForeignLanguage()
{
    QCoreApplication::installTranslator(this);
    // Installing a translator only posts the change to the windows; delivering it here lets them
    // retranslate before the constructor returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

QString ForeignLanguage::translate(const char*, const char* source, const char*, int) const
{
    return QString("en:") + source;
}
