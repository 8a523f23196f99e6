#pragma once
// The program's title and version: what the about box shows, what --version answers,
// and the numbers the update check compares with the version the product web server
// offers.
#include <QString>

inline constexpr char kProgramTitle[] = "Vistrel";

inline constexpr int kProgramVersionMajor = 2;
inline constexpr int kProgramVersionMinor = 0;
inline constexpr int kProgramVersionRevision = 1;

// The version of this executable, "2.0.1": each number in plain decimals, without
// leading zeros. Everything that shows or compares the program's version asks it here
// (ProgramVersion.cpp), so that the demo's next version, the program linked again
// with a definition of its own (tests/fakes/nextversion/), is that version throughout.
QString programVersionText();
