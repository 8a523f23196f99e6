/*
 * Turns the settings' port text into a 32-bit integer: reflectorPort reads the text, and
 * portNumberFromText trims it, tries a whole number, then a finite decimal rounded to the nearest
 * whole number, and returns a failure carrying the standard error's number and description when
 * the text gives no port.
 */
#include "link/ReflectorPort.h"

#include "link/ReflectorSettings.h"
#include "platform/Codec.h"
#include "platform/StandardErrors.h"

#include <cmath>
#include <limits>

namespace {

platform::Failure noPort(int number)
{
    return {number, platform::standardError(number).description()};
}

} // namespace

platform::Expected<int> portNumberFromText(const QString& text)
{
    const QByteArray number = platform::trimBlanks(platform::toCp1252(text));
    bool ok = false;
    // Whole numbers exactly; a fraction rounds to the nearest whole number, halves to
    // the even one.
    double value = double(number.toLongLong(&ok));
    if (!ok) {
        value = number.toDouble(&ok);
        ok = ok && std::isfinite(value);
        value = std::nearbyint(value);
    }
    if (!ok)
        return noPort(platform::errors::kTypeMismatch);
    // Example: "2147483648" parses as a whole number but exceeds the qint32 maximum, so it gives
    // kOverflow.
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return noPort(platform::errors::kOverflow);
    return int(value);
}

platform::Expected<int> reflectorPort(const ReflectorSettings& settings)
{
    return portNumberFromText(settings.portText());
}
