#pragma once
// The answer that proves an executable runs on this computer: started with
// --version, without a shell, a display or any input, it ends within
// kVersionAnswerLimitMs with exit code 0 and prints the program's title and version
// ("Vistrel 2.0.1") as the first line of its standard output. The program answers
// before its toolkit starts, so it needs no display for it.
//
// The update check asks it of the download before it hands over, and the updater of
// the installed file after the replacement. Each runs the executable the way its own
// event loop allows; both judge the run here.
#include <cstddef>
#include <string>
#include <string_view>

namespace updater {

inline constexpr char kVersionOption[] = "--version";
// The program answers at once; one that takes longer does not start as it should.
inline constexpr int kVersionAnswerLimitMs = 5000;
// The most of each output stream that is kept; the answer is one short line.
inline constexpr std::size_t kVersionAnswerSizeCap = 4096;
// The title the answer starts with: the program's own (common/ProgramVersion.h, whose
// title the update check holds against this one when it is built).
inline constexpr char kVersionAnswerTitle[] = "Vistrel";

// Taken out of the executable's environment: the display's, so that it can reach no
// display, and the sanitizers' options, which name files of the caller's (a list of
// suppressions) that a sanitizer's build of the executable would stop on where its
// namespaces keep them out of its sight.
inline constexpr const char* kVersionAnswerHiddenVariables[] = {"DISPLAY",      "WAYLAND_DISPLAY", "XAUTHORITY",
                                                                "ASAN_OPTIONS", "LSAN_OPTIONS",    "UBSAN_OPTIONS"};

// The address space the executable may map (RLIMIT_AS): the program maps its
// libraries and prints one line in a small part of it; a download that would take
// the machine's memory fails its allocations instead.
inline constexpr unsigned long long kVersionAnswerAddressSpace = 1ULL << 30;
// Whether that bound is set. A build with AddressSanitizer maps terabytes of shadow
// memory at its start, which no bound of this size allows, so its runs go without.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kVersionAnswerAddressSpaceLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kVersionAnswerAddressSpaceLimited = false;
#else
inline constexpr bool kVersionAnswerAddressSpaceLimited = true;
#endif
#else
inline constexpr bool kVersionAnswerAddressSpaceLimited = true;
#endif
// The CPU time each process of the run may use (RLIMIT_CPU), in seconds: the program
// answers in a few hundredths of a second of CPU time (a sanitizer's build too), so
// this is far from what it needs, and what a process of the run that spins costs is
// bounded even where it is not ended with the run.
inline constexpr long kVersionAnswerCpuSeconds = 2;
// The processes and threads the executable and everything it starts may run
// (RLIMIT_NPROC). In a user namespace of its own the limit counts the run's tasks
// alone; without one it counts all of the user's, so it is set to their number at the
// start plus this. The program answers with none; the allowance leaves room for a
// runtime's helper threads.
inline constexpr long kVersionAnswerTaskAllowance = 64;

// How a run with --version ended, and what it printed.
struct VersionRun {
    enum class End { NotStarted, TimedOut, Crashed, Exited };
    End end = End::NotStarted;
    int exitCode = 0;       // for Exited
    std::string startError; // for NotStarted
    std::string output;
    std::string errors;

    // Keeps what a stream gave, up to kVersionAnswerSizeCap of it; the rest goes.
    static void keep(std::string& kept, std::string_view read);
};

// Why the run is no answer, in words that follow "does not run: "; empty when it is.
std::string versionAnswerProblem(const VersionRun& run);

// The version a run that answered gave ("2.0.1" of "Vistrel 2.0.1"); empty for a run
// that did not answer.
std::string answeredVersion(const VersionRun& run);

} // namespace updater
