/*
 * Keeps one program-wide factor in a function-local optional, filled from VISTREL_TIME_SCALE on
 * the first timeScale call unless setTimeScale filled it earlier; scaledMs multiplies limits by
 * it.
 */
#include "platform/TimeScale.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace platform {
namespace {

// Zero, negative, infinite and NaN factors all become 1.
double validFactor(double factor)
{
    return factor > 0 && std::isfinite(factor) ? factor : 1.0;
}

std::optional<double>& currentFactor()
{
    static std::optional<double> factor;
    return factor;
}

} // namespace

double timeScale()
{
    std::optional<double>& factor = currentFactor();
    if (!factor) {
        bool ok = false;
        const double fromEnvironment = qgetenv("VISTREL_TIME_SCALE").toDouble(&ok);
        // An unset or unparsable variable gives 1.
        factor = ok ? validFactor(fromEnvironment) : 1.0;
    }
    return *factor;
}

void setTimeScale(double factor)
{
    currentFactor() = validFactor(factor);
}

int scaledMs(int ms)
{
    if (ms <= 0)
        return ms;
    // 1000 ms at 0.0001 rounds to 0 and is clamped up to 1; a huge product is clamped to the
    // largest int.
    const double scaled = std::round(ms * timeScale());
    return int(std::clamp(scaled, 1.0, double(std::numeric_limits<int>::max())));
}

} // namespace platform
