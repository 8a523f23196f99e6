#pragma once
// Runs a step as on a full disk, without a file system to fill: in a thread of its own
// whose writes to files fail as they fail there (ENOSPC, even for root). The standard
// output and error keep working. The thread's filter ends with the thread, so the rest
// of the test writes as before.
#include <functional>

// False, without running the step, when the system takes no such filter, and under the
// sanitizers: their runtime checks memory by writing it to a pipe of its own, and
// stops the program when that write fails otherwise than it expects.
bool runOnAFullDisk(const std::function<void()>& step);
