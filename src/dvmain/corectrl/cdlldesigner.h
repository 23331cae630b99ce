#pragma once

#include "interfaces/idesigner.h"
#include "loader/dllloader.h"

#include <QObject>

/// Owns the designer module. Its interface object belongs to the caller, who deletes it before this wrapper.
class CDllDesigner : public QObject
{
    Q_OBJECT

public:
    CDllDesigner();

    /// Null when the module could not be loaded.
    IDesigner* getInterface() const { return m_interface; }
    /// Hands an IDetectorEngine to the designer; false for a null one.
    bool setEngine(void* engine);
    virtual void closeWindow();

signals:
    void sgCloseWindow();

private:
    CDllLoaderM m_loader;
    IDesigner* m_interface;
};
