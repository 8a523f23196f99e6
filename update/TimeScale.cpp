/*
 * Keeps one process-wide factor, read from the environment on first use, and multiplies positive
 * waits by it.
 */
#include "TimeScale.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace updater {
namespace {

double positiveOrOne(double factor)
{
    // Zero, negative, infinite and NaN factors all become 1.
    return factor > 0 && std::isfinite(factor) ? factor : 1.0;
}

double& factor()
{
    static double value = [] {
        bool ok = false;
        const double given = qEnvironmentVariable("VISTREL_TIME_SCALE").toDouble(&ok);
        return ok ? positiveOrOne(given) : 1.0;
    }();
    return value;
}

} // namespace

void setTimeScale(double newFactor)
{
    factor() = positiveOrOne(newFactor);
}

int scaledMs(int ms)
{
    if (ms <= 0)
        return ms;
    // Example: 30000 ms at 0.01 gives 300; 1 ms at 0.01 rounds to 0 and is clamped to 1.
    const double scaled = std::round(ms * factor());
    return int(std::clamp(scaled, 1.0, double(std::numeric_limits<int>::max())));
}

} // namespace updater
