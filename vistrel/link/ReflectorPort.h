#pragma once
// The reflector port as the connections use it: the text of the server settings'
// port box read as a 32-bit integer. A text that is not a number (the empty text
// included) gives no port but the run-time error 13 "Type mismatch"; a number beyond
// the 32-bit range gives 6 "Overflow"; the login and the logout show the error's
// number and description. Whether the number is a usable port is for the socket to say.
#include "platform/Expected.h"

#include <QString>

class ReflectorSettings;

platform::Expected<int> portNumberFromText(const QString& text);
// The port as the settings give it (the server settings' port box), converted as above.
platform::Expected<int> reflectorPort(const ReflectorSettings& settings);
