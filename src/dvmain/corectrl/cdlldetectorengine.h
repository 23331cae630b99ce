#pragma once

#include "interfaces/idetectorengine.h"
#include "loader/dllloader.h"

#include <memory>

/// Owns the detection-engine module and its initialised interface object.
class CDllDetectorEngine
{
public:
    CDllDetectorEngine();

    /// Null when the module could not be loaded.
    IDetectorEngine* getInterface() const { return m_interface.get(); }

private:
    CDllLoaderM m_loader; // first, so that the module's code outlives its object
    std::unique_ptr<IDetectorEngine> m_interface;
};
