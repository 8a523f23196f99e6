#pragma once
// Variables for the program alone. Whoever starts the program can give it a variable
// that the programs it starts must not get: VISTREL_OWN_<NAME>=<value> gives the program
// <NAME>=<value>, while the programs it starts (a browser, a player, a tool, the updater)
// get <NAME> as the program was started with it, or no <NAME> when it had none. The
// run command keeps the program's settings store in the build tree this way
// (VISTREL_OWN_XDG_CONFIG_HOME), while a browser the program opens keeps the user's own
// profile.
#include <QProcessEnvironment>

namespace platform {

inline constexpr char kOwnVariablePrefix[] = "VISTREL_OWN_";

// Gives the process each VISTREL_OWN_<NAME> as <NAME> and removes the VISTREL_OWN_
// variables, and returns the environment for the programs it starts: the one it was
// started with, without the VISTREL_OWN_ variables. Called first in main(), before
// anything reads the environment or starts a thread: the environment may not change
// while another thread reads it.
QProcessEnvironment adoptOwnVariables();

} // namespace platform
