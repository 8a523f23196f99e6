#pragma once
// A timer as the windows use it: start(ms) makes it tick every ms milliseconds, stop()
// ends the ticks. Each start counts afresh from its own call, so the last start
// decides when the next tick comes; a start with 0 or less stops it. A new timer is
// stopped.
//
// Intervals are real milliseconds; the running count is scaled by the time scale
// (TimeScale.h) so that tests can shorten it.
#include <QObject>
#include <QTimer>

namespace platform {

class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    void start(int intervalMs);
    void stop();

    bool isActive() const { return interval_ > 0; }
    // The interval it ticks at; 0 while it is stopped.
    int interval() const { return interval_; }

signals:
    void tick();

protected:
    // For timers whose tick stops them (OneShotTimer).
    Timer(bool stopOnTick, QObject* parent);

private:
    void onTimeout();

    QTimer clock_;
    int interval_ = 0;
    bool stopOnTick_ = false;
};

} // namespace platform
