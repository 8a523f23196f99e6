#pragma once
// A write of the settings store that failed, as the window whose change it was says it:
// the user's change is lost, so it is never dropped without a word.
#include "platform/Failure.h"

namespace ui {
class WindowKit;
}

// Shows the failure's text, which names the settings file, in a box that is up at most
// once at a time (a box of its own kind, shown without waiting, so a second change while
// it is up adds none), and writes the same text to the status window's log.
void reportSettingsStoreFailure(ui::WindowKit& kit, const platform::Failure& failure);
