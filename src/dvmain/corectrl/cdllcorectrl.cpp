/*
 * Loads the dvCoreCtrl module, takes the interface object that its init call returns, and encloses
 * that object's life between initialize and uninitialize.
 */
#include "cdllcorectrl.h"

CDllCoreCtrl::CDllCoreCtrl(const QStringList& folders)
    : m_loader("dvCoreCtrl", "Lib_CoreCtrl_Init", "Lib_CoreCtrl_Free", folders)
    , m_interface(static_cast<ICoreCtrl*>(m_loader.ModuleInit(nullptr)))
{
    if (m_interface)
        m_interface->initialize();
    else
        qDebug("failed to get instance from vqCoreCtrl.dll");
}

CDllCoreCtrl::~CDllCoreCtrl()
{
    if (m_interface)
        m_interface->uninitialize();
}
