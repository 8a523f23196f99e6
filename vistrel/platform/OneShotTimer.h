#pragma once
// A timer whose tick stops it: each start(ms) brings exactly one tick, ms from then,
// unless stop() or another start comes first. Used for the waits and delayed steps
// that end with one tick.
#include "platform/Timer.h"

namespace platform {

class OneShotTimer : public Timer {
    Q_OBJECT
public:
    explicit OneShotTimer(QObject* parent = nullptr) : Timer(true, parent) {}
};

} // namespace platform
