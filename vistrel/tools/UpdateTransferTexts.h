#pragma once
// The status texts the update check shows for the states of its transfers
// (platform::HttpTransfer::State).
#include "platform/HttpTransfer.h"

#include <QStringList>

// The texts for state, in the order they are shown: usually one, two for the
// "disconnected" state, whose text gives way at once to "Shutting Down ...".
QStringList transferStateTexts(platform::HttpTransfer::State state);
