#pragma once
// The tests' wait for something that the program's own events bring about: a socket
// connecting, a send completing, a timer ticking, a reply being parsed. The program
// itself never waits in a nested event loop (CONTRIBUTING, "Network input"); a test
// runs one to see what the events it starts lead to.
#include <functional>

// Runs the event loop until condition() holds or limitMs milliseconds (scaled by the
// program's time scale, platform/TimeScale.h) have passed; -1 waits without a limit.
// Returns whether the condition held. The condition is tested before the first event
// and after each batch of events.
//
// Between events the thread sleeps: the loop blocks until an event arrives, and a
// timer at the deadline is the only event the wait adds. Every event goes on during
// the wait, so a handler that runs inside it may wait as well; each wait keeps its own
// deadline, and an outer wait whose deadline passed during an inner one ends as soon
// as the inner one has returned. A wait started inside the handling of network input
// is reported as the program's nested loops are (platform/NetworkInput.h), which ends
// the test program.
bool waitUntil(const std::function<bool()>& condition, int limitMs = -1);
