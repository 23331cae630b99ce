/*
 * A repeating timer checks how long ago touch() was last called, so a silence shows at the first
 * check after 3000 ms, and the next touch() ends it at once.
 */
#include "workchecker.h"

namespace {

constexpr int kCheckIntervalMs = 300;
constexpr int kMaxSilenceMs = 3000;

} // namespace

WorkChecker::WorkChecker()
{
    connect(&m_timer, &QTimer::timeout, this, &WorkChecker::onChecker);
    touch();
    start();
}

void WorkChecker::touch()
{
    m_sinceTouch.start();
    m_working = true;
}

void WorkChecker::start()
{
    m_timer.start(kCheckIntervalMs);
}

void WorkChecker::stop()
{
    m_timer.stop();
}

void WorkChecker::onChecker()
{
    if (m_sinceTouch.hasExpired(kMaxSilenceMs))
        m_working = false;
}
