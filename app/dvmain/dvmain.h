#pragma once

#include "interfaces/imainwidget.h"
#include "mainwindow/cmainwin.h"

/// The application behind IMainWidget: the main window, which lives exactly as long as this object.
class dvMain : public IMainWidget
{
    Q_OBJECT

public:
    void showMainWindow() override;

private:
    CMainWin m_window;
};

extern "C" {
/// Starts the whole application, on the GUI thread. Does not return when the start-up fails.
Q_DECL_EXPORT IMainWidget* MainWidget_Create();
/// Stops and frees everything; null is ignored.
Q_DECL_EXPORT void MainWidget_Delete(IMainWidget* mainWidget);
}
