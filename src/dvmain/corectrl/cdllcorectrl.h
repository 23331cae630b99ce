#pragma once

#include "interfaces/icorectrl.h"
#include "loader/dllloader.h"

#include <memory>

/// Owns the camera-control module and its initialised interface object.
class CDllCoreCtrl
{
public:
    explicit CDllCoreCtrl(const QStringList& folders);
    ~CDllCoreCtrl();

    /// Null when the module could not be loaded.
    ICoreCtrl* getInterface() const { return m_interface.get(); }

private:
    CDllLoaderM m_loader; // first, so that the module's code outlives its object
    std::unique_ptr<ICoreCtrl> m_interface;
};
