/*
 * Forwards each timeout of a repeating timer as sgTrig(); starting and stopping always report
 * success.
 */
#include "autotrigger.h"

AutoTrigger::AutoTrigger()
{
    connect(&m_timer, &QTimer::timeout, this, &AutoTrigger::sgTrig);
}

bool AutoTrigger::start(int intervalMs)
{
    m_timer.start(intervalMs);
    return true;
}

bool AutoTrigger::stop()
{
    m_timer.stop();
    return true;
}
