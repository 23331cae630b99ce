/*
 * Loads the dvbengine module and initialises the interface object that it returns, or warns if
 * there is none.
 */
#include "cdlldetectorengine.h"

CDllDetectorEngine::CDllDetectorEngine()
    : m_loader("dvbengine", "Lib_Engine_Init", "Lib_Engine_Free", {})
    , m_interface(static_cast<IDetectorEngine*>(m_loader.ModuleInit(nullptr)))
{
    if (m_interface)
        m_interface->initialize();
    else
        qWarning("failed to get instance from dvbengine");
}
