#pragma once

#include <QObject>
#include <QTimer>

/// Stands in for the PLC in test mode: emits sgTrig() at a fixed interval.
class AutoTrigger : public QObject
{
    Q_OBJECT

public:
    AutoTrigger();

    /// While running, starts over with the new interval.
    bool start(int intervalMs);
    bool stop();

signals:
    void sgTrig();

private:
    QTimer m_timer{this};
};
