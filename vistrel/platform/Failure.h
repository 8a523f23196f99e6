#pragma once
// Why a call failed, in the terms the user or the log is told: a description and,
// where the report shows one beside it ("Path not found    76"), a number. Every
// fallible call below the windows hands it up in an Expected (Expected.h); the
// updater uses it too, so it includes nothing but Qt Core.
#include <QString>

namespace platform {

struct Failure {
    // The number shown with the description (0: none is shown); a caller may also tell
    // a kind of failure by it, as isProgramMissing() (Launcher.h) does.
    int number = 0;
    QString description;
};

} // namespace platform
