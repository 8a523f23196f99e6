#pragma once
// The program's name, spelled once: the toolkit's application name (main()), the
// folder of the user's settings file in the configuration folder (SettingsStore.h) and
// the settings store's application name for every value the program keeps
// (common/SettingsKeys.h). Users' settings stand under it, so a change loses them.

namespace platform {

inline constexpr char kApplicationName[] = "Vistrel";

} // namespace platform
