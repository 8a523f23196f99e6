#pragma once
// Why a call failed, in the terms the user or the log is told: a description and,
// where the report shows one beside it ("Path not found    76"), a number. Every
// fallible call below the windows hands it up in an Expected (Expected.h); the
// updater uses it too, so it includes nothing but Qt Core.
#include <QString>

namespace platform {

struct Failure {
    int number = 0; // the number shown with the description; 0: none is shown
    QString description;
};

} // namespace platform
