/*
 * Compares two counters, one for triggers and one for results; their difference is the number of
 * unanswered triggers. Once started, a timer examines that difference regularly and reports a
 * trigger that is still open. filterTrig() looks only at the time between triggers, and touches
 * the counters only when it gives up on a burst.
 */
#include "trigdetector.h"

#include "settings/dvsysconfig.h"

#include <utility>

namespace {

constexpr int kCheckIntervalMs = 4000;
constexpr int kMaxLead = 1;
constexpr int kBurstGapMs = 350;

} // namespace

CTrigDetector::CTrigDetector(QObject* parent)
    : QObject(parent)
{
    connect(&m_checkTimer, &QTimer::timeout, this, &CTrigDetector::onChecker);
}

bool CTrigDetector::start()
{
    m_checkTimer.start(kCheckIntervalMs);
    return true;
}

bool CTrigDetector::stop()
{
    m_checkTimer.stop();
    return true;
}

bool CTrigDetector::correct()
{
    qDebug("correct trig and rev");
    m_receivedCount = m_trigCount;
    m_failedChecks = 0;
    return true;
}

bool CTrigDetector::isInStep() const
{
    return unanswered() == 0 || unanswered() == 1;
}

bool CTrigDetector::isWaitForTrig() const
{
    if (unanswered() != 0) {
        qWarning("trig failed, trig count:%d; rev count:%d", m_trigCount, m_receivedCount);
        return false;
    }
    qDebug("trig successful, trig count:%d", m_trigCount);
    return true;
}

bool CTrigDetector::filterTrig(qint64 msecsSinceEpoch)
{
    // Each call becomes the new reference, whether it passes or not. Triggers at 0, 300 and 600 ms
    // thus have gaps of 300 ms, and the third still belongs to the burst.
    const auto gapMs = static_cast<qint32>(msecsSinceEpoch - std::exchange(m_lastTriggerMs, msecsSinceEpoch));
    if (gapMs < 0) // the clock was set back
        return true;
    if (gapMs >= kBurstGapMs) {
        m_burstCount = 0;
        return true;
    }
    if (m_burstCount++ <= dvSysConfig::instance()->TrigDetector_FilterTime)
        return false;

    qWarning("correct");
    m_burstCount = 0;
    correct();
    return true;
}

void CTrigDetector::onChecker()
{
    if (unanswered() < 0) {
        qDebug("trig < rece");
        m_receivedCount = m_trigCount;
        qDebug("m_nReceiveCount = m_nTrigCoun");
    } else if (unanswered() > 0) {
        // The counters stay as they are, so the same open trigger is reported again at the next
        // check, with 2, then 3, until a result or correct() clears the number.
        emit sgErrorTrig(++m_failedChecks);
    } else {
        m_failedChecks = 0;
    }
}

void CTrigDetector::addTrigCount(int /*count*/)
{
    // With 5 triggers and 4 results the lead is 1 already, and a sixth trigger is not counted.
    if (unanswered() < kMaxLead)
        ++m_trigCount;
    else
        qWarning("add trig count error, trig:%d, rev:%d", m_trigCount, m_receivedCount);
}

void CTrigDetector::addRevCount(int /*count*/)
{
    ++m_receivedCount;
    m_failedChecks = 0;
    if (unanswered() < 0)
        qWarning("addRevCount, rev bigger than trig");
    qDebug("rev result, count =  %d", m_receivedCount);
}
