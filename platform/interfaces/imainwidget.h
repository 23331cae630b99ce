#pragma once

#include <QObject>

/// The application as its host sees it. The host gets it from MainWidget_Create of the library "dvmain", once
/// its QApplication exists, and hands it to MainWidget_Delete after its event loop has ended.
class IMainWidget : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void showMainWindow() = 0;
};
