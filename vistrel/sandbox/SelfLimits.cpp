#include "sandbox/SelfLimits.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sandbox {
namespace {

bool lowerLimit(int resource, rlim_t value)
{
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0)
        return false;
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < value)
        value = limit.rlim_max;
    limit.rlim_cur = value;
    limit.rlim_max = value;
    return ::setrlimit(resource, &limit) == 0;
}

} // namespace

bool limitSelf(const SelfLimits& limits)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    // With soft and hard limit equal, the kernel kills the process with SIGKILL when it
    // reaches the CPU limit, whatever it does with SIGXCPU.
    bool set = limits.cpuSeconds > 0 && lowerLimit(RLIMIT_CPU, limits.cpuSeconds) && lowerLimit(RLIMIT_CORE, 0);
    if (limits.addressSpace > 0)
        set = lowerLimit(RLIMIT_AS, limits.addressSpace) && set;
    return set;
}

} // namespace sandbox
