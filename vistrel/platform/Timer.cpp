#include "platform/Timer.h"

#include "platform/TimeScale.h"

namespace platform {

Timer::Timer(QObject* parent) : Timer(false, parent)
{
}

Timer::Timer(bool stopOnTick, QObject* parent) : QObject(parent), stopOnTick_(stopOnTick)
{
    clock_.setTimerType(Qt::PreciseTimer);
    clock_.setSingleShot(stopOnTick);
    connect(&clock_, &QTimer::timeout, this, &Timer::onTimeout);
}

void Timer::start(int intervalMs)
{
    interval_ = qMax(intervalMs, 0);
    if (interval_ > 0)
        clock_.start(scaledMs(interval_));
    else
        clock_.stop();
}

void Timer::stop()
{
    start(0);
}

void Timer::onTimeout()
{
    // Stopped before the handler runs, so the handler may start it again.
    if (stopOnTick_)
        stop();
    emit tick();
}

} // namespace platform
