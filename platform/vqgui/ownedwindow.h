#pragma once

#include "vqgui/dialogs.h"

#include <QPointer>

/// Holds a window that is shown as the dialog of a widget with a lifetime of its own.
/// Whichever of the two ends first takes the window with it.
template <class Window>
class OwnedWindow
{
public:
    OwnedWindow() = default;
    ~OwnedWindow() { delete m_window; }

    /// The window, which is built from the arguments when there is none.
    template <class... Arguments>
    Window& obtain(Arguments&... arguments)
    {
        if (!m_window)
            m_window = new Window(arguments...);
        return *m_window;
    }

    /// Shows the obtained window, or brings it to the front when it is open.
    void present(QWidget* parent, Modality modality)
    {
        if (!m_window->isVisible() || m_window->parentWidget() != parent)
            presentDialog(*m_window, parent, modality, kAppIcon);
        m_window->raise();
        m_window->activateWindow();
    }

private:
    Q_DISABLE_COPY_MOVE(OwnedWindow)

    QPointer<Window> m_window;
};
