#pragma once
// The system calls a contained decoder may make once it has loaded everything it needs:
// read its standard input, write its standard output (and standard error), manage its
// memory (without ever making memory executable), wait for and wake the threads it
// started before, and end. Any other call (opening a file or a socket, starting a
// process or a thread, sending a signal to another process, raising a limit, changing
// a signal's handling) kills the whole process at once (SIGSYS).
namespace sandbox {

// Applies the allow-list to the calling process, for good (and to every thread it
// starts afterwards); it also sets no_new_privs. False when the kernel did not take it,
// and then nothing was applied.
bool allowOnlyDecoderSystemCalls();

} // namespace sandbox
