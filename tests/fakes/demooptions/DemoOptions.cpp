/*
 * Both functions take the first exact match of the option name in the list and read the argument
 * just after it, so a repeated option keeps its first value.
 */
#include "DemoOptions.h"

std::optional<quint16> portOption(const QStringList& arguments, const QString& name, quint16 def)
{
    const qsizetype at = arguments.indexOf(name);
    if (at < 0)
        return def;
    bool ok = false;
    // An option given last has no value; value() then returns an empty text, toUInt fails, and the
    // port counts as invalid.
    const uint port = arguments.value(at + 1).toUInt(&ok);
    if (!ok || port > 65535)
        return std::nullopt;
    return quint16(port);
}

QString textOption(const QStringList& arguments, const QString& name)
{
    const qsizetype at = arguments.indexOf(name);
    return at < 0 ? QString() : arguments.value(at + 1);
}
