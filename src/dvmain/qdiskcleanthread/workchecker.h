#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

/// A liveness watchdog: it reports working until it has gone untouched for more than three seconds.
class WorkChecker : public QObject
{
    Q_OBJECT

public:
    /// Starts checking at once.
    WorkChecker();

    void touch();
    bool isWorking() const { return m_working; }
    void start();
    void stop();

public slots:
    void onChecker();

private:
    QTimer m_timer{this};
    bool m_working = true;
    QElapsedTimer m_sinceTouch;
};
