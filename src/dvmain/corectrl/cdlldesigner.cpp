/*
 * Loads the dvdesigner module, passes a detector engine on to its interface object and turns a
 * close request into a signal.
 */
#include "cdlldesigner.h"

CDllDesigner::CDllDesigner()
    : m_loader("dvdesigner", "Lib_Designer_Init", "Lib_Designer_Free", {})
    , m_interface(static_cast<IDesigner*>(m_loader.ModuleInit(nullptr)))
{
    if (!m_interface)
        qDebug("failed to get instance from dvdesigner");
}

bool CDllDesigner::setEngine(void* engine)
{
    if (!engine)
        return false;
    if (m_interface)
        m_interface->setEngine(static_cast<IDetectorEngine*>(engine));
    // Also reached without an interface object; the engine then goes nowhere.
    return true;
}

void CDllDesigner::closeWindow()
{
    emit sgCloseWindow();
}
