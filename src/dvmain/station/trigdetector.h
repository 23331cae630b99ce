#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

/// Counts a station's triggers and results, checks every four seconds that they agree, and filters bursts of
/// triggers. GUI thread only.
class CTrigDetector : public QObject
{
    Q_OBJECT

public:
    explicit CTrigDetector(QObject* parent = nullptr);

    bool start();
    bool stop();

    /// Takes every trigger as answered.
    bool correct();
    /// Whether at most the last trigger is unanswered.
    bool isInStep() const;
    /// Whether every trigger is answered.
    bool isWaitForTrig() const;

    /// Whether a trigger that comes at this time may pass. One that follows another within 350 ms is held
    /// back, until the burst outlasts the setting TrigDetector/FilterTime and is taken for a lost step.
    bool filterTrig(qint64 msecsSinceEpoch = QDateTime::currentMSecsSinceEpoch());

public slots:
    void onChecker();
    /// Each of these counts one, whatever the argument.
    void addTrigCount(int count = 1);
    void addRevCount(int count = 1);

signals:
    /// A check has found a trigger unanswered, this many times in a row.
    void sgErrorTrig(int failedChecks);
    void sgSnapImage();

private:
    int unanswered() const { return m_trigCount - m_receivedCount; }

    int m_trigCount = 0;
    int m_receivedCount = 0;
    int m_failedChecks = 0;
    QTimer m_checkTimer{this};
    int m_burstCount = 0;
    qint64 m_lastTriggerMs = QDateTime::currentMSecsSinceEpoch();
};
