#pragma once
// The two option switches kept in the settings store under the program's name
// (common/SettingsKeys.h): the "Do not Load Icons" box ("1" means icons off) and the
// tip of the day's switch, which the options window's "Show Tool Tips" box shares.
// Each is stored as "0" or "1" and reads as 1 when absent. A stored text is read as a
// number as a whole, blanks around it allowed, rounded to a whole number; any other
// text is no value (tools/BoxStateText.h).
#include "platform/SettingsStore.h"

#include <optional>

class OptionSwitches {
public:
    explicit OptionSwitches(platform::SettingsStore& store);

    // The state to set the box to; nothing when the stored text is not a box state
    // ("abc", "7"), so the box keeps its state.
    std::optional<int> iconBoxState() const;
    std::optional<int> tipBoxState() const;

    // Whether the tip of the day shows at start-up: any number other than 0 ("7" too).
    // Nothing when the stored text is not a number.
    std::optional<bool> tipSwitchOn() const;

    // Store the box's state (0 or 1) where the store holds another one (a text that is no
    // box state is another): a box set from what the files and the store hold stores
    // nothing again. The store's failure when it could not be written.
    platform::Expected<void> saveIconBoxState(int state);
    platform::Expected<void> saveTipBoxState(int state);

private:
    platform::SettingsStore& store_;
};
