/*
 * Creates, shows and deletes the object that holds the main window.
 */
#include "dvmain.h"

void dvMain::showMainWindow()
{
    m_window.showMaximized();
}

IMainWidget* MainWidget_Create()
{
    return new dvMain;
}

void MainWidget_Delete(IMainWidget* mainWidget)
{
    delete mainWidget;
}
