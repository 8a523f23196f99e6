#pragma once
// The walls a contained process puts up around itself before it reads anything it was
// sent: limits the kernel keeps (CPU time and address space, no core file), its end
// with its parent's, and no descriptor but its standard ones. A process started by the
// program sets them on itself, first thing, since the program starts it without a
// fork of its own (SandboxedStart.h); the allow-list of system calls it applies next
// (SystemCallAllowList.h) keeps it from raising them again.
#include <sys/resource.h>

namespace sandbox {

// Whether an address-space limit can be set: a build with AddressSanitizer maps
// terabytes of shadow memory at its start, which no bound that means anything allows,
// so its processes go without.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif

struct SelfLimits {
    // RLIMIT_CPU: the process is killed (SIGKILL) once it has used this much CPU time.
    rlim_t cpuSeconds = 0;
    // RLIMIT_AS in bytes; 0 leaves it as it is (kAddressSpaceCanBeLimited).
    rlim_t addressSpace = 0;
};

// Sets the limits (a limit already lower stays), no core file, a SIGKILL when the
// parent ends, and closes every descriptor above standard error. False when a limit
// could not be set.
bool limitSelf(const SelfLimits& limits);

} // namespace sandbox
