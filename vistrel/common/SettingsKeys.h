#pragma once
// Every value the program keeps in the settings store (platform/SettingsStore.h): the
// application name it keeps them under, and each section and key. They name what users
// have stored in their settings files, so a name changed here loses their values.
#include "platform/ApplicationName.h"

#include <QByteArray>

// The store's application name for all of the program's values: the program's name.
inline constexpr const auto& kSettingsApplication = platform::kApplicationName;

// Where one value stands under the program's application name.
struct SettingsKey {
    const char* section;
    const char* key;
};

// The options window's "Do not Load Icons" box: "1" means icons off, in spite of the
// key's wording.
inline constexpr SettingsKey kIconSwitchKey{"OptionsIcons", "Show Icons"};
// The tip of the day's switch, which the options window's "Show Tool Tips" box shares.
inline constexpr SettingsKey kTipSwitchKey{"Options", "Show Tips at Startup"};
// The programs that View > Media Player and View > Real Player start.
inline constexpr SettingsKey kMediaPlayerKey{"Players", "Media Player"};
inline constexpr SettingsKey kStreamPlayerKey{"Players", "Stream Player"};

// The support chat's ports. A user writes them in a section of the settings file of
// their own, "[SupportChat]"; a value stored under the application name in a section
// of the same name counts where that section gives none.
inline constexpr char kSupportChatSection[] = "SupportChat";
inline constexpr char kListenPortKey[] = "ListenPort";
inline constexpr char kOfflineMessagePortKey[] = "EMessagePort";
// "Channel1Port" to "Channel4Port".
inline QByteArray channelPortKey(int channel)
{
    return "Channel" + QByteArray::number(channel) + "Port";
}
