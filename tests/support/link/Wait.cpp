/*
 * Blocks on the event loop, testing the condition after each batch, until it holds or a scaled
 * deadline passes.
 */
#include "Wait.h"

#include "platform/NetworkInput.h"
#include "platform/TimeScale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

bool waitUntil(const std::function<bool()>& condition, int limitMs)
{
    platform::checkNoNestedLoop("A wait");
    const int limit = platform::scaledMs(limitMs);
    QElapsedTimer clock;
    clock.start();

    // Its timeout needs no handler: arriving as an event, it wakes the blocked loop.
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);

    while (!condition()) {
        if (limit >= 0) {
            const qint64 remaining = limit - clock.elapsed();
            if (remaining <= 0)
                return false;
            // Started once, with the time left on the first pass: with a 1000 ms limit, it fires
            // after 1000 ms and wakes the loop.
            if (!deadline.isActive())
                deadline.start(int(remaining));
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}
