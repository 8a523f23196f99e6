/*
 * Reads and stores the two option switches, each under its own key of the settings store. A key
 * that is missing reads as the text "1". Every read goes through the whole-text rules of the
 * box-state helpers, so the icon box, the tip box and the tip switch judge a stored text the same
 * way.
 */
#include "tools/OptionSwitches.h"

#include "common/SettingsKeys.h"
#include "tools/BoxStateText.h"

namespace {

QByteArray storedText(const platform::SettingsStore& store, const SettingsKey& place)
{
    // The "1" is the default for a key the store does not hold, so a fresh store reads as a ticked
    // box and a tip switch that is on.
    return store.get(kSettingsApplication, place.section, place.key, "1");
}

platform::Expected<void> saveState(platform::SettingsStore& store, const SettingsKey& place, int state)
{
    // Writes only when the stored text reads as another state. A stored " 1 " reads as 1, so
    // saving 1 writes nothing. A stored "abc" reads as no state, so any save writes.
    if (boxStateFromWholeText(storedText(store, place)) == state)
        return {};
    return store.save(kSettingsApplication, place.section, place.key, QByteArray::number(state));
}

} // namespace

OptionSwitches::OptionSwitches(platform::SettingsStore& store) : store_(store)
{
}

std::optional<int> OptionSwitches::iconBoxState() const
{
    return boxStateFromWholeText(storedText(store_, kIconSwitchKey));
}

std::optional<int> OptionSwitches::tipBoxState() const
{
    return boxStateFromWholeText(storedText(store_, kTipSwitchKey));
}

std::optional<bool> OptionSwitches::tipSwitchOn() const
{
    const std::optional<double> number = wholeNumberFromText(storedText(store_, kTipSwitchKey));
    // Any number other than 0 turns the tip on, so "7" gives true and "0" gives false. A text that
    // is no number gives nothing.
    return number ? std::optional<bool>(*number != 0) : std::nullopt;
}

platform::Expected<void> OptionSwitches::saveIconBoxState(int state)
{
    return saveState(store_, kIconSwitchKey, state);
}

platform::Expected<void> OptionSwitches::saveTipBoxState(int state)
{
    return saveState(store_, kTipSwitchKey, state);
}
