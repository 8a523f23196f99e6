#pragma once
// The next version of the program, as the demo's product web server offers it and
// the demo's next program (vistrel-next) answers it: one revision after the program's.
#include "common/ProgramVersion.h"

inline constexpr int kDemoNextRevision = kProgramVersionRevision + 1;
